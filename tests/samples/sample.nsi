; Sample: the installer of a small text editor.
# A hash starts a comment too; "quotes" and 'apostrophes' here are text.

/* A block comment
   over two lines: Section "not code" */

!include "MUI2.nsh"
!include LogicLib.nsh
!define APP_NAME "Corner Editor"
!define APP_VERSION 3.2.1
!define REG_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_NAME}"
!define LONG_TEXT "A define continued \
    on the next line"

Name "${APP_NAME} ${APP_VERSION}"
OutFile "corner-setup-${APP_VERSION}.exe"
Unicode True
InstallDir "$PROGRAMFILES64\${APP_NAME}"
InstallDirRegKey HKLM "${REG_KEY}" "InstallLocation"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
BrandingText 'Corner Software'

Var StartMenuFolder
Var /GLOBAL Counter

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

LangString DESC_Main ${LANG_ENGLISH} "The editor itself."

Section "Corner Editor" SecMain
    SectionIn RO
    SetOutPath "$INSTDIR"
    File /r "dist\*.*"
    File /oname=readme.txt "docs\README.md"
    WriteRegStr HKLM "${REG_KEY}" "DisplayName" "${APP_NAME}"
    WriteRegStr HKLM "${REG_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegDWORD HKLM "${REG_KEY}" "EstimatedSize" 0x00001F40
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortCut "$SMPROGRAMS\${APP_NAME}.lnk" "$INSTDIR\corner.exe"
    DetailPrint "Installed to $INSTDIR$\r$\nDone: 100$$ sure"
SectionEnd

Section /o "Desktop shortcut" SecDesktop
    CreateShortCut "$DESKTOP\${APP_NAME}.lnk" "$INSTDIR\corner.exe" "" "$INSTDIR\corner.exe" 0
SectionEnd

Function .onInit
    StrCpy $Counter 0
    ReadRegStr $R0 HKLM "${REG_KEY}" "UninstallString"
    ${If} $R0 != ""
        MessageBox MB_YESNO|MB_ICONQUESTION "$(^Name) is already installed. Remove it first?" IDYES uninstall IDNO done
        uninstall:
            ExecWait '$R0 /S _?=$INSTDIR'
    ${ElseIf} ${FileExists} "$INSTDIR\corner.exe"
        DetailPrint `Found an older copy: it's "kept"`
    ${EndIf}
    done:
FunctionEnd

Function CountFiles
    Exch $0
    Push $1
    FindFirst $1 $2 "$0\*.*"
    loop:
        StrCmp $2 "" end
        IntOp $Counter $Counter + 1
        FindNext $1 $2
        Goto loop
    end:
    FindClose $1
    Pop $1
FunctionEnd

; Keywords inside longer names stay plain, plug-in calls are names.
Function SectionEndless
    nsDialogs::Create 1018
    Pop $0
    System::Call 'kernel32::GetTickCount() i .r0'
FunctionEnd

Section "Uninstall"
    Delete "$INSTDIR\uninstall.exe"
    RMDir /r "$INSTDIR"
    DeleteRegKey HKLM "${REG_KEY}"
SectionEnd
