#!/usr/bin/env bash
# Projection retraite : un appel du moteur (Monte Carlo de 10 000 chemins sur 240 mois d'épargne
# puis 300 de retraite), natif et WebAssembly côte à côte, dans Chromium et dans la fenêtre
# (WebKitGTK, Xvfb) ; carte du tableau de bord avec 5 000 fiches par module (Chromium), du clic
# reçu par la page au graphique peint, au retour sur le tableau de bord (premier passage à part).
# Objectifs : wasm ≤ 2× natif et ≤ 100 ms ; carte ≤ 150 ms.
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
resultat=$(echo "$sortie" | sed -n 's/^RESULTAT //p')
chromium=$(echo "$resultat" | node -pe 'JSON.parse(require("fs").readFileSync(0)).wasm')
carte=$(echo "$resultat" | node -pe 'JSON.parse(require("fs").readFileSync(0)).carte')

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
  m.fill(150000, e.nkp_versements() / 8, e.nkp_versements() / 8 + 1440);
  [85000000, 21500000, 650000, 145000, 650000, 240, 300, 0, 0.05, 0.03, 0.12, 10000, 1 + t, 1440].forEach((v, k) => (m[e.nkp_entrees() / 8 + k] = v));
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
const [n, c, f, carte] = process.argv.slice(1).map(Number);
const r = (x) => (x / n).toFixed(2);
const ok = (v, max) => (v <= max ? "tenu" : "DÉPASSÉ");
console.log("");
console.log("                      natif      wasm Chromium" + (f ? "   wasm fenêtre" : ""));
console.log(`10 000 chemins       ${n.toFixed(2).padStart(7)} ms ${c.toFixed(2).padStart(10)} ms` + (f ? ` ${f.toFixed(2).padStart(11)} ms` : ""));
console.log(`rapport wasm/natif              ${r(c).padStart(8)}×` + (f ? ` ${r(f).padStart(12)}×` : "") + `   (objectif ≤ 2× : ${ok(c / n, 2)}, ≤ 100 ms : ${ok(Math.max(c, f || 0), 100)})`);
console.log(`carte du tableau de bord, 5 000 fiches par module : ${carte.toFixed(1)} ms (objectif ≤ 150 ms : ${ok(carte, 150)})`);
' "$natif" "$chromium" "${fenetre:-0}" "$carte"
