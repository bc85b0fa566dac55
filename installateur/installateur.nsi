; Installateur de NAKORI Velorane pour Windows : par utilisateur, sans droits d'administrateur.
; Construit par installateur.cmake : makensis -DVERSION=… -DPROGRAMME=… -DICONE=… -DACCUEIL=… -DSORTIE=…
; La désinstallation garde les données et les documents de l'utilisateur, sauf case cochée
; (ou /SUPPRIMER_DONNEES en silencieux).
; Programme 64 bits : installateur 64 bits aussi (wine64 ne lance pas de programme 32 bits ici).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define PRODUIT "NAKORI Velorane"
!define EDITEUR "NAKORI"
!define IDENTIFIANT "com.nakori.velorane"
!define CLE_DESINSTALLATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\${IDENTIFIANT}"

Name "${PRODUIT}"
OutFile "${SORTIE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUIT}"
InstallDirRegKey HKCU "${CLE_DESINSTALLATION}" "InstallLocation"
BrandingText "${PRODUIT} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1036 "ProductName" "${PRODUIT}"
VIAddVersionKey /LANG=1036 "CompanyName" "${EDITEUR}"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de ${PRODUIT}"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "© ${EDITEUR}"

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define MUI_ICON "${ICONE}"
!define MUI_UNICON "${ICONE}"
; Image des pages d'accueil et de fin (164 × 314, tirée d'accueil.svg), au lieu de celle de NSIS.
!define MUI_WELCOMEFINISHPAGE_BITMAP "${ACCUEIL}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${ACCUEIL}"
; Description sous la liste : la liste prend toute la largeur, ses libellés ne sont pas coupés.
!define MUI_COMPONENTSPAGE_SMALLDESC
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\nakori-velorane.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Ouvrir ${PRODUIT}"
!define MUI_COMPONENTSPAGE_TEXT_TOP "Le programme est toujours retiré. Vos fiches, vos comptes et les documents \
enregistrés restent sur cet ordinateur, sauf si vous cochez la case ci-dessous."

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

Section "Installation"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "/oname=nakori-velorane.exe" "${PROGRAMME}"
  File "/oname=nakori-velorane.ico" "${ICONE}"
  WriteUninstaller "$INSTDIR\desinstaller.exe"

  CreateShortCut "$SMPROGRAMS\${PRODUIT}.lnk" "$INSTDIR\nakori-velorane.exe" "" "$INSTDIR\nakori-velorane.ico" 0
  CreateShortCut "$DESKTOP\${PRODUIT}.lnk" "$INSTDIR\nakori-velorane.exe" "" "$INSTDIR\nakori-velorane.ico" 0

  ; « Programmes et fonctionnalités » (installation de l'utilisateur courant)
  WriteRegStr HKCU "${CLE_DESINSTALLATION}" "DisplayName" "${PRODUIT}"
  WriteRegStr HKCU "${CLE_DESINSTALLATION}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${CLE_DESINSTALLATION}" "Publisher" "${EDITEUR}"
  WriteRegStr HKCU "${CLE_DESINSTALLATION}" "DisplayIcon" "$INSTDIR\nakori-velorane.ico"
  WriteRegStr HKCU "${CLE_DESINSTALLATION}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${CLE_DESINSTALLATION}" "UninstallString" '"$INSTDIR\desinstaller.exe"'
  WriteRegStr HKCU "${CLE_DESINSTALLATION}" "QuietUninstallString" '"$INSTDIR\desinstaller.exe" /S'
  WriteRegDWORD HKCU "${CLE_DESINSTALLATION}" "NoModify" 1
  WriteRegDWORD HKCU "${CLE_DESINSTALLATION}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${CLE_DESINSTALLATION}" "EstimatedSize" $0
SectionEnd

Section "un.Programme et raccourcis" SEC_PROGRAMME
  SectionIn RO
  SetShellVarContext current
  Delete "$SMPROGRAMS\${PRODUIT}.lnk"
  Delete "$DESKTOP\${PRODUIT}.lnk"
  Delete "$INSTDIR\nakori-velorane.exe"
  Delete "$INSTDIR\nakori-velorane.ico"
  Delete "$INSTDIR\desinstaller.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${CLE_DESINSTALLATION}"
SectionEnd

Section /o "un.Supprimer mes données et documents" SEC_DONNEES
  SetShellVarContext current
  RMDir /r "$LOCALAPPDATA\NAKORI\${IDENTIFIANT}"
  RMDir "$LOCALAPPDATA\NAKORI"
  RMDir /r "$DOCUMENTS\${PRODUIT}"
SectionEnd

LangString DESC_PROGRAMME ${LANG_FRENCH} "Le programme, ses raccourcis et son inscription dans Windows."
LangString DESC_DONNEES ${LANG_FRENCH} "Fiches, comptes, journal, réglages et documents enregistrés dans « Documents\${PRODUIT} ». \
Faites d'abord une sauvegarde si vous voulez les garder."
!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SEC_PROGRAMME} $(DESC_PROGRAMME)
  !insertmacro MUI_DESCRIPTION_TEXT ${SEC_DONNEES} $(DESC_DONNEES)
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END

Function un.onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/SUPPRIMER_DONNEES" $R1
  IfErrors +2 0
  SectionSetFlags ${SEC_DONNEES} ${SF_SELECTED}
FunctionEnd
