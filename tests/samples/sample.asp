<%@ Language="VBScript" CodePage=65001 %>
<%
Option Explicit
' Sample: a guest book page that lists entries and takes a new one.
Rem The old way of writing a comment: "quotes" here are comment text.

Const MAX_ENTRIES = 25
Const MASK = &HFF00
Dim conn, rs, sql, name, message, count
Dim ratio : ratio = 1.5E-3

Function SafeText(ByVal text)
    ' Doubled quotes stand for one quote inside a string.
    SafeText = Replace(Server.HTMLEncode(text & ""), "'", "''")
End Function

Sub AddEntry(who, what)
    sql = "INSERT INTO entries (name, message) VALUES ('" & SafeText(who) & "', '" & SafeText(what) & "')"
    conn.Execute sql
End Sub

Set conn = Server.CreateObject("ADODB.Connection")
conn.Open "Provider=SQLOLEDB;Data Source=(local);Initial Catalog=guests"

If Request.Form("name") <> "" Then
    name = Trim(Request.Form("name"))
    message = Left(Request.Form("message"), 500)
    AddEntry name, message
    Response.Redirect "guestbook.asp?added=1"
ElseIf Request.QueryString("clear") = "yes" And Session("admin") Then
    conn.Execute "DELETE FROM entries"
End If

Set rs = conn.Execute("SELECT TOP " & MAX_ENTRIES & " name, message, posted FROM entries ORDER BY posted DESC")
%>
<!DOCTYPE html>
<html>
<head>
  <meta charset="utf-8">
  <title>Guest book &amp; comments</title>
  <!-- #include file="includes/styles.inc" -->
</head>
<body class='guests'>
  <!-- An HTML comment: <% not code %> and "quotes"
       over two lines. -->
  <h1>Welcome! Don't be shy, sign the book.</h1>
  <p>It's "free" &mdash; and there's no sign-up.</p>
  <% If Request.QueryString("added") = "1" Then %>
    <p class="note">Thank you, your entry was added.</p>
  <% End If %>
  <ul>
  <%
  count = 0
  Do While Not rs.EOF
      count = count + 1
  %>
    <li><b><%= rs("name") %></b> wrote on <%= FormatDateTime(rs("posted"), vbShortDate) %>:
        <%= rs("message") %></li>
  <%
      rs.MoveNext
  Loop
  rs.Close
  %>
  </ul>
  <p><%= count %> entries shown.</p>
  <form method="post" action="guestbook.asp">
    <input type="text" name="name" maxlength="50">
    <textarea name="message" rows="4" cols="40"></textarea>
    <input type="submit" value="Sign">
  </form>
  <script language="VBScript" runat="server">
    ' Words that hold keywords stay plain.
    Dim endless, iffy, selection
    endless = 1 : iffy = True : selection = "x"
  </script>
</body>
</html>
<% conn.Close : Set conn = Nothing %>
