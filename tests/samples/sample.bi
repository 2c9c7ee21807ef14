' Sample: a queue of print jobs, as a FreeBASIC include file.
' A quote starts a comment; "quotes" here are comment text.
REM The old way of writing a comment.

#pragma once
#include once "crt/string.bi"
#define QUEUE_SIZE 64
#define SQUARE(x) ((x) * (x))
#ifdef __FB_WIN32__
    #define PATH_SEP "\"
#else
    #define PATH_SEP "/"
#endif

/' A block comment: it's allowed to hold apostrophes,
   "quotes" and REM, and it runs over lines. '/

Const MASK As UInteger = &HFF00
Const MODE_BITS = &B1010
Const PERMS = &O755
Const RATIO = 1.5E-3

Type PrintJob
    id As Integer
    title As String
    pages As UShort
    colour As Boolean
    Declare Function describe() As String
End Type

Function PrintJob.describe() As String
    ' Plain strings keep backslashes; the quote is doubled inside.
    Dim s As String = "Job #" & Str(id) & ": """ & title & """"
    If colour Then s &= " (colour)" Else s &= " (black)"
    Return s
End Function

Dim Shared queue(0 To QUEUE_SIZE - 1) As PrintJob
Dim Shared count As Integer = 0

Sub enqueue(ByRef title As Const String, ByVal pages As UShort = 1)
    If count >= QUEUE_SIZE Then
        Print !"Queue full:\tdropped \"" & title & !"\"\n";
        Exit Sub
    End If
    With queue(count)
        .id = count + 1
        .title = title
        .pages = pages
    End With
    count += 1
End Sub

Function totalPages() As ULong
    Dim total As ULong = 0
    For i As Integer = 0 To count - 1
        total += queue(i).pages
    Next
    Return total
End Function

' Escapes count only in !"..." strings: here \n and \t are text.
Dim Shared windowsPath As String = "C:\new\tools"
Dim Shared mixed As String = !"line\none" & "C:\tmp" & !"tab\there"

Select Case totalPages()
    Case 0
        Print "Nothing to print"
    Case 1 To 10
        Print "A short queue"
    Case Else
        Print "A long queue"
End Select

' Keywords inside longer names stay plain.
Dim Shared endless As Integer = 0, format_name As String = "x", forward As Integer
Dim Shared p As Integer Ptr = @endless
Dim Shared longText As String = "first part " _
    & "second part"
