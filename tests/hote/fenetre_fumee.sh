#!/usr/bin/env bash
# Fumée de la vraie fenêtre (Xvfb) : la page atteint le pont, une commande fait l'aller-retour,
# IndexedDB garde une valeur d'un lancement à l'autre avec le même dossier de données, et
# l'interface atteint l'assistant de mise en route.
set -euo pipefail
binaire=$1
ici=$(cd "$(dirname "$0")" && pwd)
donnees=$(mktemp -d)
trap 'rm -rf "$donnees"' EXIT
export XDG_DATA_HOME=$donnees HOME=$donnees

lancer() {  # $1 : script de sonde (précédé des outils communs) ; affiche la ligne SONDE
  local sortie
  cat "$ici/outils-sonde.js" "$1" > "$donnees/sonde.js"
  sortie=$(timeout 90 xvfb-run -a "$binaire" --sonde "$donnees/sonde.js" 2>/dev/null | grep '^SONDE' || true)
  echo "$sortie"
}

ecrire=$(lancer "$ici/sonde_ecrire.js")
echo "premier lancement : $ecrire"
[[ $ecrire == 'SONDE {'* ]] || { echo "ÉCHEC : la page n'a pas répondu par le pont"; exit 1; }
for attendu in '"pret":true' '"port":47820' '"erreur":"Commande inconnue : inconnue"' '"securise":true' '"ecrit":"valeur-'; do
  [[ $ecrire == *"$attendu"* ]] || { echo "ÉCHEC : $attendu absent"; exit 1; }
done
fichier="$donnees/Documents/NAKORI Velorane/Relev_ _t_.csv"
[[ $ecrire == *"\"chemin\":\"$fichier\""* && $(cat "$fichier") == "a;b" ]] || { echo "ÉCHEC : fichier enregistré par le pont absent"; exit 1; }
valeur=$(sed -E 's/.*"ecrit":"([^"]*)".*/\1/' <<<"$ecrire")

relire=$(lancer "$ici/sonde_relire.js")
echo "second lancement : $relire"
[[ $relire == *"\"lu\":\"$valeur\""* ]] || { echo "ÉCHEC : IndexedDB n'a pas gardé $valeur"; exit 1; }
assistant=$(lancer "$ici/sonde_assistant.js")
echo "interface : $assistant"
for attendu in '"assistant":true' '"bouton":true' '"natif":true'; do
  [[ $assistant == *"$attendu"* ]] || { echo "ÉCHEC : l'assistant de mise en route n'est pas atteint ($attendu absent)"; exit 1; }
done
# Même dossier de données : le propriétaire se crée (PBKDF2 du web view), puis les exemples.
mise_en_route=$(lancer "$ici/sonde_mise_en_route.js")
echo "mise en route : $mise_en_route"
[[ $mise_en_route == *'"pastilles":["3","3","3","3","3"]'* && $mise_en_route == *'"titre":"Tableau de bord — Mon Entreprise"'* ]] \
  || { echo "ÉCHEC : mise en route dans la vraie fenêtre"; exit 1; }
echo "OK"
