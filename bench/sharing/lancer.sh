#!/bin/sh
# Partage en équipe : mesures imprimées.
#   code QR d'un lien de 192 octets, temps par symbole (TOURS_QR=n, SYMBOLES_QR=n pour changer)
set -e
cd "$(dirname "$0")/../.."
npx vitest run --config bench/sharing/qr.vitest.config.ts --silent=false --reporter=default "$@"
