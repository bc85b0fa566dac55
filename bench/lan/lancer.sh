#!/usr/bin/env bash
# Banc du serveur Wi-Fi local contre nginx, sur 127.0.0.1 seulement.
#   bench/lan/lancer.sh [DUREE_S]   (10 s par mesure par défaut)
# Mesures wrk (« Connection: close ») à 16 et 64 connexions : /api/wifi/info, un fichier embarqué de 1 Mio,
# /api/wifi/snapshot (10 000 fiches), POST /api/wifi/mutate ; nginx (2 processus, sans keep-alive) sert les
# mêmes octets. Les changements sont durables (réponse après l'écriture synchronisée du fichier d'état) et
# tirés toutes les 2 s comme le fait le principal. Puis, pour chacun des deux serveurs, le p99 d'un client
# normal (16 connexions) pendant que 1 000 connexions lentes restent ouvertes. Enfin maj_snapshot_wifi sur
# 10 Mio à côté de l'analyse JSON seule.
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
read -r port jeton <&"${BANC[0]}"
chmod a+r "$travail"/*.json "$travail"/gros.bin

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

exec {BANC[1]}>&-
wait "$BANC_PID" 2>/dev/null || true
sleep 0.5
echo "mutate durable : $(cat "$travail/servir.txt")"
echo
"$racine/build/nakori_lan_bench" appliquer
