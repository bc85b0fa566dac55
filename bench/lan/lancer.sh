#!/usr/bin/env bash
# Banc du serveur Wi-Fi local contre nginx, sur 127.0.0.1 seulement.
#   bench/lan/lancer.sh [DUREE_S]   (10 s par mesure par défaut)
#   REPETITIONS=N (3) : chaque mesure wrk faite N fois, les deux serveurs à tour de rôle ; médianes.
#   MESURES="info fichier instantane mutate" : les mesures wrk à faire (toutes par défaut, aucune si vide).
# Mesures wrk (« Connection: close ») à 16 et 64 connexions : /api/wifi/info, un fichier embarqué de 1 Mio,
# /api/wifi/snapshot (10 000 fiches), POST /api/wifi/mutate ; nginx (2 processus, sans keep-alive) sert les
# mêmes octets. À côté du débit et des centiles, le temps processeur de chaque serveur par requête
# (utilisateur + système, tous fils), moins sensible que le débit à une machine partagée. Les changements sont durables (réponse après l'écriture synchronisée du fichier d'état) et
# tirés toutes les 2 s comme le fait le principal. Puis, pour chacun des deux serveurs, le p99 d'un client
# normal (16 connexions) pendant que 1 000 connexions lentes restent ouvertes ; puis trois vagues
# d'attaques (1 024 connexions hostiles : corps lents, lecteurs lents de l'instantané, lecteurs lents du
# script public) avec le taux de réussite et le p99 d'un téléphone légitime, et la mémoire de chaque
# serveur avant, au plus fort et 10 s après. Puis une rafale de lecteurs lents d'un instantané de 10 Mo
# (16 sessions × 16 connexions qui redemandent pendant que la révision change) contre un second serveur
# et un second nginx : RSS avant, au plus fort, 10 s après, et ce qui reste attribué. Enfin
# maj_snapshot_wifi sur 10 Mio à côté de l'analyse JSON seule.
set -euo pipefail
duree=${1:-10}
repetitions=${REPETITIONS:-3}
mesures=${MESURES-info fichier instantane mutate}
racine=$(cd "$(dirname "$0")/../.." && pwd)
ici="$racine/bench/lan"

if ! command -v wrk >/dev/null || ! command -v nginx >/dev/null; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq wrk nginx >/dev/null
fi
[[ -f "$racine/build/CMakeCache.txt" ]] || cmake -S "$racine" -B "$racine/build" >/dev/null
make -C "$racine/build" -j2 nakori_lan_bench >/dev/null

travail=$(mktemp -d)
chmod 755 "$travail"  # les processus de nginx (utilisateur sans droits) lisent les mêmes octets
pid_nginx=""
nettoyer() {
  [[ -n "$pid_nginx" ]] && kill "$pid_nginx" 2>/dev/null || true
  [[ -n "${pid_nginx_gros:-}" ]] && kill "$pid_nginx_gros" 2>/dev/null || true
  [[ -n "${BANC_PID:-}" ]] && kill "$BANC_PID" 2>/dev/null || true
  [[ -n "${GROS_PID:-}" ]] && kill "$GROS_PID" 2>/dev/null || true
  rm -rf "$travail"
}
trap nettoyer EXIT

coproc BANC { "$racine/build/nakori_lan_bench" servir "$travail" 2>"$travail/servir.txt"; }
read -r port jeton jeton_lecteur pid_banc <&"${BANC[0]}"
chmod -R a+rX "$travail"
echo memoire >&"${BANC[1]}"
read -r rss_demarrage _ _ <&"${BANC[0]}"

