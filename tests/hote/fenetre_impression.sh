#!/usr/bin/env bash
# Impression depuis la vraie fenêtre (Xvfb) sans boîte de dialogue : « Imprimer » d'une fiche part
# vers le fichier PDF donné à l'hôte, en A4 paysage ; le fichier est valide et porte le titre et le code de la fiche.
set -euo pipefail
binaire=$1
ici=$(cd "$(dirname "$0")" && pwd)
donnees=$(mktemp -d)
trap 'rm -rf "$donnees"' EXIT
export XDG_DATA_HOME=$donnees HOME=$donnees
pdf="$donnees/impression fiche.pdf"

cat "$ici/outils-sonde.js" "$ici/sonde_impression.js" > "$donnees/sonde.js"
sortie=$(NAKORI_IMPRESSION_FICHIER="$pdf" timeout 120 xvfb-run -a "$binaire" --sonde "$donnees/sonde.js" 2>"$donnees/erreurs.txt" | grep '^SONDE' || true)
echo "sonde : $sortie"
[[ $sortie == *'"message":"Aperçu d'"'"'impression A4 envoyé vers l'"'"'imprimante. (Paysage (A4 horizontal))"'* ]] \
  || { echo "ÉCHEC : l'impression n'est pas partie"; cat "$donnees/erreurs.txt"; exit 1; }
[[ -s $pdf ]] || { echo "ÉCHEC : aucun PDF imprimé"; cat "$donnees/erreurs.txt"; exit 1; }
qpdf --check "$pdf" >/dev/null || { echo "ÉCHEC : PDF imprimé abîmé"; exit 1; }
texte=$(pdftotext -layout "$pdf" -)
for attendu in 'OBJECTIF RETRAITE' 'Réf. : VLR-2026-001' 'Capital cible' 'A4 Paysage · Page 1 sur 1'; do
  [[ $texte == *"$attendu"* ]] || { echo "ÉCHEC : « $attendu » absent du PDF imprimé"; echo "$texte" | head -40; exit 1; }
done
# La page de l'interface (en-tête, navigation) n'est pas ce qui a été imprimé.
[[ $texte != *'Navigation'* && $texte != *'Tableau de bord'* ]] || { echo "ÉCHEC : la page de l'interface a été imprimée"; exit 1; }
taille=$(pdfinfo "$pdf" | grep -E '^Page size' | tr -s ' ')
[[ $taille == *'842 x 595 pts'* ]] || { echo "ÉCHEC : page A4 paysage attendue ($taille)"; exit 1; }
echo "OK ($taille)"
