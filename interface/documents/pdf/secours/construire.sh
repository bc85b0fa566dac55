#!/bin/sh
# Police de secours du PDF : sous-ensemble de DejaVu Sans (régulière et grasse) pour les lettres que
# Roboto ne dessine pas (ɔ ɛ ƙ ɗ ɓ ƴ, lettres à point souscrit, accents combinants, ₵…), embarqué
# en base64 dans un module TypeScript généré, chargé avec le générateur PDF.
# Paquets : fonts-dejavu-core (la police) et python3-fonttools (le découpage).
set -eu

ICI=$(cd "$(dirname "$0")" && pwd)
SORTIE="$ICI/police-secours.genere.ts"
DEJAVU=${DEJAVU:-/usr/share/fonts/truetype/dejavu}
PYTHON=${PYTHON:-/usr/bin/python3}
# Latin étendu A et B, API, modificateurs, accents combinants, latin étendu additionnel, monnaies.
PLAGES='U+0100-024F,U+0250-02FF,U+0300-036F,U+1E00-1EFF,U+20A0-20CF'

[ -f "$DEJAVU/DejaVuSans.ttf" ] || { echo "ERREUR : DejaVu Sans absente (sudo apt-get install fonts-dejavu-core)" >&2; exit 1; }
"$PYTHON" -c 'import fontTools' 2>/dev/null || { echo "ERREUR : fontTools absent (sudo apt-get install python3-fonttools)" >&2; exit 1; }

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
for face in DejaVuSans DejaVuSans-Bold; do
  "$PYTHON" -m fontTools.subset "$DEJAVU/$face.ttf" --unicodes="$PLAGES" --output-file="$TMP/$face.ttf" \
    --layout-features='' --no-hinting --drop-tables+=GSUB,GPOS,GDEF,kern,FFTM 2>/dev/null
done
{
  echo '// Généré par construire.sh : ne pas modifier. Sous-ensemble de DejaVu Sans (licence libre de'
  echo '// Bitstream Vera et domaine public pour les ajouts DejaVu ; voir fonts-dejavu-core).'
  printf 'export const POLICE_SECOURS_NORMALE =\n  %s;\n' "'$(base64 -w0 "$TMP/DejaVuSans.ttf")'"
  printf 'export const POLICE_SECOURS_GRASSE =\n  %s;\n' "'$(base64 -w0 "$TMP/DejaVuSans-Bold.ttf")'"
} > "$SORTIE"
echo "Police de secours écrite : $SORTIE"
