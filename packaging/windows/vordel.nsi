; The Windows installer, built by makensis for the amd64-unicode target:
;   makensis -XTarget amd64-unicode -DVERSION=... -DSTAGE=folder -DOUTFILE=file vordel.nsi
; STAGE holds vordel.exe, README.txt and LICENSE.txt. It installs into
; Program Files, adds a Start-menu shortcut that starts the window with its
; keys from the window, and registers its uninstaller in Apps & features.
Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\vordel"

Name "vordel ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\vordel"
LicenseData "${STAGE}\LICENSE.txt"

Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "vordel"
    SetRegView 64
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    File "${STAGE}\vordel.exe"
    File "${STAGE}\README.txt"
    File "${STAGE}\LICENSE.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    ; Minimized: the console made for the program never shows; the program
    ; shows its window as it is.
    CreateShortCut "$SMPROGRAMS\vordel.lnk" "$INSTDIR\vordel.exe" "--keys-from-window" \
        "$INSTDIR\vordel.exe" 0 SW_SHOWMINIMIZED "" "The log-polar picture"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "vordel"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "vordel"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vordel.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetRegView 64
    SetShellVarContext all
    Delete "$SMPROGRAMS\vordel.lnk"
    Delete "$INSTDIR\vordel.exe"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
