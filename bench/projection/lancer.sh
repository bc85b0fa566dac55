#!/usr/bin/env bash
# Projection retraite : Monte Carlo de 10 000 chemins sur 40 ans mensuels (480 mois), natif
# contre WebAssembly dans Chromium et dans la fenêtre (WebKitGTK, Xvfb) ; premier dessin de la
# carte du tableau de bord avec 5 000 fiches par module (Chromium).
#   TOURS=n FICHES=n bench/projection/lancer.sh
set -euo pipefail
ici=$(cd "$(dirname "$0")" && pwd)
racine=$(cd "$ici/../.." && pwd)
binaire=${NAKORI_BINAIRE:-$racine/build/nakori-velorane}
genere=$racine/interface/projection/wasm/noyau-projection.genere.ts
tours=${TOURS:-9}
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

sh "$racine/interface/projection/wasm/construire.sh" >/dev/null
[ -f "$racine/dist/index.html" ] || (cd "$racine" && npx vite build --logLevel warn)

# 1. natif : mêmes sources et mêmes options que la bibliothèque de l'hôte (RelWithDebInfo)
c++ -std=c++20 -O2 -g -ffp-contract=off -I"$racine/src" -o "$travail/banc" "$ici/bench_natif.cc" \
  "$racine"/src/projection/{projection,monte_carlo,hasard,mathematiques}.cc
natif=$("$travail/banc" "$tours" | cut -d' ' -f1)
echo "natif           : $natif ms (médiane de $tours)"

# 2. Chromium : moteur wasm, puis carte du tableau de bord
sortie=$(cd "$racine" && TOURS=$tours node "$ici/mesurer.mjs" "$genere")
echo "$sortie" | grep -v '^RESULTAT'
chromium=$(echo "$sortie" | sed -n 's/^RESULTAT //p' | node -pe 'JSON.parse(require("fs").readFileSync(0)).wasm')

# 3. fenêtre : le même module wasm exécuté par une sonde dans la vraie fenêtre
fenetre=""
if [ -x "$binaire" ] && command -v xvfb-run >/dev/null; then
  { echo "const B64 = '$(sed -n "s/^  '\\(.*\\)';$/\\1/p" "$genere")';"
    cat <<'JS'
const { instance } = await WebAssembly.instantiate(Uint8Array.from(atob(B64), (c) => c.charCodeAt(0)));
const e = instance.exports;
const durees = [];
for (let t = 0; t <= __TOURS__; t++) {
  const m = new Float64Array(e.memory.buffer);
  [85000000, 21500000, 150000, 0, 0, 480, 0.05, 0.03, 0.12, 20, 10000, 1 + t].forEach((v, k) => (m[e.nkp_entrees() / 8 + k] = v));
  const debut = performance.now();
  e.nkp_projeter();
  if (t > 0) durees.push(performance.now() - debut);
}
durees.sort((a, b) => a - b);
return { mediane: durees[Math.floor(durees.length / 2)] };
JS
  } | sed "s/__TOURS__/$tours/" > "$travail/sonde.js"
  mkdir -p "$travail/donnees"
  ligne=$(XDG_DATA_HOME=$travail/donnees HOME=$travail/donnees timeout 180 xvfb-run -a "$binaire" --sonde "$travail/sonde.js" 2>/dev/null | grep '^SONDE' || true)
  fenetre=$(echo "${ligne#SONDE }" | node -pe 'try { JSON.parse(require("fs").readFileSync(0)).mediane.toFixed(2) } catch { "" }')
  echo "wasm fenêtre    : ${fenetre:-échec} ms (WebKitGTK, médiane de $tours)"
fi

node -e '
const [n, c, f] = process.argv.slice(1).map(Number);
const r = (x) => (x / n).toFixed(2);
console.log(`rapport wasm/natif : Chromium ${r(c)}×` + (f ? `, fenêtre ${r(f)}×` : "") + "  (objectif ≤ 2× et ≤ 100 ms)");
' "$natif" "$chromium" "${fenetre:-0}"
