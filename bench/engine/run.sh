#!/bin/sh
# Lance les mesures du moteur et affiche les chiffres.
cd "$(dirname "$0")/../.." && exec npx vitest run --config bench/engine/vitest.config.ts --silent=false --reporter=default "$@"
