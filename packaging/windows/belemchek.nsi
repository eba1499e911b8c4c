; The setup program for 64-bit Windows, belemchek-VERSION-setup.exe (scripts/package-windows-setup
; builds it): the programs go under Program Files; the font, its licence, the sample bank and the
; teachers' README go into Белемчек in the public documents folder, which every user of the PC may
; write. The program runs in that folder (the Start menu's shortcut starts it there), so that is where
; rezf.txt grows, for every pupil who logs on to the PC.
;
; The uninstaller removes the programs, the shortcut and its entry in the list of installed programs,
; and nothing in that folder: the bank a teacher has edited, the font beside it and the log stay.
; Installing again over an installation leaves the bank as it is; the log is never a file of the setup.
;
;   makensis -DVERSION=0.1.0 -DFILES=<folder of the installed files> -DREADME=<README.txt> [-DWEB]
;            -DOUTFILE=<belemchek-0.1.0-setup.exe> belemchek.nsi
; FILES holds belemchek.exe, belemchek-sim.exe, belemchek-teacher.exe, font9.tmf, OFL.txt and
; test4.TXT, as `cmake --install` of a Windows build lays them out. With -DWEB, FILES also holds web\,
; the program's browser build, which goes beside the teachers' tool, where its serve command looks for
; the pupils' page.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh

!define PRODUCT "Белемчек"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Belemchek"
; $DOCUMENTS is the public documents folder once SetShellVarContext is "all" (.onInit), as
; $SMPROGRAMS is the Start menu of every user.
!define DATA_FOLDER "$DOCUMENTS\Белемчек"
!define SHORTCUT "$SMPROGRAMS\Белемчек.lnk"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; A 64-bit setup program sees the 64-bit registry and Program Files as they are.
InstallDir "$PROGRAMFILES64\Belemchek"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_SHOWREADME "${DATA_FOLDER}\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first is the one shown when Windows speaks neither.
!insertmacro MUI_LANGUAGE "Tatar"
!insertmacro MUI_LANGUAGE "Russian"

LangString FolderNotShared ${LANG_TATAR} "«${DATA_FOLDER}» папкасына барлык кулланучыларга язарга рөхсәт биреп булмады. Укучылар нәтиҗәләре rezf.txt файлына язылсын өчен, бу папкага «Пользователи» (Users) төркеменә үзгәртү хокукын бирегез."
LangString FolderNotShared ${LANG_RUSSIAN} "Не удалось разрешить всем пользователям запись в папку «${DATA_FOLDER}». Чтобы результаты учеников записывались в rezf.txt, дайте группе «Пользователи» (Users) право на изменение в этой папке."

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_TATAR} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_TATAR} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_TATAR} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_TATAR} "FileDescription" "${PRODUCT} ${VERSION}"
VIAddVersionKey /LANG=${LANG_TATAR} "LegalCopyright" ""

; Gives the group of all users of the PC (Users, S-1-5-32-545, whatever name the system's language
; gives it) the right to read, write, create and delete in the folder on the stack and in everything
; that comes to be in it, files and folders; the folder's other entries stay as they are. By default
; the public documents let a user change only the files that user made: a log begun by one pupil
; could not take the next pupil's record. Sets the error flag when it cannot.
!define FILE_MODIFY 0x1301BF             ; read, write, execute and delete
!define GRANT_ACCESS 1
!define SUB_CONTAINERS_AND_OBJECTS_INHERIT 3
!define SE_FILE_OBJECT 1
!define DACL_SECURITY_INFORMATION 4
Function LetEveryUserModify
  Exch $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  Push $6
  Push $7
  ClearErrors
  ; $1 the folder's access list inside its descriptor $2
  System::Call 'advapi32::GetNamedSecurityInfoW(w r0, i ${SE_FILE_OBJECT}, i ${DACL_SECURITY_INFORMATION}, p 0, p 0, *p .r1, p 0, *p .r2) i .r3'
  ${If} $3 <> 0
    SetErrors
    Goto done
  ${EndIf}
  System::Call 'advapi32::ConvertStringSidToSidW(w "S-1-5-32-545", *p .r4) i .r3'
  ${If} $3 = 0
    SetErrors
    Goto free_descriptor
  ${EndIf}
  ; EXPLICIT_ACCESS_W: three 32-bit fields, then the trustee at offset 16 (it begins with a pointer).
  System::Alloc 48
  Pop $5
  System::Call '*$5(i ${FILE_MODIFY}, i ${GRANT_ACCESS}, i ${SUB_CONTAINERS_AND_OBJECTS_INHERIT})'
  IntPtrOp $6 $5 + 16
  System::Call 'advapi32::BuildTrusteeWithSidW(p r6, p r4)'
  System::Call 'advapi32::SetEntriesInAclW(i 1, p r5, p r1, *p .r7) i .r3'
  ${If} $3 <> 0
    SetErrors
  ${Else}
    ; Windows carries the new entry down to what the folder holds already.
    System::Call 'advapi32::SetNamedSecurityInfoW(w r0, i ${SE_FILE_OBJECT}, i ${DACL_SECURITY_INFORMATION}, p 0, p 0, p r7, p 0) i .r3'
    ${If} $3 <> 0
      SetErrors
    ${EndIf}
    System::Call 'kernel32::LocalFree(p r7)'
  ${EndIf}
  System::Free $5
  System::Call 'kernel32::LocalFree(p r4)'
free_descriptor:
  System::Call 'kernel32::LocalFree(p r2)'
done:
  Pop $7
  Pop $6
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

Function .onInit
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  File "${FILES}\belemchek.exe"
  File "${FILES}\belemchek-sim.exe"
  ; The teachers' tool is a console program, started from a command line: no shortcut of its own;
  ; the README says where it is.
  File "${FILES}\belemchek-teacher.exe"
!ifdef WEB
  ; This version's page and program only: what an earlier version had there goes first.
  RMDir /r "$INSTDIR\web"
  SetOutPath "$INSTDIR\web"
  File /r "${FILES}\web\*"
  SetOutPath "$INSTDIR"
!endif
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The folder is opened to every user before the files come, so that they and the log inherit it.
  CreateDirectory "${DATA_FOLDER}"
  Push "${DATA_FOLDER}"
  Call LetEveryUserModify
  ${If} ${Errors}
    DetailPrint "$(FolderNotShared)"
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(FolderNotShared)" /SD IDOK
    SetErrorLevel 2
  ${EndIf}
  SetOutPath "${DATA_FOLDER}"
  File "${FILES}\font9.tmf"
  File "${FILES}\OFL.txt"
  File "/oname=README.txt" "${README}"
  ; A bank that is there already is the teacher's: it stays as it is.
  SetOverwrite off
  File "${FILES}\test4.TXT"
  SetOverwrite on

  ; The shortcut's working folder is the output folder, where the program finds its files and writes
  ; its log.
  CreateShortCut "${SHORTCUT}" "$INSTDIR\belemchek.exe" "" "$INSTDIR\belemchek.exe" 0 SW_SHOWNORMAL "" "${PRODUCT}"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\belemchek.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section Uninstall
  Delete "$INSTDIR\belemchek.exe"
  Delete "$INSTDIR\belemchek-sim.exe"
  Delete "$INSTDIR\belemchek-teacher.exe"
  ; The setup's own folder, made afresh by each installation; an uninstaller of a setup without it
  ; finds none.
  RMDir /r "$INSTDIR\web"
  Delete "$INSTDIR\uninstall.exe"
  ; Only when empty: the folder may have been chosen with other things in it.
  RMDir "$INSTDIR"
  Delete "${SHORTCUT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
