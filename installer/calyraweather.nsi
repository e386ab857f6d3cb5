; Installer of CalyraWeather for Windows (NSIS 3, makensis).
; Per user, without administrator rights, into %LOCALAPPDATA%\Programs.
; The build defines:
;   VERSION   the program's version, four numbers
;   BINDIR    the folder with CalyraWeather.exe, calyraweather-cli.exe, Lang\, regions.ini,
;             municipalities.tsv, resources.dll, cacert.pem, manual\ (the user manual)
;   OUTFILE   the setup program to write
;   ICON      the program's icon (.ico)
;   COMPANY   the maker's name
; Silent: "setup.exe /S" installs, "setup.exe /S /AUTOSTART" also starts the
; program with Windows, "uninstall.exe /S" removes it.

; A 64-bit installer for a 64-bit program (runs where the program runs).
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh

!define PRODUCT "CalyraWeather"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; Where Task Manager records the entry switched off.
!define APPROVED_KEY "Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
; An upgrade goes where the last install went, a folder of the user's own too.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${COMPANY}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
; Started from the finish page as from the shortcut: in the data folder.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION RunFromDataFolder

!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first is the fallback; otherwise Windows' display language picks one.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Spanish"
!insertmacro MUI_LANGUAGE "Catalan"
!insertmacro MUI_LANGUAGE "Basque"
!insertmacro MUI_LANGUAGE "Galician"

; Short labels: the components tree is narrow and cuts longer ones off;
; the descriptions below say the rest.
LangString SecProgram ${LANG_ENGLISH} "${PRODUCT}"
LangString SecProgram ${LANG_SPANISH} "${PRODUCT}"
LangString SecProgram ${LANG_CATALAN} "${PRODUCT}"
LangString SecProgram ${LANG_BASQUE} "${PRODUCT}"
LangString SecProgram ${LANG_GALICIAN} "${PRODUCT}"
LangString SecAutostart ${LANG_ENGLISH} "Start with Windows"
LangString SecAutostart ${LANG_SPANISH} "Iniciar con Windows"
LangString SecAutostart ${LANG_CATALAN} "Inicia amb Windows"
LangString SecAutostart ${LANG_BASQUE} "Windowsekin batera abiarazi"
LangString SecAutostart ${LANG_GALICIAN} "Iniciar con Windows"
LangString DescProgram ${LANG_ENGLISH} "The program, the headless runner calyraweather-cli and a Start menu shortcut."
LangString DescProgram ${LANG_SPANISH} "El programa, el ejecutor sin ventana calyraweather-cli y un acceso directo en el menú Inicio."
LangString DescProgram ${LANG_CATALAN} "El programa, l'executor sense finestra calyraweather-cli i una drecera al menú Inici."
LangString DescProgram ${LANG_BASQUE} "Programa, leihorik gabeko calyraweather-cli exekutatzailea eta lasterbide bat Hasiera menuan."
LangString DescProgram ${LANG_GALICIAN} "O programa, o executor sen xanela calyraweather-cli e un atallo no menú Inicio."
LangString DescAutostart ${LANG_ENGLISH} "Starts ${PRODUCT} in the notification area when you log on to Windows."
LangString DescAutostart ${LANG_SPANISH} "Inicia ${PRODUCT} en el área de notificación al iniciar sesión en Windows."
LangString DescAutostart ${LANG_CATALAN} "Inicia ${PRODUCT} a l'àrea de notificació quan inicieu la sessió al Windows."
LangString DescAutostart ${LANG_BASQUE} "${PRODUCT} jakinarazpen-eremuan abiarazten du Windowsen saioa hastean."
LangString DescAutostart ${LANG_GALICIAN} "Inicia ${PRODUCT} na área de notificación ao iniciar sesión en Windows."

LangString QuitFailed ${LANG_ENGLISH} "${PRODUCT} is running and did not close within 10 seconds. Close it (File > Exit) and run this again."
LangString QuitFailed ${LANG_SPANISH} "${PRODUCT} se está ejecutando y no se ha cerrado en 10 segundos. Ciérrelo (Archivo > Salir) y vuelva a ejecutar esto."
LangString QuitFailed ${LANG_CATALAN} "${PRODUCT} s'està executant i no s'ha tancat en 10 segons. Tanqueu-lo (Fitxer > Surt) i torneu a executar això."
LangString QuitFailed ${LANG_BASQUE} "${PRODUCT} exekutatzen ari da eta ez da 10 segundotan itxi. Itxi ezazu (Fitxategia > Irten) eta exekutatu hau berriro."
LangString QuitFailed ${LANG_GALICIAN} "${PRODUCT} estase a executar e non se pechou en 10 segundos. Péncheo (Ficheiro > Saír) e volva executar isto."

