#!/usr/bin/env bash
# Fuzzing de la lecture des requêtes (libFuzzer, clang) : construit la cible puis la lance
# pendant DUREE secondes (60 par défaut) sur une copie du corpus. Les trouvailles intéressantes
# peuvent être ajoutées à corpus/, relu par les tests à chaque `make test`.
#   src/lan/fuzz/lancer.sh [DUREE]
set -euo pipefail
ici=$(cd "$(dirname "$0")" && pwd)
racine=$(cd "$ici/../../.." && pwd)
duree=${1:-60}
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I"$racine/src" \
  "$ici/fuzz_requete.cc" "$racine/src/lan/connexion.cc" "$racine/src/lan/controle_requete.cc" \
  "$racine/src/lan/reponse_http.cc" "$racine/src/lan/requete_http.cc" "$racine/src/lan/texte_utf8.cc" \
  -lboost_json -o "$travail/fuzz_requete_lan"
mkdir -p "$travail/corpus"
cp "$ici"/corpus/* "$travail/corpus/"
"$travail/fuzz_requete_lan" -max_total_time="$duree" -max_len=70000 "$travail/corpus"
