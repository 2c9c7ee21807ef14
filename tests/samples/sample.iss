; Sample: the setup script of a small text editor.
; A semicolon starts a comment line; "quotes" and 'apostrophes' are text.

#define MyAppName "Corner Editor"
#define MyAppVersion "3.2.1"
#define MyAppExe MyAppName + ".exe"

[Setup]
AppId={{6F1A2B3C-4D5E-6F70-8192-A3B4C5D6E7F8}
AppName={#MyAppName}
AppVersion={#MyAppVersion}
AppPublisherURL=https://example.org/corner
DefaultDirName={autopf}\{#MyAppName}
DefaultGroupName=Corner
OutputBaseFilename=corner-setup-{#MyAppVersion}
Compression=lzma2
SolidCompression=yes
ArchitecturesInstallIn64BitMode=x64compatible
PrivilegesRequired=admin
WizardStyle=modern

[Languages]
Name: "english"; MessagesFile: "compiler:Default.isl"
Name: "german"; MessagesFile: "compiler:Languages\German.isl"

[Tasks]
Name: "desktopicon"; Description: "{cm:CreateDesktopIcon}"; GroupDescription: "{cm:AdditionalIcons}"; Flags: unchecked

[Files]
Source: "dist\{#MyAppExe}"; DestDir: "{app}"; Flags: ignoreversion
Source: "dist\plugins\*"; DestDir: "{app}\plugins"; Flags: ignoreversion recursesubdirs createallsubdirs
Source: "docs\README.md"; DestDir: "{app}"; DestName: "readme.txt"; Flags: isreadme

[Icons]
Name: "{group}\{#MyAppName}"; Filename: "{app}\{#MyAppExe}"
Name: "{autodesktop}\{#MyAppName}"; Filename: "{app}\{#MyAppExe}"; Tasks: desktopicon

[Registry]
Root: HKLM; Subkey: "Software\Corner\Editor"; ValueType: string; ValueName: "Path"; ValueData: "{app}"; Flags: uninsdeletekey
Root: HKCU; Subkey: "Software\Corner\Editor"; ValueType: dword; ValueName: "Runs"; ValueData: "0"

[Run]
Filename: "{app}\{#MyAppExe}"; Description: "Launch it now, it's quick"; Flags: nowait postinstall skipifsilent

[Messages]
WelcomeLabel1=Welcome to the Corner Editor setup: don't panic
BeveledLabel=Corner Software "2024"

[Code]
// Pascal Script: line comments, { brace comments } and (* paren comments *).
{ A brace comment
  over two lines }
(* A comment with 'quotes' and "doubles" *)

const
  MinFreeMB = 512;
  Mask = $FF00;

var
  ConfigPage: TInputQueryWizardPage;

function HasEnoughSpace(Path: String): Boolean;
var
  FreeMB, TotalMB: Cardinal;
begin
  Result := GetSpaceOnDisk(ExtractFileDrive(Path), True, FreeMB, TotalMB) and (FreeMB >= MinFreeMB);
end;

procedure InitializeWizard;
begin
  ConfigPage := CreateInputQueryPage(wpSelectDir, 'Settings', 'Where''s your data?',
    'Enter the folder that holds your notes, then click Next.');
  ConfigPage.Add('Notes folder:', False);
  ConfigPage.Values[0] := ExpandConstant('{userdocs}\Notes');
end;

function NextButtonClick(CurPageID: Integer): Boolean;
var
  Endless: Integer; // keywords inside names stay plain
begin
  Result := True;
  if (CurPageID = wpSelectDir) and not HasEnoughSpace(WizardDirValue) then
  begin
    MsgBox('Less than ' + IntToStr(MinFreeMB) + ' MB free; choose another drive.', mbError, MB_OK);
    Result := False;
  end;
  Endless := 0;
end;
