#!/usr/bin/env bash
# Suites de l'hôte construit pour Windows, sous wine64 : chaque binaire GoogleTest une fois (le démarrage
# de wine coûte plus cher qu'un cas), puis les allers-retours du mode sans fenêtre et du serveur local
# (boucle locale seulement), puis l'installateur et la fenêtre du programme installé. Préfixe wine neuf
# et HOME neuf sous un dossier temporaire, ôtés à la fin.
# Usage : tests/windows/lancer.sh <dossier de construction Windows>
set -euo pipefail
construction=$(cd "$1" && pwd)
ici=$(cd "$(dirname "$0")" && pwd)
racine=$(cd "$ici/../.." && pwd)

wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || command -v wineserver64 || echo /usr/lib/wine/wineserver64)
[[ -x "$wine64" ]] || { echo "wine64 introuvable (paquet wine64)"; exit 1; }

tmp=$(mktemp -d)
export HOME="$tmp/home" WINEPREFIX="$tmp/prefixe" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME"
fin() { "$wineserver" -k 2>/dev/null || true; rm -rf "$tmp"; }
trap fin EXIT

debut=$SECONDS
timeout 300 "$wine64" wineboot -i >/dev/null 2>&1 || { echo "ÉCHEC : préfixe wine"; exit 1; }
"$wineserver" -w
# serveur wine gardé entre les binaires : sinon il s'arrête 3 s après le dernier et un binaire lancé
# pendant cet arrêt meurt (« recvmsg: Connection reset by peer »)
"$wineserver" -p
echo "== préfixe wine prêt en $((SECONDS - debut)) s"

# Le programme Windows vu comme un programme ordinaire : env -i des scripts garde ce préfixe.
lanceur="$tmp/nakori-velorane"
cat >"$lanceur" <<FIN
#!/bin/sh
export WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
exec '$wine64' '$construction/nakori-velorane.exe' "\$@"
FIN
chmod +x "$lanceur"
utilisateur="$WINEPREFIX/drive_c/users/$(id -un)"

echecs=()
etape() {  # nom commande…
  local nom=$1 t=$SECONDS
  shift
  echo "== $nom"
  if "$@"; then echo "== $nom : réussi en $((SECONDS - t)) s"; else echecs+=("$nom"); echo "== $nom : ÉCHEC"; fi
}
binaires=("$construction"/*_tests.exe)
[[ -e "${binaires[0]}" ]] || { echo "ÉCHEC : aucun binaire de tests dans $construction"; exit 1; }
for binaire in "${binaires[@]}"; do
  # Fenêtre du navigateur : ses essais créent une fenêtre Win32 (premier plan), il leur faut un affichage.
  affichage=()
  [[ $(basename "$binaire") == nakori_navigateur_tests.exe ]] && affichage=(xvfb-run -a)
  etape "$(basename "$binaire")" timeout 600 "${affichage[@]}" "$wine64" "$binaire" --gtest_brief=1
done
etape headless_aller_retour timeout 120 "$ici/headless_aller_retour.sh" "$lanceur" "$utilisateur"
rm -rf "$utilisateur/AppData/Local/NAKORI"
etape lan_parcours_headless timeout 180 "$racine/src/lan/parcours_headless.sh" "$lanceur" \
  "$utilisateur/AppData/Local/NAKORI/com.nakori.velorane/wifi_state.json"

# Installateur et programme installé : le chromium de Debian a besoin d'un affichage (Xvfb).
etape installateur timeout 420 xvfb-run -a "$ici/installateur.sh" "$construction"

echo "== suites Windows en $((SECONDS - debut)) s"
if ((${#echecs[@]})); then
  echo "ÉCHEC : ${echecs[*]}"
  exit 1
fi
