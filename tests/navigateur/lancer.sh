#!/usr/bin/env bash
# Parcours de la fenêtre du navigateur du système, ici avec le chromium de Debian sous Xvfb : dossier
# personnel neuf, ôté à la fin. Usage : tests/navigateur/lancer.sh <programme nakori-velorane-navigateur>
set -euo pipefail
programme=$(realpath "$1")
ici=$(cd "$(dirname "$0")" && pwd)
command -v chromium >/dev/null || { echo "chromium introuvable (paquet chromium)"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/home"
export HOME="$tmp/home"
unset XDG_DATA_HOME XDG_DOCUMENTS_DIR USERPROFILE LOCALAPPDATA
exec xvfb-run -a node "$ici/parcours.mjs" --programme "$programme" \
  --donnees "$HOME/.local/share/NAKORI/com.nakori.velorane" --documents "$HOME/Documents/NAKORI Velorane"
