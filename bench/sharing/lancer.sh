#!/bin/sh
# Partage en équipe : mesures imprimées.
#   code QR d'un lien de 192 octets, temps par symbole (TOURS_QR=n, SYMBOLES_QR=n pour changer)
set -e
cd "$(dirname "$0")/../.."
npx vitest run --config bench/sharing/qr.vitest.config.ts --silent=false --reporter=default "$@"
# Coût du partage au repos (10 000 fiches) et délai d'un changement de collaborateur (PARTAGE_S=n)
[ -f dist/index.html ] || npx vite build >/dev/null
[ -x build/nakori-velorane ] || make hote >/dev/null
node bench/sharing/partage.mjs "${PARTAGE_S:-60}" 50
