#!/bin/sh
# Documents : taille du morceau de démarrage avec l'API des documents branchée (générateur et polices
# à part), premier document dans Chromium sans hôte, puis rendu d'un état de 1 000 lignes contre
# pdfmake brut (TOURS_DOCUMENTS=n pour changer le nombre de tours).
set -e
cd "$(dirname "$0")/../.."
sortie=$(mktemp -d)
trap 'rm -rf "$sortie"' EXIT
SORTIE_BANC_DOCUMENTS="$sortie" npx vite build --config bench/documents/vite.config.ts --logLevel warn
echo "Morceaux JavaScript (octets, gzip) :"
for f in "$sortie"/assets/*.js; do
  printf '  %-34s %9d %9d\n' "$(basename "$f")" "$(wc -c < "$f")" "$(gzip -c "$f" | wc -c)"
done
# Données TrueType en base64 ou moteur du générateur dans le morceau de démarrage : refus.
if grep -qE 'AAEAAAA|createPdfKitDocument' "$sortie"/assets/cablage-*.js; then
  echo "ERREUR : le générateur ou les polices sont dans le morceau de démarrage" >&2; exit 1
fi
node bench/documents/premier-document.mjs "$sortie"
npx vitest run --config bench/documents/vitest.config.ts --silent=false --reporter=default "$@"
