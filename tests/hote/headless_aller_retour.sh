#!/usr/bin/env bash
# Aller-retour du mode sans fenêtre : une réponse par requête, même identifiant, fin à la fin de l'entrée.
set -euo pipefail
binaire=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
sortie=$(printf '%s\n' \
  '{"id":"a","cmd":"etat_serveur_wifi","args":{}}' \
  '{"id":2,"cmd":"enregistrer_fichier_local","args":{"dossierApp":"NAKORI Velorane","nomFichier":"Relevé.csv","contenuBase64":"YSxi","ouvrirApres":false}}' \
  '{"id":3,"cmd":"nope"}' | env -i HOME="$home" PATH="$PATH" timeout 20 "$binaire" --headless)
echo "$sortie"
[[ $(wc -l <<<"$sortie") -eq 3 ]] || { echo "ÉCHEC : 3 lignes attendues"; exit 1; }
grep -q '^{"id":"a","ok":true,"value":"{\\"actif\\":false' <<<"$sortie" || { echo "ÉCHEC : état"; exit 1; }
grep -q "^{\"id\":2,\"ok\":true,\"value\":\"$home/Documents/NAKORI Velorane/Relev_.csv\"}" <<<"$sortie" || { echo "ÉCHEC : chemin"; exit 1; }
[[ $(cat "$home/Documents/NAKORI Velorane/Relev_.csv") == "a,b" ]] || { echo "ÉCHEC : contenu"; exit 1; }
grep -q '^{"id":3,"ok":false,"error":"Commande inconnue : nope"}' <<<"$sortie" || { echo "ÉCHEC : refus"; exit 1; }
echo OK
