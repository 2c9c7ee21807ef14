#NoTrayIcon
#RequireAdmin
#include <MsgBoxConstants.au3>
#include "Helpers.au3"
#AutoIt3Wrapper_Res_Fileversion=1.0.0.3

; Sample: backs up a folder and reports what it copied.
#cs
    A block comment: "quotes", 'apostrophes' and ; semicolons are all
    comment text here, and so is $notAVariable.
#ce

#comments-start
    The long form of the same.
#comments-end

Opt("MustDeclareVars", 1)
Global Const $APP_NAME = "Corner Backup"
Global $g_iCopied = 0, $g_aErrors[10]
Local $sSource = @MyDocumentsDir & "\Projects"
Local $sTarget = "D:\Backup\" & @YEAR & "-" & @MON & "-" & @MDAY

; Doubled quotes stand for one quote; there are no backslash escapes.
Local $sTitle = "He said ""hello"" to " & $APP_NAME
Local $sNote = 'It''s done; don"t worry'
Local $sMixed = "single ' inside double" & ' and double " inside single'

If Not FileExists($sSource) Then
    MsgBox($MB_ICONERROR, $APP_NAME, "Nothing to back up in " & $sSource)
    Exit 1
ElseIf DriveSpaceFree("D:\") < 512 Then
    ConsoleWrite("Low on space" & @CRLF)
EndIf

Func _CopyTree($sFrom, $sTo, $iDepth = 0)
    Local $hSearch = FileFindFirstFile($sFrom & "\*.*")
    If $hSearch = -1 Then Return SetError(1, 0, 0)
    While 1
        Local $sFile = FileFindNextFile($hSearch)
        If @error Then ExitLoop
        If StringLeft($sFile, 1) = "." Then ContinueLoop
        If @extended Then
            _CopyTree($sFrom & "\" & $sFile, $sTo & "\" & $sFile, $iDepth + 1)
        Else
            If FileCopy($sFrom & "\" & $sFile, $sTo & "\", 8 + 1) Then
                $g_iCopied += 1
            EndIf
        EndIf
    WEnd
    FileClose($hSearch)
    Return $g_iCopied
EndFunc   ;==>_CopyTree

Func _Report()
    Switch $g_iCopied
        Case 0
            Return "Nothing copied"
        Case 1 To 9
            Return "A few files"
        Case Else
            Return StringFormat("%d files, %.1f%% of %s", $g_iCopied, 12.5, "all")
    EndSwitch
EndFunc

Local $iResult = _CopyTree($sSource, _
        $sTarget)  ; continued on the next line
For $i = 0 To UBound($g_aErrors) - 1 Step 2
    If $g_aErrors[$i] <> "" Then ConsoleWriteError($g_aErrors[$i] & @CRLF)
Next

Local $iMask = BitAND(0xFF00, 0x0FF0), $fRatio = 1.5e-3
Local $bDone = True, $vNothing = Null
Local $sEndless = "Endless" ; "End" and "If" inside names stay plain
Local $iForward = 3, $iNext = 4
Select
    Case $iResult > 100
        TrayTip($APP_NAME, _Report(), 5)
    Case Else
        MsgBox(BitOR($MB_OK, $MB_ICONINFORMATION), $sTitle, _Report() & @CRLF & $sNote)
EndSelect