; A running copy locks its executable: it is asked to close (--quit, as File
; > Exit does, waiting up to 10 seconds) before files are replaced or
; removed, silent or not. The runner given does the asking; it exits 1 when
; the copy did not close, 0 once none runs. An older runner without --quit
; exits 2 and the install goes on as before.
!macro CloseRunningCopy RUNNER
    nsExec::ExecToLog '"${RUNNER}" --quit'
    Pop $0
    ${If} $0 == "1"
        DetailPrint "$(QuitFailed)"
        MessageBox MB_OK|MB_ICONSTOP "$(QuitFailed)" /SD IDOK
        SetErrorLevel 2
        Abort "$(QuitFailed)"
    ${EndIf}
!macroend

; Where the shortcut starts the program: the per-user data folder, so the
; default weather.ini is writable and easy to find. Uninstalling keeps it.
!define DATA_DIR "$LOCALAPPDATA\${PRODUCT}"

Section "!$(SecProgram)" SecProgramId
    SectionIn RO
    ; The new runner asks: it speaks the request channel of this version.
    InitPluginsDir
    SetOutPath "$PLUGINSDIR"
    File "${BINDIR}\calyraweather-cli.exe"
    !insertmacro CloseRunningCopy "$PLUGINSDIR\calyraweather-cli.exe"
    SetOutPath "$INSTDIR"
    File "${BINDIR}\${PRODUCT}.exe"
    File "${BINDIR}\calyraweather-cli.exe"
    File "${BINDIR}\regions.ini"
    File "${BINDIR}\municipalities.tsv"
    File "${BINDIR}\resources.dll"
    File "${BINDIR}\cacert.pem"
    File /r "${BINDIR}\Lang"
    RMDir /r "$INSTDIR\manual" ; an older manual's pictures go with it
    File /r "${BINDIR}\manual"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateDirectory "${DATA_DIR}"
    SetOutPath "${DATA_DIR}" ; the shortcut's working folder
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${PRODUCT}.exe" "" "$INSTDIR\${PRODUCT}.exe" 0
    SetOutPath "$INSTDIR"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PRODUCT}.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The same entry the options dialog switches.
Section /o "$(SecAutostart)" SecAutostartId
    WriteRegStr HKCU "${RUN_KEY}" "${PRODUCT}" '"$INSTDIR\${PRODUCT}.exe" --minimized'
    DeleteRegValue HKCU "${APPROVED_KEY}" "${PRODUCT}" ; a new entry starts switched on
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SecProgramId} $(DescProgram)
    !insertmacro MUI_DESCRIPTION_TEXT ${SecAutostartId} $(DescAutostart)
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; A relative export path and the default weather.ini then land in the data
; folder, as when the program starts from its shortcut.
Function RunFromDataFolder
    CreateDirectory "${DATA_DIR}"
    SetOutPath "${DATA_DIR}"
    Exec '"$INSTDIR\${PRODUCT}.exe"'
FunctionEnd

Function .onInit
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/AUTOSTART" $1
    ${IfNot} ${Errors}
        SectionSetFlags ${SecAutostartId} ${SF_SELECTED}
    ${EndIf}
FunctionEnd

; Settings (HKCU\Software\<company>\CalyraWeatherAemet), the data folder
; with weather.ini and the log, and any export file elsewhere stay.
Section "Uninstall"
    ${If} ${FileExists} "$INSTDIR\calyraweather-cli.exe"
        !insertmacro CloseRunningCopy "$INSTDIR\calyraweather-cli.exe"
    ${EndIf}
    Delete "$INSTDIR\${PRODUCT}.exe"
    Delete "$INSTDIR\calyraweather-cli.exe"
    Delete "$INSTDIR\regions.ini"
    Delete "$INSTDIR\municipalities.tsv"
    Delete "$INSTDIR\resources.dll"
    Delete "$INSTDIR\cacert.pem"
    RMDir /r "$INSTDIR\Lang"
    RMDir /r "$INSTDIR\manual"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
    DeleteRegValue HKCU "${APPROVED_KEY}" "${PRODUCT}"
    ; The entries of --config stores too: "CalyraWeather - <file> - <hash>".
    StrCpy $1 0
    run_entries:
        EnumRegValue $2 HKCU "${RUN_KEY}" $1
        StrCmp $2 "" run_entries_done
        StrCpy $3 $2 16
        ${If} $3 == "${PRODUCT} - "
            DeleteRegValue HKCU "${RUN_KEY}" $2 ; the next one moves up to index $1
            DeleteRegValue HKCU "${APPROVED_KEY}" $2
        ${Else}
            IntOp $1 $1 + 1
        ${EndIf}
        Goto run_entries
    run_entries_done:
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
