; The setup: for all users by default (elevated, Program Files, the same
; machine-wide registration as the tool's own Register); per user with
; /CurrentUser, with no elevation, for people without administrator rights. scripts/package.sh passes the product
; facts (taken from the exe's version resource) and the paths:
;   PRODUCT PUBLISHER COPYRIGHT VERSION EXE ICON OUTFILE [SIGN]
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma
; A damaged setup never runs, not even with /NCRC.
CRCCheck force
; Rebuilt setups are the same bytes: no file dates stored (the exe's is its
; link time). The stub's PE time stamp is NSIS's own, fixed in its stub.
SetDateSave off

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define EXE_NAME "krvl-scheme.exe"
; The keys and values the tool's own Register writes.
!define SCHEME "korvalcoin"
!define SCHEME_KEY "SOFTWARE\Classes\${SCHEME}"
!define APP_KEY "SOFTWARE\Classes\Applications\${EXE_NAME}"
!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\krvl-scheme"
!define ERROR_ELEVATION_REQUIRED 740

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
!ifdef SIGN
  ; The uninstaller is written inside the setup: it is signed there.
  !uninstfinalize '"${SIGN}" "%1" "" uninstall.exe' = 0
!endif

Var AllUsers
Var ModeText

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_WELCOME_PAGE_TEXT "$(Welcome)$\r$\n$\r$\n$ModeText"
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirectoryLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first is the fallback; the user-interface language picks the other.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

LangString CannotWrite ${LANG_ENGLISH} "Setup cannot write to the folder$\r$\n$INSTDIR$\r$\nChoose a folder you can write to."
LangString CannotWrite ${LANG_JAPANESE} "フォルダーに書き込めません:$\r$\n$INSTDIR$\r$\n書き込みできるフォルダーを選んでください。"
LangString Running ${LANG_ENGLISH} "${PRODUCT} is running. Close it, then choose Retry."
LangString Running ${LANG_JAPANESE} "${PRODUCT} が実行中です。終了してから「再試行」を選んでください。"
LangString Welcome ${LANG_ENGLISH} "Setup will install ${PRODUCT}, which opens korvalcoin: payment links."
LangString Welcome ${LANG_JAPANESE} "${PRODUCT} をインストールします。korvalcoin: の支払いリンクを開くプログラムです。"
LangString ForAllUsers ${LANG_ENGLISH} "It is installed for all users of this computer and opens korvalcoin: links for everyone. (To install it for yourself only, without administrator rights, run the setup with /CurrentUser.)"
LangString ForAllUsers ${LANG_JAPANESE} "このコンピューターのすべてのユーザー向けにインストールし、全員の korvalcoin: リンクを開くように登録します。(管理者権限なしで自分だけにインストールするには、/CurrentUser を付けてセットアップを実行してください。)"
LangString ForCurrentUser ${LANG_ENGLISH} "It is installed for you only (/CurrentUser) and opens korvalcoin: links for your account."
LangString ForCurrentUser ${LANG_JAPANESE} "あなただけにインストールし (/CurrentUser)、あなたのアカウントの korvalcoin: リンクを開くように登録します。"
LangString AskCurrentUser ${LANG_ENGLISH} "Installing ${PRODUCT} for all users needs administrator rights.$\r$\nInstall it for you only instead?$\r$\n$\r$\n(Choose No, then run the setup as an administrator to install it for all users.)"
LangString AskCurrentUser ${LANG_JAPANESE} "すべてのユーザー向けの ${PRODUCT} のインストールには管理者権限が必要です。$\r$\n代わりに自分だけにインストールしますか？$\r$\n$\r$\n(すべてのユーザー向けにインストールするには「いいえ」を選び、管理者としてセットアップを実行してください。)"
LangString NeedAdmin ${LANG_ENGLISH} "Installing or removing ${PRODUCT} for all users needs administrator rights. Run it as an administrator."
LangString NeedAdmin ${LANG_JAPANESE} "すべてのユーザー向けの ${PRODUCT} のインストールと削除には管理者権限が必要です。管理者として実行してください。"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${COPYRIGHT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"

; Machine-wide work needs an elevated process; without one, say so and stop.
!macro RequireAdmin
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "Admin"
    MessageBox MB_ICONSTOP "$(NeedAdmin)" /SD IDOK
    SetErrorLevel ${ERROR_ELEVATION_REQUIRED}
    Quit
  ${EndIf}
!macroend

; A running copy keeps its exe locked: an install or removal never goes on
; past it as if it had been replaced.
!macro WaitUntilNotRunning
  ${If} ${FileExists} "$INSTDIR\${EXE_NAME}"
    ClearErrors
    FileOpen $0 "$INSTDIR\${EXE_NAME}" a
    ${DoWhile} ${Errors}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(Running)" /SD IDCANCEL IDRETRY +3
      SetErrorLevel 2
      Abort
      ClearErrors
      FileOpen $0 "$INSTDIR\${EXE_NAME}" a
    ${Loop}
    FileClose $0
  ${EndIf}
!macroend

; The open command the tool writes for an exe in $INSTDIR.
!define OPEN_COMMAND '"$INSTDIR\${EXE_NAME}" "%1"'

Function .onInit
  ; For all users unless /CurrentUser (/AllUsers names the default).
  ${GetParameters} $R0
  StrCpy $AllUsers 1
  ClearErrors
  ${GetOptions} $R0 "/CurrentUser" $R1
  ${IfNot} ${Errors}
    StrCpy $AllUsers 0
  ${EndIf}
  ; Without administrator rights an interactive setup offers the per-user
  ; install; a silent one stops as before.
  ${If} $AllUsers == 1
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 != "Admin"
    ${AndIfNot} ${Silent}
    ${AndIf} ${Cmd} `MessageBox MB_YESNO|MB_ICONQUESTION "$(AskCurrentUser)" IDYES`
      StrCpy $AllUsers 0
    ${EndIf}
  ${EndIf}
  ${If} $AllUsers == 1
    !insertmacro RequireAdmin
    SetShellVarContext all
    StrCpy $ModeText "$(ForAllUsers)"
  ${Else}
    SetShellVarContext current
    StrCpy $ModeText "$(ForCurrentUser)"
  ${EndIf}
  ; NSIS drops a /D= folder it finds invalid, and hides /D= from $CMDLINE:
  ; never install elsewhere instead.
  System::Call "kernel32::GetCommandLineW()t.R2"
  ClearErrors
  ${GetOptions} $R2 "/D=" $R1
  ${IfNot} ${Errors}
  ${AndIf} $INSTDIR == ""
    StrCpy $INSTDIR $R1
    MessageBox MB_ICONSTOP "$(CannotWrite)" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  ; No /D=: upgrade in place, else the usual folder of the chosen kind.
  ${If} $INSTDIR == ""
    ReadRegStr $INSTDIR SHCTX "${UNINST_KEY}" "InstallLocation"
  ${EndIf}
  ${If} $INSTDIR == ""
    ${If} $AllUsers == 1
      StrCpy $INSTDIR "$PROGRAMFILES64\${PRODUCT}"
    ${Else}
      StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${PRODUCT}"
    ${EndIf}
  ${EndIf}
FunctionEnd

; Pushes 1 when $INSTDIR can be made and written, else 0; a folder made only
; for the check is removed again.
Function CheckFolder
  StrCpy $R9 0
  ${IfNot} ${FileExists} "$INSTDIR\*.*"
    ClearErrors
    CreateDirectory "$INSTDIR"
    ${If} ${Errors}
      Push 0
      Return
    ${EndIf}
    StrCpy $R9 1
  ${EndIf}
  ClearErrors
  FileOpen $R8 "$INSTDIR\krvl-write-check.tmp" w
  ${If} ${Errors}
    Push 0
  ${Else}
    FileClose $R8
    Delete "$INSTDIR\krvl-write-check.tmp"
    Push 1
  ${EndIf}
  ${If} $R9 == 1
    RMDir "$INSTDIR"
  ${EndIf}
FunctionEnd

Function DirectoryLeave
  Call CheckFolder
  Pop $0
  ${If} $0 == 0
    MessageBox MB_ICONSTOP "$(CannotWrite)"
    Abort
  ${EndIf}
FunctionEnd

Section
  Call CheckFolder
  Pop $0
  ${If} $0 == 0
    DetailPrint "$(CannotWrite)"
    MessageBox MB_ICONSTOP "$(CannotWrite)" /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
  !insertmacro WaitUntilNotRunning
  SetOutPath "$INSTDIR"
  File "/oname=${EXE_NAME}" "${EXE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${EXE_NAME}"

  WriteRegStr SHCTX "${SCHEME_KEY}" "" "URL:${SCHEME} Protocol"
  WriteRegStr SHCTX "${SCHEME_KEY}" "URL Protocol" ""
  WriteRegStr SHCTX "${SCHEME_KEY}\DefaultIcon" "" '"$INSTDIR\${EXE_NAME}",1'
  WriteRegStr SHCTX "${SCHEME_KEY}\shell\open\command" "" '${OPEN_COMMAND}'
  ; For all users, what the tool's own Register writes: also the installing
  ; user's scheme key and the machine-wide application key (never a per-user one).
  ${If} $AllUsers == 1
    WriteRegStr HKCU "${SCHEME_KEY}" "" "URL:${SCHEME} Protocol"
    WriteRegStr HKCU "${SCHEME_KEY}" "URL Protocol" ""
    WriteRegStr HKCU "${SCHEME_KEY}\DefaultIcon" "" '"$INSTDIR\${EXE_NAME}",1'
    WriteRegStr HKCU "${SCHEME_KEY}\shell\open\command" "" '${OPEN_COMMAND}'
    WriteRegStr HKLM "${APP_KEY}" "NoOpenWith" ""
    WriteRegStr HKLM "${APP_KEY}\shell\open\command" "" '${OPEN_COMMAND}'
  ${EndIf}

  WriteRegStr SHCTX "${UNINST_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINST_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\${EXE_NAME},0"
  WriteRegStr SHCTX "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINST_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINST_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINST_KEY}" "EstimatedSize" $0
SectionEnd

; Deletes a key tree only while its open command still starts our exe: a
; scheme another program took over is left alone.
!macro RemoveIfOurs ROOT KEY
  ReadRegStr $0 ${ROOT} "${KEY}\shell\open\command" ""
  ${If} $0 == '${OPEN_COMMAND}'
    DeleteRegKey ${ROOT} "${KEY}"
  ${EndIf}
!macroend

Function un.onInit
  ; The machine-wide entry names this folder: an install for all users.
  ReadRegStr $R0 HKLM "${UNINST_KEY}" "InstallLocation"
  ${If} $R0 == $INSTDIR
    StrCpy $AllUsers 1
    !insertmacro RequireAdmin
    SetShellVarContext all
  ${Else}
    StrCpy $AllUsers 0
    SetShellVarContext current
  ${EndIf}
FunctionEnd

Section "Uninstall"
  !insertmacro WaitUntilNotRunning
  Delete "$INSTDIR\${EXE_NAME}"
  ; This runs from a copy of the uninstaller: the program it was started as
  ; may still be ending, and its file cannot go before it has.
  StrCpy $0 0
  ${Do}
    Delete "$INSTDIR\uninstall.exe"
    ${IfNot} ${FileExists} "$INSTDIR\uninstall.exe"
    ${OrIf} $0 >= 100
      ${Break}
    ${EndIf}
    Sleep 100
    IntOp $0 $0 + 1
  ${Loop}
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  !insertmacro RemoveIfOurs SHCTX "${SCHEME_KEY}"
  ${If} $AllUsers == 1
    !insertmacro RemoveIfOurs HKCU "${SCHEME_KEY}"
    !insertmacro RemoveIfOurs HKLM "${APP_KEY}"
  ${EndIf}
  DeleteRegKey SHCTX "${UNINST_KEY}"
SectionEnd
