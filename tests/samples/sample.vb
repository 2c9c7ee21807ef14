' Sample: a VB.NET module with REM comments and directives.
Imports System

#If DEBUG Then
Module Sample
#End If
    REM an old-style comment
    Const Limit As Integer = &HFF
    Private ReadOnly Started As Date = #1/2/2024#

    Sub Main()
        Dim text As String = "It's a ""quoted"" ' not a comment"
        Dim ratio As Double = 1.5E-3
        Dim remainder As Integer = Limit Mod 7 ' keyword prefix: remainder
        Dim label As String = $"{If(remainder > 0, "odd", "even")} {{x}} ""q"""
        Console.WriteLine(text & ratio.ToString() & remainder & Started)
    End Sub
End Module
