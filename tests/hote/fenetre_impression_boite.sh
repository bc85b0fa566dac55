#!/usr/bin/env bash
# Impression par la vraie boîte du système (Xvfb), répondue sans personne par NAKORI_IMPRESSION_BOITE :
# une fiche en A4 paysage imprimée par la boîte donne les mêmes pages que le mode fichier (pas de pages
# blanches) et le message d'envoi ; la boîte annulée n'imprime rien et le message le dit ; une
# imprimante qui refuse (dossier de sortie absent) donne « Impression impossible : » et son motif.
set -euo pipefail
binaire=$1
ici=$(cd "$(dirname "$0")" && pwd)
donnees=$(mktemp -d)
trap 'rm -rf "$donnees"' EXIT
cat "$ici/outils-sonde.js" "$ici/sonde_impression.js" > "$donnees/sonde.js"

# lancer NOM VARIABLE=VALEUR : profil neuf, message de la sonde dans $donnees/NOM.txt
lancer() {
  local nom=$1 reglage=$2
  mkdir -p "$donnees/$nom"
  env XDG_DATA_HOME="$donnees/$nom" HOME="$donnees/$nom" "$reglage" \
    timeout 120 xvfb-run -a "$binaire" --sonde "$donnees/sonde.js" 2>"$donnees/$nom-erreurs.txt" \
    | grep '^SONDE' > "$donnees/$nom.txt" || true
  echo "$nom : $(cat "$donnees/$nom.txt")"
}
echec() { echo "ÉCHEC : $1"; cat "$donnees"/*-erreurs.txt | grep -iv 'd-\?bus' | tail -20; exit 1; }
texte() { pdftotext -layout "$1" -; }

lancer fichier "NAKORI_IMPRESSION_FICHIER=$donnees/fichier.pdf"
lancer boite "NAKORI_IMPRESSION_BOITE=imprimer:$donnees/boite.pdf"
lancer annulee "NAKORI_IMPRESSION_BOITE=annuler"
lancer erreur "NAKORI_IMPRESSION_BOITE=imprimer:$donnees/absent/erreur.pdf"

envoye='"message":"Aperçu d'"'"'impression A4 envoyé vers l'"'"'imprimante. (Paysage (A4 horizontal))"'
[[ -s $donnees/fichier.pdf ]] || echec "référence en mode fichier absente"
# cas : message attendu, PDF attendu (vide : aucun)
for cas in "boite|$envoye|$donnees/boite.pdf" 'annulee|"message":"Impression annulée."|' \
  "erreur|\"message\":\"Impression impossible : |"; do
  IFS='|' read -r nom message pdf <<< "$cas"
  [[ $(cat "$donnees/$nom.txt") == *"$message"* ]] || echec "$nom : message attendu $message"
  [[ $nom != erreur || $(cat "$donnees/$nom.txt") == *"absent/erreur.pdf"* ]] || echec "erreur : le motif ne nomme pas le fichier"
  if [[ -z $pdf ]]; then
    [[ -z $(find "$donnees" -name '*.pdf' ! -name fichier.pdf ! -name boite.pdf) ]] || echec "$nom : un PDF a été imprimé"
    continue
  fi
  [[ -s $pdf ]] || echec "$nom : aucun PDF imprimé"
  qpdf --check "$pdf" >/dev/null || echec "$nom : PDF abîmé"
  [[ $(pdfinfo "$pdf" | grep -E '^Page size') == *'842 x 595 pts'* ]] || echec "$nom : page A4 paysage attendue"
  t=$(texte "$pdf")
  for attendu in 'OBJECTIF RETRAITE' 'Réf. : VLR-2026-001' 'A4 Paysage · Page 1 sur 1'; do
    [[ $t == *"$attendu"* ]] || { echo "$t" | head -20; echec "$nom : « $attendu » absent (pages blanches ?)"; }
  done
  [[ $t == "$(texte "$donnees/fichier.pdf")" ]] || echec "$nom : pages différentes du mode fichier"
  [[ $(pdfinfo "$pdf" | grep -E '^Pages') == $(pdfinfo "$donnees/fichier.pdf" | grep -E '^Pages') ]] \
    || echec "$nom : nombre de pages différent du mode fichier"
done
echo OK