port_nginx=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
mkdir -p "$travail/nginx/logs"
cat > "$travail/nginx.conf" <<CONF
worker_processes 2;
daemon off;
pid $travail/nginx/nginx.pid;
error_log $travail/nginx/logs/error.log;
events { worker_connections 4096; }
http {
  access_log off;
  keepalive_timeout 0;
  sendfile on;
  client_body_temp_path $travail/nginx/corps;
  server {
    listen 127.0.0.1:$port_nginx;
    location = /api/wifi/info { default_type "application/json; charset=utf-8"; alias $travail/info.json; }
    location = /api/wifi/snapshot { default_type "application/json; charset=utf-8"; alias $travail/snapshot.json; }
    location = /medias/gros.bin { default_type application/octet-stream; alias $travail/gros.bin; }
    location = /assets/paquet.js { default_type "application/javascript; charset=utf-8"; alias $travail/assets/paquet.js; }
    # Le corps d'une connexion est lu en entier avant la réponse, comme sur le serveur mesuré.
    location = /api/wifi/login { proxy_pass http://127.0.0.1:$port_nginx/api/wifi/info; }
    location = /api/wifi/mutate { default_type "application/json; charset=utf-8"; return 200 '$(cat "$travail/mutate.json")'; }
  }
}
CONF
nginx -c "$travail/nginx.conf" -p "$travail/nginx" &
pid_nginx=$!
sleep 0.5

# Temps processeur (utilisateur + système, en tops d'horloge) des processus donnés et de leurs fils.
tops() {
  local total=0 p f v
  for p in "$@"; do
    for f in /proc/"$p"/task/*/stat; do
      v=$(awk '{ print $14 + $15 }' "$f" 2>/dev/null || true)
      total=$((total + ${v:-0}))
    done
  done
  echo "$total"
}
hz=$(getconf CLK_TCK)

# wrk → "req/s p50 p99 erreurs ms_processeur_par_requête" ; les pid suivants sont ceux du serveur mesuré.
mesurer() {
  local url=$1 connexions=$2 script=${3:-}
  shift 3 || shift $#
  local sortie avant
  avant=$(tops "$@")
  if [[ -n "$script" ]]; then
    sortie=$(JETON=$jeton wrk -t2 -c"$connexions" -d"${duree}s" --latency -s "$script" "$url")
  else
    sortie=$(wrk -t2 -c"$connexions" -d"${duree}s" --latency -H "Connection: close" -H "Authorization: Bearer $jeton" "$url")
  fi
  awk -v tops=$(($(tops "$@") - avant)) -v hz="$hz" '
    function ms(v) { if (v ~ /us$/) return v / 1000; if (v ~ /ms$/) return v + 0; if (v ~ /m$/) return v * 60000; return v * 1000 }
    /requests in/ { n = $1 }
    /Requests\/sec/ { rps = $2 }
    /^ +50%/ { p50 = ms($2) }
    /^ +99%/ { p99 = ms($2) }
    /Socket errors/ { gsub(",", ""); err += $4 + $6 + $8 + $10 }
    /Non-2xx/ { err += $5 }
    END { printf "%s %.2f %.2f %d %.3f\n", rps, p50, p99, err, (n > 0 ? tops * 1000 / hz / n : 0) }' <<<"$sortie"
}

# Médiane de chaque colonne de lignes « a b c … » lues sur l'entrée.
medianes() {
  python3 -c '
import statistics, sys
lignes = [l.split() for l in sys.stdin if l.strip()]
print(" ".join("%g" % statistics.median(float(l[i]) for l in lignes) for i in range(len(lignes[0]))))'
}
charge() { cut -d" " -f1-3 /proc/loadavg; }

pids_nginx_wrk="$pid_nginx $(pgrep -d ' ' -P "$pid_nginx" || true)"
echo "médianes de $repetitions mesures de ${duree} s par serveur, à tour de rôle (p50, p99 en ms ; cpu : ms de processeur"
echo "du serveur par requête) ; charge de la machine (1, 5, 15 min) avant : $(charge), après chaque ligne : à droite"
printf "%-26s %5s | %9s %8s %8s %5s %6s | %9s %8s %8s %5s %6s | %6s %6s | %s\n" \
  "mesure" "conn" "nakori r/s" "p50" "p99" "err" "cpu" "nginx r/s" "p50" "p99" "err" "cpu" "ratio" "p99 ≤" "charge après"
for cas in "info:info:/api/wifi/info:" "fichier:fichier 1 Mio:/medias/gros.bin:" \
           "instantane:instantané 10 000 fiches:/api/wifi/snapshot:" "mutate:mutate:/api/wifi/mutate:$ici/mutate.lua"; do
  IFS=: read -r cle nom chemin script <<<"$cas"
  [[ " $mesures " == *" $cle "* ]] || continue
  for c in 16 64; do
    : >"$travail/m_banc" && : >"$travail/m_nginx"
    for ((i = 0; i < repetitions; i++)); do
      mesurer "http://127.0.0.1:$port$chemin" "$c" "$script" "$pid_banc" >>"$travail/m_banc"
      mesurer "http://127.0.0.1:$port_nginx$chemin" "$c" "$script" $pids_nginx_wrk >>"$travail/m_nginx"
    done
    read -r r1 a1 b1 e1 u1 < <(medianes <"$travail/m_banc")
    read -r r2 a2 b2 e2 u2 < <(medianes <"$travail/m_nginx")
    ratio=$(awk -v a="$r1" -v b="$r2" 'BEGIN { printf (b > 0 ? "%.2f" : "-"), a / b }')
    tient=$(awk -v a="$b1" -v b="$b2" 'BEGIN { print (a <= b ? "oui" : "non") }')
    printf "%-26s %5s | %9.1f %8s %8s %5s %6s | %9.1f %8s %8s %5s %6s | %6s %6s | %s\n" "$nom" "$c" "$r1" "$a1" "$b1" "$e1" "$u1" \
      "$r2" "$a2" "$b2" "$e2" "$u2" "$ratio" "$tient" "$(charge)"
  done
done

# Client normal pendant 1 000 connexions lentes (sources 127.0.0.2 et suivantes, 16 par adresse).
echo
printf "%-26s %5s | %10s %9s %9s %6s | %10s %9s %9s %6s\n" \
  "1 000 connexions lentes" "conn" "nakori r/s" "p50 ms" "p99 ms" "err" "nginx r/s" "p50 ms" "p99 ms" "err"
lents() {
  "$racine/build/nakori_lan_bench" lents "$1" 1000 $((duree + 3)) 2>>"$travail/lents.txt" &
  local pid=$!
  sleep 2
  mesurer "http://127.0.0.1:$1/api/wifi/info" 16
  wait "$pid"
}
read -r r1 a1 b1 e1 _ < <(lents "$port")
read -r r2 a2 b2 e2 _ < <(lents "$port_nginx")
printf "%-26s %5s | %10s %9s %9s %6s | %10s %9s %9s %6s\n" "info" 16 "$r1" "$a1" "$b1" "$e1" "$r2" "$a2" "$b2" "$e2"
sed 's/^/  /' "$travail/lents.txt"

# Attaques : trois vagues contre chaque serveur, un téléphone légitime mesuré pendant chacune.
rss_de() {  # pid… → Kio
  local total=0 p v
  for p in "$@"; do
    v=$(awk '/^VmRSS/ { print $2 }' "/proc/$p/status" 2>/dev/null || true)
    total=$((total + ${v:-0}))
  done
  echo "$total"
}
# Plus haute mémoire des processus, relevée toutes les 0,25 s jusqu'à ce que « $1.fin » existe.
echantillonner() {
  local fichier=$1 max=0 v
  shift
  while [[ ! -e "$fichier.fin" ]]; do
    v=$(rss_de "$@")
    ((v > max)) && max=$v && echo "$max" >"$fichier"
    sleep 0.25
  done
}
memoire_banc() {
  echo memoire >&"${BANC[1]}"
  read -r rss usage libre <&"${BANC[0]}"
  echo "$rss $usage $libre"
}
vagues() {  # port fichier pid… → une ligne par attaque : « genre succès p50 p99 requêtes »
  local port_cible=$1 fichier=$2 genre
  shift 2
  echantillonner "$fichier" "$@" &
  local pid_ech=$!
  for genre in aucune corps instantane script; do
    echo "$genre $("$racine/build/nakori_lan_bench" attaque "$genre" "$port_cible" "$duree" "$jeton" "$jeton_lecteur" \
      2>>"$travail/attaques.txt")"
  done
  touch "$fichier.fin"
  wait "$pid_ech"
}
pids_nginx=$(pgrep -d ' ' -P "$pid_nginx" || true)
read -r avant_n usage_avant _ < <(memoire_banc)
vagues "$port" "$travail/pic_banc" "$pid_banc" >"$travail/vagues_banc.txt"
sleep 10
read -r apres_n usage_apres _ < <(memoire_banc)
avant_x=$(rss_de $pid_nginx $pids_nginx)
vagues "$port_nginx" "$travail/pic_nginx" $pid_nginx $pids_nginx >"$travail/vagues_nginx.txt"
sleep 10
apres_x=$(rss_de $pid_nginx $pids_nginx)

echo
printf "%-26s | %9s %9s %9s %6s | %9s %9s %9s %6s\n" "téléphone pendant l'attaque" "nakori %" "p50 ms" "p99 ms" "req" \
  "nginx %" "p50 ms" "p99 ms" "req"
paste -d' ' "$travail/vagues_banc.txt" "$travail/vagues_nginx.txt" | while read -r g s1 a1 b1 n1 _ s2 a2 b2 n2; do
  case $g in
    aucune) nom="sans attaque" ;;
    corps) nom="corps lents" ;;
    instantane) nom="lecteurs lents instantané" ;;
    script) nom="lecteurs lents script" ;;
  esac
  printf "%-26s | %9s %9s %9s %6s | %9s %9s %9s %6s\n" "$nom" "$s1" "$a1" "$b1" "$n1" "$s2" "$a2" "$b2" "$n2"
done
sed 's/^/  /' "$travail/attaques.txt"
mio() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
printf "%-26s | %9s %9s %9s | %9s %9s %9s\n" "mémoire (Mio)" "avant" "pic" "10 s après" "avant" "pic" "10 s après"
printf "%-26s | %9s %9s %9s | %9s %9s %9s\n" "RSS" "$(mio "$avant_n")" "$(mio "$(cat "$travail/pic_banc")")" \
  "$(mio "$apres_n")" "$(mio "$avant_x")" "$(mio "$(cat "$travail/pic_nginx")")" "$(mio "$apres_x")"
# Ce que le serveur tient vraiment (le reste du RSS : code, piles, pages que l'allocateur n'a pas rendues).
printf "%-26s | %9s %9s %9s |\n" "dont alloué par le serveur" "$(mio "$usage_avant")" "" "$(mio "$usage_apres")"
echo "  (RSS du serveur à son démarrage, avant les mesures sans attaque : $(mio "$rss_demarrage") Mio)"

exec {BANC[1]}>&-
wait "$BANC_PID" 2>/dev/null || true
sleep 0.5
echo "mutate durable : $(cat "$travail/servir.txt")"

# Rafale de lecteurs lents d'un instantané de 10 Mo pendant que la révision change, contre un second
# serveur et un second nginx qui sert les mêmes octets (un changement n'y change rien).
gros="$travail/gros"
mkdir -p "$gros/nginx/logs"
coproc GROS { "$racine/build/nakori_lan_bench" servir "$gros" 11000 24 2>"$gros/servir.txt"; }
read -r port_gros jeton_gros _ pid_gros <&"${GROS[0]}"
chmod -R a+rX "$gros"
memoire_gros() {
  echo memoire >&"${GROS[1]}"
  read -r rss usage libre miroirs miroirs_pic <&"${GROS[0]}"
  echo "$rss $usage $libre $miroirs $miroirs_pic"
}
port_nginx_gros=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
cat > "$gros/nginx.conf" <<CONF
worker_processes 2;
daemon off;
pid $gros/nginx/nginx.pid;
error_log $gros/nginx/logs/error.log;
events { worker_connections 4096; }
http {
  access_log off;
  keepalive_timeout 0;
  sendfile on;
  client_body_temp_path $gros/nginx/corps;
  server {
    listen 127.0.0.1:$port_nginx_gros;
    location = /api/wifi/snapshot { default_type "application/json; charset=utf-8"; alias $gros/snapshot.json; }
    location = /api/wifi/mutate { default_type "application/json; charset=utf-8"; return 200 '$(cat "$gros/mutate.json")'; }
  }
}
CONF
nginx -c "$gros/nginx.conf" -p "$gros/nginx" &
pid_nginx_gros=$!
sleep 0.5
pids_nginx_gros="$pid_nginx_gros $(pgrep -d ' ' -P "$pid_nginx_gros" || true)"
rafale() {  # port fichier pid… → « lues refusées coupées changements Mio_reçus »
  local port_cible=$1 fichier=$2
  shift 2
  echantillonner "$fichier" "$@" &
  local pid_ech=$!
  "$racine/build/nakori_lan_bench" lecteurs "$port_cible" $((2 * duree)) "$gros/jetons.txt" "$jeton_gros"
  touch "$fichier.fin"
  wait "$pid_ech"
}
read -r g_avant g_usage_avant g_libre_avant _ _ < <(memoire_gros)
read -r g_lues g_refus g_coupees g_chgt g_mio < <(rafale "$port_gros" "$gros/pic_banc" "$pid_gros")
read -r _ _ _ _ g_miroirs_pic < <(memoire_gros)
sleep 10
read -r g_apres g_usage_apres g_libre_apres g_miroirs_apres _ < <(memoire_gros)
x_avant=$(rss_de $pids_nginx_gros)
read -r x_lues x_refus x_coupees x_chgt x_mio < <(rafale "$port_nginx_gros" "$gros/pic_nginx" $pids_nginx_gros)
sleep 10
x_apres=$(rss_de $pids_nginx_gros)
kill "$pid_nginx_gros" 2>/dev/null || true

echo
echo "rafale : 16 sessions × 16 lecteurs lents (1 Mio/s) d'un instantané de $(mio $(($(stat -c %s "$gros/snapshot.json") / 1024))) Mio, $((2 * duree)) s, un changement toutes les 200 ms"
printf "%-26s | %9s %9s %9s %9s %6s | %9s %9s %9s %9s %6s\n" "" "lues" "refusées" "coupées" "changem." "Mio" \
  "lues" "refusées" "coupées" "changem." "Mio"
printf "%-26s | %9s %9s %9s %9s %6s | %9s %9s %9s %9s %6s\n" "réponses (nakori | nginx)" "$g_lues" "$g_refus" "$g_coupees" \
  "$g_chgt" "$g_mio" "$x_lues" "$x_refus" "$x_coupees" "$x_chgt" "$x_mio"
printf "%-26s | %9s %9s %9s | %9s %9s %9s\n" "mémoire (Mio)" "avant" "pic" "10 s après" "avant" "pic" "10 s après"
printf "%-26s | %9s %9s %9s | %9s %9s %9s\n" "RSS" "$(mio "$g_avant")" "$(mio "$(cat "$gros/pic_banc")")" "$(mio "$g_apres")" \
  "$(mio "$x_avant")" "$(mio "$(cat "$gros/pic_nginx")")" "$(mio "$x_apres")"
# Attribution : ce que l'allocateur a donné (tables, texte de la révision en cours, structures), ce
# qu'il garde libre (pas forcément résident), et les miroirs d'envoi (fichiers sans nom, hors RSS).
printf "%-26s | %9s %9s %9s |\n" "dont alloué" "$(mio "$g_usage_avant")" "" "$(mio "$g_usage_apres")"
printf "%-26s | %9s %9s %9s |\n" "libre gardé (allocateur)" "$(mio "$g_libre_avant")" "" "$(mio "$g_libre_apres")"
printf "%-26s | %9s %9s %9s |\n" "miroirs (hors RSS)" "" "$(mio "$g_miroirs_pic")" "$(mio "$g_miroirs_apres")"
exec {GROS[1]}>&-
wait "$GROS_PID" 2>/dev/null || true

echo
"$racine/build/nakori_lan_bench" appliquer
