#!/usr/bin/env bash
# Banc du serveur Wi-Fi local contre nginx, sur 127.0.0.1 seulement.
#   bench/lan/lancer.sh [DUREE_S]   (10 s par mesure par défaut)
# Mesures wrk (« Connection: close ») à 16 et 64 connexions : /api/wifi/info, un fichier embarqué de 1 Mio,
# /api/wifi/snapshot (10 000 fiches), POST /api/wifi/mutate ; nginx (2 processus, sans keep-alive) sert les
# mêmes octets. Les changements sont durables (réponse après l'écriture synchronisée du fichier d'état) et
# tirés toutes les 2 s comme le fait le principal. Puis, pour chacun des deux serveurs, le p99 d'un client
# normal (16 connexions) pendant que 1 000 connexions lentes restent ouvertes ; puis trois vagues
# d'attaques (1 024 connexions hostiles : corps lents, lecteurs lents de l'instantané, lecteurs lents du
# script public) avec le taux de réussite et le p99 d'un téléphone légitime, et la mémoire de chaque
# serveur avant, au plus fort et 10 s après. Enfin maj_snapshot_wifi sur 10 Mio à côté de l'analyse JSON
# seule.
set -euo pipefail
duree=${1:-10}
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
  [[ -n "${BANC_PID:-}" ]] && kill "$BANC_PID" 2>/dev/null || true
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

# wrk → "req/s p50 p99 erreurs"
mesurer() {
  local url=$1 connexions=$2 script=${3:-}
  local sortie
  if [[ -n "$script" ]]; then
    sortie=$(JETON=$jeton wrk -t2 -c"$connexions" -d"${duree}s" --latency -s "$script" "$url")
  else
    sortie=$(wrk -t2 -c"$connexions" -d"${duree}s" --latency -H "Connection: close" -H "Authorization: Bearer $jeton" "$url")
  fi
  awk '
    /Requests\/sec/ { rps = $2 }
    /^ +50%/ { p50 = $2 }
    /^ +99%/ { p99 = $2 }
    /Socket errors/ { gsub(",", ""); err += $4 + $6 + $8 + $10 }
    /Non-2xx/ { err += $5 }
    END { printf "%s %s %s %d\n", rps, p50, p99, err }' <<<"$sortie"
}

printf "%-26s %5s | %10s %9s %9s %6s | %10s %9s %9s %6s | %6s\n" \
  "mesure" "conn" "nakori r/s" "p50" "p99" "err" "nginx r/s" "p50" "p99" "err" "ratio"
for cas in "info:/api/wifi/info:" "fichier 1 Mio:/medias/gros.bin:" "instantané 10 000 fiches:/api/wifi/snapshot:" \
           "mutate:/api/wifi/mutate:$ici/mutate.lua"; do
  IFS=: read -r nom chemin script <<<"$cas"
  for c in 16 64; do
    read -r r1 a1 b1 e1 < <(mesurer "http://127.0.0.1:$port$chemin" "$c" "$script")
    read -r r2 a2 b2 e2 < <(mesurer "http://127.0.0.1:$port_nginx$chemin" "$c" "$script")
    ratio=$(awk -v a="$r1" -v b="$r2" 'BEGIN { printf (b > 0 ? "%.2f" : "-"), a / b }')
    printf "%-26s %5s | %10s %9s %9s %6s | %10s %9s %9s %6s | %6s\n" "$nom" "$c" "$r1" "$a1" "$b1" "$e1" "$r2" "$a2" "$b2" "$e2" "$ratio"
  done
done

# Client normal pendant 1 000 connexions lentes (sources 127.0.0.2 et suivantes, 16 par adresse).
echo
printf "%-26s %5s | %10s %9s %9s %6s | %10s %9s %9s %6s\n" \
  "1 000 connexions lentes" "conn" "nakori r/s" "p50" "p99" "err" "nginx r/s" "p50" "p99" "err"
lents() {
  "$racine/build/nakori_lan_bench" lents "$1" 1000 $((duree + 3)) 2>>"$travail/lents.txt" &
  local pid=$!
  sleep 2
  mesurer "http://127.0.0.1:$1/api/wifi/info" 16
  wait "$pid"
}
read -r r1 a1 b1 e1 < <(lents "$port")
read -r r2 a2 b2 e2 < <(lents "$port_nginx")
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
echo
"$racine/build/nakori_lan_bench" appliquer
