#!/usr/bin/env bash
# Contrôles du paquet .deb : entrée de menu, métadonnées AppStream, lintian sans erreur, puis le
# programme extrait dans une racine jetable (dpkg -x) ouvre sa fenêtre sous Xvfb et dessine l'assistant.
set -euo pipefail
deb=$(realpath "$1")
ici=$(cd "$(dirname "$0")" && pwd)
racine=$(mktemp -d)
trap 'rm -rf "$racine"' EXIT
echec() { echo "ÉCHEC : $*"; exit 1; }

dpkg-deb --field "$deb" Depends | grep -q 'libwebkit2gtk-4.1-0' || echec "dépendances non calculées"
dpkg -x "$deb" "$racine/installe"
desktop-file-validate "$racine/installe/usr/share/applications/com.nakori.velorane.desktop" || echec "desktop-file-validate"
appstreamcli validate --no-net "$racine/installe/usr/share/metainfo/com.nakori.velorane.metainfo.xml" || echec "appstreamcli validate"
for t in 16 32 48 128 256; do
  [[ $(file -b "$racine/installe/usr/share/icons/hicolor/${t}x$t/apps/com.nakori.velorane.png") == *"$t x $t"* ]] || echec "icône $t×$t"
done
lintian --fail-on error "$deb" || echec "lintian"

export HOME=$racine/maison XDG_DATA_HOME=$racine/maison/donnees
mkdir -p "$HOME"
sortie=$(timeout 90 xvfb-run -a "$racine/installe/usr/bin/nakori-velorane" --sonde "$ici/sonde_installe.js" 2>/dev/null | grep '^SONDE' || true)
echo "programme installé : $sortie"
[[ $sortie == *'"titre":"NAKORI Velorane"'* && $sortie == *'"assistant":true'* && $sortie == *'"pont":true'* ]] \
  || echec "le programme installé n'a pas dessiné l'assistant"
echo OK
