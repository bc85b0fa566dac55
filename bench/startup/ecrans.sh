#!/usr/bin/env bash
# Écrans peints dans la vraie fenêtre (Xvfb), profil vide et profil de 25 000 fiches (5 000 par
# module, importées par l'interface) : premier écran depuis l'exécution, tableau de bord après la
# connexion, liste du module 1 ouverte ; PSS maximale de tous les processus ; le plancher (fenêtre
# WebKitGTK minimale montrant une ligne de texte, message après sa première image) est mesuré dans le
# même passage. Puis une session de consultation des cinq modules sur le gros profil : PSS maximale,
# et PSS après 70 s de repos, le temps de deux relevés de la mémoire par WebKit (SESSIONS=n passages,
# 3 par défaut ; 0 pour l'omettre).
#   bench/startup/ecrans.sh [LANCEMENTS=5]
set -euo pipefail
ici=$(cd "$(dirname "$0")" && pwd)
racine=$(cd "$ici/../.." && pwd)
binaire=${NAKORI_BINAIRE:-$racine/build/nakori-velorane}
runs=${1:-5}
travail=$(mktemp -d)
trap 'rm -rf "$travail"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT
gcc -O2 -o "$travail/minimale" "$ici/fenetre_minimale.c" $(pkg-config --cflags --libs webkit2gtk-4.1 gtk+-3.0)
export DISPLAY=:98
Xvfb :98 -screen 0 1280x1024x24 >/dev/null 2>&1 & xvfb=$!
sleep 1

# sondes précédées des outils communs des sondes de l'hôte
outils=$racine/tests/hote/outils-sonde.js
cat "$outils" "$ici/sonde_ecrans.js" > "$travail/ecrans.js"
sed 's/__REPOS__/70000/' "$ici/sonde_session.js" | cat "$outils" - > "$travail/session.js"

descendants() { local p; for p in $(pgrep -P "$1" || true); do echo "$p"; descendants "$p"; done; }
pss_total() { local t=0 p; for p in "$1" $(descendants "$1"); do t=$((t + $(awk '/^Pss:/ {print $2}' "/proc/$p/smaps_rollup" 2>/dev/null || echo 0))); done; echo $t; }
mediane() { sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }

# Profils : le propriétaire seul, puis 5 000 fiches par module (une fois, recopiés à chaque lancement).
construire() {  # $1 : dossier ; $2 : fiches par module
  mkdir -p "$1"
  sed "s/__FICHES__/$2/" "$ici/sonde_profil.js" | cat "$outils" - > "$travail/profil.js"
  XDG_DATA_HOME=$1 HOME=$1 timeout 1200 "$binaire" --sonde "$travail/profil.js" 2>/dev/null | grep '^SONDE' || { echo "profil $2 : échec" >&2; exit 1; }
  # mesuré tel que l'import le laisse : le programme reverse le journal d'écriture de la base en quittant
  echo "  base : $(find "$1" -name 'IndexedDB.sqlite3*' -printf '%f %s octets  ' )"
}
echo "construction des profils (la grosse base passe par l'import CSV de l'interface)…"
construire "$travail/vide" 0
construire "$travail/gros" "${FICHES:-5000}"

