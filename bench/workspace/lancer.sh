#!/bin/sh
# Construit la page du banc puis mesure l'espace de travail à 5 000 fiches dans Chromium.
set -e
cd "$(dirname "$0")/../.."
npx vite build --config bench/workspace/vite.config.ts
exec node bench/workspace/mesurer.mjs "$@"
