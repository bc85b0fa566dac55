#!/bin/sh
# Mesures du moteur (stockage, journal, PBKDF2) : affiche les chiffres.
set -e
cd "$(dirname "$0")/../.."
sh interface/securite/wasm/construire.sh >/dev/null
exec npx vitest run --config bench/engine/vitest.config.ts --silent=false --reporter=default "$@"
