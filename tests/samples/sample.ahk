#Requires AutoHotkey v2.0
#SingleInstance Force
#Include "%A_ScriptDir%\lib\Clipboard.ahk"  ; a comment after a directive

/* Window helpers and text expansion.
   A ; or "quote" inside a block comment is text.
*/

global ToolTipDelay := 1500
global Multiplier := 2.5e-1
global Mask := 0xFF

; Hotkeys: Win+N opens Notepad, Ctrl+Alt+S saves all, ~LButton & RButton shows the menu.
#n::Run "notepad.exe"
^!s::
{
    SendInput "^s"
    ToolTip "Saved at " FormatTime(, "HH:mm:ss")
    SetTimer () => ToolTip(), -ToolTipDelay
}
~LButton & RButton::ShowMenu()
F12 up::Reload

; Hotstrings
::btw::by the way
:*:@@::someone@example.com

; classify and returnValue are plain names that begin with keywords.
ShowMenu()
{
    static m := 0
    classify := "window"
    returnValue := 0
    if !m
    {
        m := Menu()
        m.Add("Copy path", (*) => A_Clipboard := A_ScriptFullPath)
        m.Add("Centre window", CentreActive)
        m.Add("About", (*) => MsgBox("Tab`there, quote `" and a semicolon `; stay in the string"))
    }
    m.Show()
    return returnValue + StrLen(classify)
}

CentreActive(*)
{
    hwnd := WinExist("A")
    WinGetPos(&x, &y, &w, &h, hwnd)
    MonitorGetWorkArea(1, &left, &top, &right, &bottom)
    WinMove((right - left - w) // 2, (bottom - top - h) // 2, , , hwnd)
}

class Counter
{
    count := 0

    __New(start := 0)
    {
        this.count := start
    }

    Next()
    {
        this.count += 1
        return this.count
    }
}

ExpandText(text)
{
    url := "https://example.com/search?q=a;b"   ; the ; inside the string is no comment
    single := 'single "quoted" text'
    loop parse text, "`n", "`r"
    {
        if InStr(A_LoopField, "TODO")
            continue
        result .= Format("{1:03}: {2}`n", A_Index, A_LoopField)
    }
    try
        FileAppend(result, A_Temp "\expanded.txt")
    catch OSError as err
        MsgBox "Could not write: " err.Message
    return result
}

; A v1-style line: the apostrophe of Don't opens no string.
MsgBox, Don't close this window
c := Counter()
MsgBox c.Next() * Multiplier & Mask