# $1 : profil ; affiche « premier_ms tdb_ms liste_ms pss_ko »
mesurer_nakori() {
  local d=$travail/essai debut pid sortie max=0 p
  rm -rf "$d"; cp -a "$1" "$d"
  debut=$(date +%s%3N)
  XDG_DATA_HOME=$d HOME=$d "$binaire" --sonde "$travail/ecrans.js" >"$travail/sortie" 2>/dev/null & pid=$!
  while kill -0 "$pid" 2>/dev/null; do p=$(pss_total "$pid"); ((p > max)) && max=$p; sleep 0.2; done
  sortie=$(grep '^SONDE' "$travail/sortie" | sed 's/^SONDE //')
  node -e 'const r=JSON.parse(process.argv[1]);const d=+process.argv[2];if(!r.tdb)throw new Error(JSON.stringify(r));console.log(r.premier-d, r.tdb-r.connexion, r.liste?r.liste-r.ouverture:0, process.argv[3], r.etapes.navigation-d, r.etapes.script-d, r.etapes.comptes-d)' "$sortie" "$debut" "$max"
}
# session sur le gros profil ; affiche « pss_max_ko pss_fin_ko »
# (fin : relevé de 2 s avant la sortie, au repos, quand les processus sont encore tous là)
mesurer_session() {
  local d=$travail/essai pid max=0 p releves=()
  rm -rf "$d"; cp -a "$travail/gros" "$d"
  XDG_DATA_HOME=$d HOME=$d "$binaire" --sonde "$travail/session.js" >"$travail/sortie" 2>/dev/null & pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    p=$(pss_total "$pid"); ((p > max)) && max=$p
    releves+=("$p"); sleep 0.5
  done
  grep -q '^SONDE {"fini":true}' "$travail/sortie" || { echo "session : $(grep '^SONDE' "$travail/sortie")" >&2; exit 1; }
  echo "$max ${releves[-5]}"
}
mesurer_plancher() {
  local d=$travail/plancher debut pid ligne max=0 p
  rm -rf "$d"; mkdir -p "$d"
  debut=$(date +%s%3N)
  BANC_PEINT=1 BENCH_DONNEES=$d "$travail/minimale" 2>"$travail/err" & pid=$!
  for _ in $(seq 1 300); do ligne=$(grep -m1 '^nakori:premier-message-pont' "$travail/err" || true); [ -n "$ligne" ] && break; sleep 0.02; done
  for _ in $(seq 1 10); do p=$(pss_total "$pid"); ((p > max)) && max=$p; sleep 0.2; done
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$(( ${ligne##* } - debut )) $max"
}

: > "$travail/plancher.txt"; : > "$travail/vide.txt"; : > "$travail/gros.txt"
for _ in $(seq 1 "$runs"); do  # alternés dans le même passage
  mesurer_plancher >> "$travail/plancher.txt"
  mesurer_nakori "$travail/vide" >> "$travail/vide.txt"
  mesurer_nakori "$travail/gros" >> "$travail/gros.txt"
done
col() { cut -d' ' -f"$1" "$2" | mediane; }
plancher=$(col 1 "$travail/plancher.txt"); pss_plancher=$(col 2 "$travail/plancher.txt")
printf '%-28s %10s %10s\n' "médianes de $runs lancements" vide "25 000"
printf '%-28s %10s\n' "plancher (première image)" "$plancher ms"
for f in vide gros; do eval "p_$f=$(col 1 "$travail/$f.txt") t_$f=$(col 2 "$travail/$f.txt") l_$f=$(col 3 "$travail/$f.txt") m_$f=$(col 4 "$travail/$f.txt")"; done
awk -v pl="$plancher" -v pv="$p_vide" -v pg="$p_gros" 'BEGIN {printf "%-28s %7d ms %7d ms   (%.2f× / %.2f× le plancher ; cible ≤ 1,3×)\n", "premier écran peint", pv, pg, pv/pl, pg/pl}'
awk -v pl="$plancher" -v tv="$t_vide" -v tg="$t_gros" 'BEGIN {printf "%-28s %7d ms %7d ms   (%.2f× / %.2f× le plancher ; cible ≤ 1,5×)\n", "tableau de bord (connexion)", tv, tg, tv/pl, tg/pl}'
awk -v lv="$l_vide" -v lg="$l_gros" 'BEGIN {printf "%-28s %7d ms %7d ms   (cible ≤ 400 ms avec 5 000 fiches)\n", "liste du module 1 ouverte", lv, lg}'
for f in vide gros; do
  printf '%-28s %s\n' "étapes ($f)" "page chargée $(col 5 "$travail/$f.txt") ms, script $(col 6 "$travail/$f.txt") ms, comptes lus $(col 7 "$travail/$f.txt") ms depuis l'exécution"
done
awk -v pp="$pss_plancher" -v mv="$m_vide" -v mg="$m_gros" 'BEGIN {printf "%-28s %6.0f Mio %6.0f Mio   (plancher %.0f Mio ; %.2f× / %.2f× ; cible ≤ 1,3×)\n", "PSS maximale", mv/1024, mg/1024, pp/1024, mv/pp, mg/pp}'

sessions=${SESSIONS:-3}
((sessions > 0)) || exit 0
: > "$travail/session.txt"
for _ in $(seq 1 "$sessions"); do mesurer_session >> "$travail/session.txt"; done
awk -v pp="$pss_plancher" -v mx="$(col 1 "$travail/session.txt")" -v fn="$(col 2 "$travail/session.txt")" 'BEGIN {printf "%-28s %6.0f Mio au plus, %.0f Mio après 70 s de repos   (%.2f× / %.2f× le plancher ; médianes de '"$sessions"')\n", "session des cinq modules", mx/1024, fn/1024, mx/pp, fn/pp}'
