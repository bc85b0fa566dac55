#!/usr/bin/env bash
# Démarrage : délai entre l'exécution et le premier message du pont (médiane de N lancements),
# et mémoire proportionnelle (PSS) du processus d'interface et des processus web et réseau de WebKit,
# pour NAKORI Velorane et pour une fenêtre WebKitGTK minimale, selon la politique d'accélération.
set -euo pipefail
ici=$(cd "$(dirname "$0")" && pwd)
racine=$(cd "$ici/../.." && pwd)
binaire=${NAKORI_BINAIRE:-$racine/build/nakori-velorane}
runs=${RUNS:-10}
travail=$(mktemp -d)
trap 'rm -rf "$travail"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT

gcc -O2 -o "$travail/minimale" "$ici/fenetre_minimale.c" $(pkg-config --cflags --libs webkit2gtk-4.1 gtk+-3.0)

# Un seul serveur X pour toutes les mesures.
export DISPLAY=:97
Xvfb :97 -screen 0 1280x1024x24 >/dev/null 2>&1 & xvfb=$!
sleep 1

descendants() { local p; for p in $(pgrep -P "$1" || true); do echo "$p"; descendants "$p"; done; }
pss_ko() { awk '/^Pss:/ {print $2}' "/proc/$1/smaps_rollup" 2>/dev/null || echo 0; }

# $1 : programme ; affiche « délai_ms pss_ui_ko pss_web_ko pss_reseau_ko »
mesurer() {
  local prog=$1 donnees erreurs debut pid ligne t
  donnees=$(mktemp -d -p "$travail"); erreurs="$donnees/stderr"
  debut=$(date +%s%3N)
  XDG_DATA_HOME=$donnees HOME=$donnees BENCH_DONNEES=$donnees NAKORI_MESURE_DEMARRAGE=1 "$prog" 2>"$erreurs" & pid=$!
  for _ in $(seq 1 300); do
    ligne=$(grep -m1 '^nakori:premier-message-pont' "$erreurs" 2>/dev/null || true)
    [ -n "$ligne" ] && break; sleep 0.02
  done
  [ -n "$ligne" ] || { kill "$pid"; echo "aucun message du pont" >&2; return 1; }
  t=$(( ${ligne##* } - debut ))
  sleep 1.5  # l'interface finit de s'afficher
  local ui web=0 net=0 d cmd
  ui=$(pss_ko "$pid")
  for d in $(descendants "$pid"); do
    cmd=$(tr '\0' ' ' < "/proc/$d/cmdline" 2>/dev/null || true)
    case $cmd in *WebKitWebProcess*) web=$((web + $(pss_ko "$d")));; *WebKitNetworkProcess*) net=$((net + $(pss_ko "$d")));; esac
  done
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$t $ui $web $net"
}

mediane() { sort -n | awk '{v[NR]=$1} END {print (NR%2 ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2)}'; }

printf '%-22s %-10s %10s %10s %10s %10s %10s\n' programme politique "t_med_ms" "ui_Mio" "web_Mio" "reseau_Mio" "total_Mio"
for politique in jamais demande toujours; do
  for nom in minimale nakori; do
    prog=$travail/minimale; [ $nom = nakori ] && prog=$binaire
    : > "$travail/res"
    for _ in $(seq 1 "$runs"); do NAKORI_ACCELERATION=$politique mesurer "$prog" >> "$travail/res"; done
    t=$(cut -d' ' -f1 "$travail/res" | mediane)
    ui=$(cut -d' ' -f2 "$travail/res" | mediane); web=$(cut -d' ' -f3 "$travail/res" | mediane); net=$(cut -d' ' -f4 "$travail/res" | mediane)
    awk -v n=$nom -v p=$politique -v t=$t -v u=$ui -v w=$web -v r=$net \
      'BEGIN {printf "%-22s %-10s %10d %10.1f %10.1f %10.1f %10.1f\n", n, p, t, u/1024, w/1024, r/1024, (u+w+r)/1024}'
  done
done
echo "taille du binaire : $(stat -c %s "$binaire") octets"
