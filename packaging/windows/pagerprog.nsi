; The Windows installer: the folder of the zip, installed for the current
; user alone, with no administrator, under %LOCALAPPDATA%\Programs. Made by
; scripts/build-windows.sh, which hands in:
;   VERSION     the program's version, e.g. 1.0.4
;   STAGE       the folder to install, as in the zip
;   UNINSTALL   a file of Delete and RMDir lines: the uninstaller removes
;               exactly what was installed, so nothing the user put in the
;               folder goes with it
;   OUTFILE     the installer to write
; The backups (%LOCALAPPDATA%\pagerprog) and the window's own settings are
; the user's: neither is touched on uninstalling.

Unicode true
; The 64-bit stubs and plugins: the program is 64-bit, and so is the Wine
; the tests run it under.
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma
ManifestDPIAware true

!ifndef VERSION
  !error "VERSION must be defined (-DVERSION=...)"
!endif
!ifndef STAGE
  !error "STAGE must be defined (-DSTAGE=...)"
!endif
!ifndef UNINSTALL
  !error "UNINSTALL must be defined (-DUNINSTALL=...)"
!endif
!ifndef OUTFILE
  !error "OUTFILE must be defined (-DOUTFILE=...)"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\pagerprog"
!define PROGID "pagerprog.psg"

!include "MUI2.nsh"
!include "FileFunc.nsh"

Name "pagerprog ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\pagerprog"
; A new version goes where the last one is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "pagerprog ${VERSION}"

!define MUI_ICON "${NSISDIR}\Contrib\Graphics\Icons\modern-install.ico"
!define MUI_UNICON "${NSISDIR}\Contrib\Graphics\Icons\modern-uninstall.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\pagerprog.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "pagerprog"
  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\pagerprog.lnk" "$INSTDIR\pagerprog.exe" "" "$INSTDIR\pagerprog.exe" 0

  ; Settings files open in the editor on a double click, for this user.
  WriteRegStr HKCU "Software\Classes\.psg" "" "${PROGID}"
  WriteRegStr HKCU "Software\Classes\${PROGID}" "" "Pager settings"
  WriteRegStr HKCU "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\pagerprog.exe,0"
  WriteRegStr HKCU "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\pagerprog.exe" "%1"'

  ; Where Windows lists installed programs.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "pagerprog"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pagerprog.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0

  ; Explorer shows the new file type's icon without a new login.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  !include "${UNINSTALL}"
  Delete "$INSTDIR\uninstall.exe"
  ; Empty by now unless the user kept files of their own there.
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\pagerprog.lnk"

  ; .psg goes back to no program only where it still names this one.
  ReadRegStr $0 HKCU "Software\Classes\.psg" ""
  StrCmp $0 "${PROGID}" 0 +2
    DeleteRegValue HKCU "Software\Classes\.psg" ""
  DeleteRegKey /ifempty HKCU "Software\Classes\.psg"
  DeleteRegKey HKCU "Software\Classes\${PROGID}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
