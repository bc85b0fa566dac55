#!/usr/bin/env bash
# Partage depuis la vraie fenêtre (Xvfb) : l'écran Équipe démarre le serveur de l'hôte, dont la
# page d'accueil est l'interface marquée et dont l'API répond, interrogés par la boucle locale.
set -euo pipefail
binaire=$1
ici=$(cd "$(dirname "$0")" && pwd)
donnees=$(mktemp -d)
export XDG_DATA_HOME=$donnees HOME=$donnees
fichier="$donnees/Documents/NAKORI Velorane/port-partage.json"
cat "$ici/outils-sonde.js" "$ici/sonde_partage.js" > "$donnees/sonde.js"
timeout 120 xvfb-run -a "$binaire" --sonde "$donnees/sonde.js" >"$donnees/sortie.txt" 2>/dev/null &
fenetre=$!
trap 'kill $fenetre 2>/dev/null || true; rm -rf "$donnees"' EXIT
for _ in $(seq 1 600); do [[ -s $fichier ]] && break; sleep 0.1; done
[[ -s $fichier ]] || { echo "ÉCHEC : le partage n'a pas démarré"; cat "$donnees/sortie.txt"; exit 1; }
port=$(cat "$fichier")
echo "partage actif sur le port $port"
page=$(curl -s --max-time 5 "http://127.0.0.1:$port/")
[[ $page == *'<meta name="nakori-wifi-host" content="1" />'* ]] || { echo "ÉCHEC : la page servie n'est pas l'interface marquée"; exit 1; }
info=$(curl -s --max-time 5 "http://127.0.0.1:$port/api/wifi/info")
[[ $info == *'"mode_principal":true'* && $info == *'"structure_nom":"Mon Entreprise"'* ]] || { echo "ÉCHEC : /api/wifi/info : $info"; exit 1; }
wait $fenetre || true
grep -q '^SONDE {.*"badge":"Actif · http' "$donnees/sortie.txt" || { echo "ÉCHEC : sonde"; cat "$donnees/sortie.txt"; exit 1; }
echo OK
