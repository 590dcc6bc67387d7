; The installer of the shipped 32-bit program, made by scripts/package with NSIS:
;   makensis -DVERSION=x.y -DSOURCE=<the win32 package's folder> -DICON=<memotray.ico>
;            -DSIZE_KB=<the installed size> -DOUTFILE=<setup.exe> memotray.nsi
; Per user, no administrator: the program goes into the user's own programs folder, with a Start
; menu entry and an entry in "Apps & features". The settings file is not the installer's: the
; installed program keeps it in the user's application data (MEMOTRAY\memotray.ini), so an
; upgrade over an older version leaves it as it is. The uninstaller removes what the install put
; in place and the program's entry that starts it at sign-in; it asks whether to remove the
; settings file too (kept in the silent mode, /S) and never touches the files the program saved.

Unicode true
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"

!define NAME "MEMOTRAY"
!define PUBLISHER "MEMOTRAY project"
!define EXE "memotray.exe"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NAME}"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define SETTINGS_FOLDER "$APPDATA\${NAME}"

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
; An upgrade goes where the earlier version was put.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${NAME} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1041 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1041 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1041 "FileDescription" "${NAME} ${VERSION} setup"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

; A running copy of the installed program holds its executable: the person is asked to quit it
; first (in the silent mode the install or uninstall ends with an error instead).
!macro WAIT_UNTIL_NOT_RUNNING
  retry:
  IfFileExists "$INSTDIR\${EXE}" 0 free
  ClearErrors
  FileOpen $0 "$INSTDIR\${EXE}" a
  IfErrors 0 opened
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
    "メモトレーが実行中です。終了してから「再試行」を押してください。" /SD IDCANCEL IDRETRY retry
  SetErrorLevel 2
  Quit
  opened:
  FileClose $0
  free:
!macroend

Section "Install"
  !insertmacro WAIT_UNTIL_NOT_RUNNING
  SetOutPath "$INSTDIR"
  File "${SOURCE}/${EXE}"
  File "${SOURCE}/README-ja.txt"
  File "${SOURCE}/README-en.txt"
  SetOutPath "$INSTDIR\licenses"
  File "${SOURCE}/licenses/*.txt"
  ; The installed program tells itself apart from the portable one by its uninstaller.
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  ; The Start menu entry starts the program in its own folder.
  SetOutPath "$INSTDIR"
  CreateShortCut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\${EXE}"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
  !insertmacro WAIT_UNTIL_NOT_RUNNING
  Delete "$INSTDIR\${EXE}"
  Delete "$INSTDIR\README-ja.txt"
  Delete "$INSTDIR\README-en.txt"
  Delete "$INSTDIR\licenses\*.txt"
  RMDir "$INSTDIR\licenses"
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Not recursive: a file the person saved into the program's folder stays, and the folder with it.
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${NAME}.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  ; The entry that starts this program at sign-in; one of a portable copy elsewhere stays.
  ReadRegStr $0 HKCU "${RUN_KEY}" "${NAME}"
  StrCpy $1 '"$INSTDIR\${EXE}"'
  StrLen $2 $1
  StrCpy $0 $0 $2
  StrCmp $0 $1 0 +2
  DeleteRegValue HKCU "${RUN_KEY}" "${NAME}"

  MessageBox MB_YESNO|MB_ICONQUESTION \
    "設定ファイル (memotray.ini) も削除しますか?$\n保存したファイルは削除しません。" \
    /SD IDNO IDNO keep
  Delete "${SETTINGS_FOLDER}\memotray.ini"
  RMDir "${SETTINGS_FOLDER}"
  keep:
SectionEnd
