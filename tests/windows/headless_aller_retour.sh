#!/usr/bin/env bash
# Aller-retour du mode sans fenêtre du programme Windows (sous wine) : une réponse par requête, fichier
# écrit sous USERPROFILE\Documents, chemin rendu en UTF-8 ; sans --headless, dans un préfixe sans Edge ni
# Chrome : message qui dit quoi installer (boîte de message, que wine sans affichage ferme aussitôt, et
# sortie d'erreur), puis fin en échec.
# Usage : headless_aller_retour.sh <lanceur> <dossier Unix du profil Windows>
set -euo pipefail
lanceur=$1
profil=$2
echouer() { echo "ÉCHEC : $*"; exit 1; }
rm -rf "$profil/Documents/NAKORI Velorane"
sortie=$(printf '%s\n' \
  '{"id":"a","cmd":"etat_serveur_wifi","args":{}}' \
  '{"id":2,"cmd":"enregistrer_fichier_local","args":{"dossierApp":"NAKORI Velorane","nomFichier":"Relevé.csv","contenuBase64":"YSxi","ouvrirApres":false}}' \
  '{"id":3,"cmd":"ouvrir_url_externe","args":{"url":"https://wa.me.evil.example/x"}}' \
  '{"id":4,"cmd":"nope"}' | timeout 30 "$lanceur" --headless)
echo "$sortie"
[[ "$sortie" != *$'\r'* ]] || echouer "fins de ligne CRLF : la sortie doit rester en octets bruts"
[[ $(wc -l <<<"$sortie") -eq 4 ]] || echouer "4 lignes attendues"
grep -q '^{"id":"a","ok":true,"value":"{\\"actif\\":false' <<<"$sortie" || echouer "état"
grep -qE '^\{"id":2,"ok":true,"value":"C:\\\\users\\\\[^"\\]+\\\\Documents\\\\NAKORI Velorane\\\\Relev_\.csv"\}$' <<<"$sortie" ||
  echouer "chemin Windows"
[[ $(cat "$profil/Documents/NAKORI Velorane/Relev_.csv") == "a,b" ]] || echouer "contenu"
grep -q '^{"id":3,"ok":false,' <<<"$sortie" || echouer "lien refusé"
grep -q '^{"id":4,"ok":false,"error":"Commande inconnue : nope"}' <<<"$sortie" || echouer "refus"
if erreur=$(timeout 30 "$lanceur" 2>&1 </dev/null); then echouer "sans navigateur, le programme devait échouer"; fi
[[ "$erreur" == *"aucun des deux n'a été trouvé"*"Installez Microsoft Edge"* ]] || echouer "message : $erreur"
if erreur=$(timeout 30 "$lanceur" '--navigateur=C:bsent\msedge.exe' 2>&1 </dev/null); then
  echouer "navigateur absent : le programme devait échouer"
fi
[[ "$erreur" == *"Lancement du navigateur impossible"*"Réinstallez Microsoft Edge"* ]] || echouer "message : $erreur"
echo OK
