#!/usr/bin/env bash
# Installateur sous wine64 : installation silencieuse (/S) dans le préfixe wine de l'appelant, le
# programme installé lancé avec le chromium de Debian (parcours de tests/navigateur), puis la
# désinstallation, qui garde les données, et celle qui les ôte (/SUPPRIMER_DONNEES).
# Usage (préfixe prêt, WINEPREFIX exporté, sous Xvfb) : installateur.sh <dossier de construction Windows>
set -euo pipefail
construction=$(cd "$1" && pwd)
ici=$(cd "$(dirname "$0")" && pwd)
racine=$(cd "$ici/../.." && pwd)
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
# Jamais « wineserver -w » ici : lancer.sh garde le serveur wine (-p), l'attente ne finirait pas.
: "${WINEPREFIX:?WINEPREFIX attendu}"
installateur=$(ls "$construction"/NAKORI-Velorane-*-installation.exe | head -1)
[[ -f "$installateur" ]] || { echo "ÉCHEC : installateur absent de $construction"; exit 1; }

utilisateur="$WINEPREFIX/drive_c/users/$(id -un)"
dossier="$utilisateur/AppData/Local/Programs/NAKORI Velorane"
donnees="$utilisateur/AppData/Local/NAKORI/com.nakori.velorane"
documents="$utilisateur/Documents/NAKORI Velorane"
menu="$utilisateur/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/NAKORI Velorane.lnk"
bureau="$utilisateur/Desktop/NAKORI Velorane.lnk"
cle='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\com.nakori.velorane'
echec() { echo "ÉCHEC : $*"; exit 1; }

installer() {
  timeout 120 "$wine64" "$installateur" /S  # wine64 attend la fin de l'installateur
  [[ -f "$dossier/nakori-velorane.exe" && -f "$dossier/desinstaller.exe" && -f "$dossier/nakori-velorane.ico" ]] ||
    echec "programme installé absent de $dossier"
  [[ -f "$menu" ]] || echec "raccourci du menu Démarrer absent"
  [[ -f "$bureau" ]] || echec "raccourci du bureau absent"
  "$wine64" reg query "$cle" /v UninstallString 2>/dev/null | grep -q 'desinstaller.exe' ||
    echec "désinstallateur non inscrit dans Programmes et fonctionnalités"
}

# Le désinstallateur se recopie ailleurs et rend la main (« _?= », qui le ferait attendre, n'a pas été
# reconnu ici avec ce chemin à espace) : on attend ce qu'il ôte, dans l'ordre où il l'ôte.
attendreAbsent() {  # chemin…
  for _ in $(seq 1 60); do
    local reste=0
    for c in "$@"; do [[ -e "$c" ]] && reste=1; done
    ((reste)) || return 0
    sleep 0.5
  done
  return 1
}
desinstaller() {
  timeout 120 "$wine64" "C:\\users\\$(id -un)\\AppData\\Local\\Programs\\NAKORI Velorane\\desinstaller.exe" /S "$@"
  attendreAbsent "$dossier" "$menu" "$bureau" || echec "programme ou raccourcis encore là après désinstallation"
  for _ in $(seq 1 20); do "$wine64" reg query "$cle" >/dev/null 2>&1 || break; sleep 0.5; done
  if "$wine64" reg query "$cle" >/dev/null 2>&1; then echec "inscription encore là après désinstallation"; fi
}

echo "-- installation silencieuse"
installer

echo "-- programme installé, fenêtre du chromium de Debian"
lanceur=$(mktemp)
trap 'rm -f "$lanceur"' EXIT
cat >"$lanceur" <<FIN
#!/bin/sh
export WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
exec '$wine64' '$dossier/nakori-velorane.exe' "\$@"
FIN
chmod +x "$lanceur"
# Les délais comptent le démarrage de wine à chaque lancement du programme.
node "$racine/tests/navigateur/parcours.mjs" --programme "$lanceur" --chemin-navigateur windows \
  --prefixe-wine "$WINEPREFIX" --donnees "$donnees" --documents "$documents" --delai 90000

echo "-- désinstallation : données et documents gardés"
desinstaller
sleep 2  # la section des données (non cochée) vient après celle du programme
[[ -d "$donnees/navigateur" ]] || echec "profil du navigateur (données) ôté sans la case"
[[ -f "$documents/pont-fenetre.csv" ]] || echec "documents ôtés sans la case"

echo "-- désinstallation avec la case : données et documents ôtés"
installer
desinstaller /SUPPRIMER_DONNEES
attendreAbsent "$donnees" "$documents" || echec "données ou documents encore là malgré la case"
echo "-- installateur : réussi"
