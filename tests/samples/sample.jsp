<%@ page contentType="text/html; charset=UTF-8" pageEncoding="UTF-8" %>
<%@ page import="java.util.*, java.text.SimpleDateFormat" %>
<%@ taglib prefix="c" uri="http://java.sun.com/jsp/jstl/core" %>
<%-- A JSP comment: "quotes", 'apostrophes' and <% code %> are comment text,
     over two lines. --%>
<%!
    // Sample: a page that lists today's orders.
    private static final int MAX_ROWS = 50;
    private static final long MASK = 0xFF00L;
    private static final double RATIO = 1.5e-3;

    /* A Java block comment with "quotes" inside. */
    private String escape(String text) {
        if (text == null) return "";
        return text.replace("&", "&amp;").replace("<", "&lt;").replace("\"", "&quot;");
    }
%>
<%
    String title = "Today's \"orders\"\n";
    List<String> names = new ArrayList<>();
    names.add("Ada");
    names.add("O'Brien");
    char initial = 'A';
    int count = names.size();
    request.setAttribute("names", names);
%>
<!DOCTYPE html>
<html>
<head>
  <title><%= escape(title) %></title>
  <link rel="stylesheet" href="https://example.org/shop.css">
</head>
<body>
  <!-- An HTML comment: "quotes" and // slashes are comment text. -->
  <h1>Orders &mdash; don't forget the late ones</h1>
  <p>Visit http://example.org/help for help, it's "free".</p>
  <jsp:include page="header.jsp" />
  <c:if test="${not empty names}">
    <ul>
      <c:forEach var="name" items="${names}" varStatus="loop">
        <li class='row'>${loop.index + 1}: <c:out value="${name}" /></li>
      </c:forEach>
    </ul>
  </c:if>
  <%
    for (int i = 0; i < count && i < MAX_ROWS; i++) {
        String name = names.get(i);
        if (name.startsWith("O")) {
            out.println("<p>" + escape(name) + "</p>");
        } else {
            out.print(initial);
        }
    }
    // Words that hold keywords stay plain.
    int classic = 1, newest = 2, iffy = 3;
  %>
  <p>Total: <%= count %> orders, ratio <%= RATIO %>.</p>
  <p>Bean value: #{orderBean.total}</p>
</body>
</html>
