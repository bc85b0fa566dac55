#!/bin/sh
# Mesure PBKDF2 : Web Crypto, repli wasm (SIMD et scalaire), @noble/hashes (TOURS_PBKDF2=n pour changer le nombre de tours).
set -e
cd "$(dirname "$0")/../.."
sh interface/securite/wasm/construire.sh >/dev/null
exec npx vitest run --config bench/engine/vitest.config.ts --silent=false --reporter=default bench/engine/pbkdf2.bench-run.ts "$@"
