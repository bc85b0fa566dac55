#!/bin/sh
# Compile le noyau PBKDF2 (C autonome) en WebAssembly et l'embarque en base64
# dans un module TypeScript généré, chargé sans fetch par Vite et Vitest.
set -eu

ICI=$(cd "$(dirname "$0")" && pwd)
SOURCE="$ICI/noyau-pbkdf2.c"
SORTIE="$ICI/noyau-pbkdf2.genere.ts"

echec() {
  echo "ERREUR (noyau PBKDF2 wasm) : $1" >&2
  echo "Installez les outils avec : sudo apt-get install clang lld   (ou lancez : make)" >&2
  exit 1
}

CLANG=${CLANG:-}
if [ -z "$CLANG" ]; then
  for c in clang clang-14; do
    if command -v "$c" >/dev/null 2>&1; then CLANG=$(command -v "$c"); break; fi
  done
fi
[ -n "$CLANG" ] && command -v "$CLANG" >/dev/null 2>&1 || echec "clang est introuvable."

WASM_LD=${WASM_LD:-}
if [ -z "$WASM_LD" ]; then
  for l in wasm-ld wasm-ld-14 /usr/lib/llvm-14/bin/wasm-ld; do
    if command -v "$l" >/dev/null 2>&1; then WASM_LD=$(command -v "$l"); break; fi
  done
fi
[ -n "$WASM_LD" ] && command -v "$WASM_LD" >/dev/null 2>&1 || echec "l'éditeur de liens wasm-ld (paquet lld) est introuvable."

TEMP=$(mktemp -d)
trap 'rm -rf "$TEMP"' EXIT INT TERM

compiler() { # $1 : fichier de sortie, puis options propres à la variante
  sortie_wasm=$1
  shift
  "$CLANG" --target=wasm32 -nostdlib -ffreestanding -fno-builtin -O3 "$@" \
    -fuse-ld="$(command -v "$WASM_LD")" \
    -Wl,--no-entry -Wl,--export=__heap_base -Wl,--strip-all \
    -o "$sortie_wasm" "$SOURCE" || echec "la compilation de $SOURCE ($*) a échoué."
}
compiler "$TEMP/simd.wasm" -msimd128 -DNOYAU_SIMD
compiler "$TEMP/scalaire.wasm"

# Module TS réécrit seulement s'il change (évite de relancer Vite pour rien).
node - "$TEMP/simd.wasm" "$TEMP/scalaire.wasm" "$TEMP/module.ts" <<'JS' || echec "l'écriture du module généré a échoué."
const { readFileSync, writeFileSync } = require('node:fs');
const [simd, scalaire, sortie] = process.argv.slice(2);
const constante = (nom, fichier, description) => {
  const octets = readFileSync(fichier);
  if (!WebAssembly.validate(octets)) throw new Error(`module wasm invalide : ${fichier}`);
  return `// ${description} (${octets.length} octets).\nexport const ${nom} =\n  '${octets.toString('base64')}';\n`;
};
writeFileSync(sortie,
  '// Fichier généré par interface/securite/wasm/construire.sh — ne pas modifier.\n' +
  '// Noyau PBKDF2-HMAC-SHA-256 en WebAssembly, encodé en base64.\n\n' +
  constante('NOYAU_PBKDF2_SIMD_BASE64', simd, 'Variante SIMD (simd128)') + '\n' +
  constante('NOYAU_PBKDF2_SCALAIRE_BASE64', scalaire, 'Variante scalaire, pour les navigateurs sans SIMD'));
JS

if [ -f "$SORTIE" ] && cmp -s "$TEMP/module.ts" "$SORTIE"; then
  echo "Noyau PBKDF2 wasm : à jour ($SORTIE)."
else
  cp "$TEMP/module.ts" "$SORTIE"
  echo "Noyau PBKDF2 wasm : généré ($SORTIE)."
fi
