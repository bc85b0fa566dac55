#!/bin/sh
# Compile le moteur de projection C++ (src/projection, sans bibliothèque standard) en
# WebAssembly et l'embarque en base64 dans un module TypeScript généré.
set -eu

ICI=$(cd "$(dirname "$0")" && pwd)
RACINE=$(cd "$ICI/../../.." && pwd)
SRC="$RACINE/src"
SORTIE="$ICI/noyau-projection.genere.ts"

echec() {
  echo "ERREUR (moteur de projection wasm) : $1" >&2
  echo "Installez les outils avec : sudo apt-get install clang lld   (ou lancez : make)" >&2
  exit 1
}

CLANG=${CLANG:-$(command -v clang || command -v clang-14 || true)}
[ -n "$CLANG" ] || echec "clang est introuvable."
WASM_LD=${WASM_LD:-$(command -v wasm-ld || command -v wasm-ld-14 || true)}
[ -n "$WASM_LD" ] || echec "l'éditeur de liens wasm-ld (paquet lld) est introuvable."

TEMP=$(mktemp -d)
trap 'rm -rf "$TEMP"' EXIT INT TERM

"$CLANG" --target=wasm32 -std=c++20 -nostdlib -ffreestanding -fno-exceptions -fno-rtti -O3 \
  -ffp-contract=off -I"$SRC" -fuse-ld="$WASM_LD" \
  -Wl,--no-entry -Wl,--strip-all -Wl,-z,stack-size=262144 -Wl,--initial-memory=20971520 \
  -o "$TEMP/projection.wasm" \
  "$SRC/projection/wasm/noyau_wasm.cc" "$SRC/projection/projection.cc" "$SRC/projection/monte_carlo.cc" \
  "$SRC/projection/hasard.cc" "$SRC/projection/mathematiques.cc" || echec "la compilation a échoué."

node - "$TEMP/projection.wasm" "$TEMP/module.ts" <<'JS' || echec "l'écriture du module généré a échoué."
const { readFileSync, writeFileSync } = require('node:fs');
const [wasm, sortie] = process.argv.slice(2);
const octets = readFileSync(wasm);
if (!WebAssembly.validate(octets)) throw new Error(`module wasm invalide : ${wasm}`);
writeFileSync(sortie,
  '// Fichier généré par interface/projection/wasm/construire.sh — ne pas modifier.\n' +
  `// Moteur de projection retraite (src/projection) en WebAssembly, encodé en base64 (${octets.length} octets).\n\n` +
  `export const NOYAU_PROJECTION_BASE64 =\n  '${octets.toString('base64')}';\n`);
JS

if [ -f "$SORTIE" ] && cmp -s "$TEMP/module.ts" "$SORTIE"; then
  echo "Moteur de projection wasm : à jour ($SORTIE)."
else
  cp "$TEMP/module.ts" "$SORTIE"
  echo "Moteur de projection wasm : généré ($SORTIE)."
fi
