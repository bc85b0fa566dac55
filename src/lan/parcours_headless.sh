#!/usr/bin/env bash
# Parcours complet par le mode sans fenêtre : démarrer le partage, publier un instantané, puis, comme un
# navigateur du réseau local, rejoindre, se connecter, lire l'instantané, envoyer un changement que le
# tirage suivant rend ; un changement confirmé puis l'hôte tué (kill -9) : le nouvel hôte le rend encore,
# avec l'invitation consommée.
# Requêtes HTTP brutes sur 127.0.0.1.
# Usage : parcours_headless.sh <programme> [fichier d'état attendu, par défaut sous $HOME/.local/share]
set -euo pipefail
binaire=$1
home=$(mktemp -d)
fichier_etat=${2:-$home/.local/share/NAKORI/com.nakori.velorane/wifi_state.json}
trap 'kill "${HOTE_PID:-}" 2>/dev/null || true; rm -rf "$home"' EXIT
echouer() { echo "ÉCHEC : $*"; exit 1; }

lancer() { coproc HOTE { exec env -i HOME="$home" PATH="$PATH" "$binaire" --headless; }; }
lancer
commande() {  # commande JSON → ligne de réponse
  echo "$1" >&"${HOTE[1]}"
  local ligne
  read -r ligne <&"${HOTE[0]}"
  echo "$ligne"
}
http() {  # méthode chemin [corps] [jeton] → réponse brute
  local requete="$1 $2 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
  [[ -n "${4:-}" ]] && requete+="Authorization: Bearer $4\r\n"
  [[ -n "${3:-}" ]] && requete+="Content-Length: ${#3}\r\n"
  exec 3<>"/dev/tcp/127.0.0.1/$port"
  printf "$requete\r\n%s" "${3:-}" >&3
  cat <&3
  exec 3<&-
}

instantane='{\"app_nom\":\"NAKORI Velorane\",\"app_version\":\"1.0.1\",\"identifiant_paquet\":\"com.nakori.velorane\",\"structure\":{\"nomOrganisme\":\"Awa\"},\"comptes\":[{\"id\":\"c1\",\"identifiant\":\"ali\",\"nom_complet\":\"Ali\",\"role\":\"operateur\",\"actif\":true,\"sel_hex\":\"ab\",\"pin_hash_hex\":\"d1e5\"}],\"invitations\":[{\"code\":\"123456\",\"identifiant\":\"ali\",\"statut\":\"active\",\"expire_le_ms\":0}],\"tables\":{\"module1\":[]},\"tombstones\":[]}'
statut=$(commande "{\"id\":1,\"cmd\":\"demarrer_serveur_wifi\",\"args\":{\"port\":0,\"snapshotJson\":\"$instantane\"}}")
port=$(sed -n 's/.*\\"port\\":\([0-9]*\).*/\1/p' <<<"$statut")
[[ -n "$port" && "$statut" == *'\"actif\":true'* ]] || echouer "démarrage : $statut"

page=$(http GET "/rejoindre-equipe?invite=123456")
[[ "$page" == "HTTP/1.1 200 OK"* && "$page" == *'<meta name="nakori-wifi-host" content="1" />'* ]] || echouer "page marquée"
[[ $(http POST /api/wifi/rejoindre '{"code":"123456"}') == *'"ok":true,"identifiant":"ali"'* ]] || echouer "rejoindre"
connexion=$(http POST /api/wifi/login '{"identifiant":"ali","pin_hash_hex":"d1e5","code_invite":"123456"}')
jeton=$(sed -n 's/.*"token":"\([0-9a-f]\{64\}\)".*/\1/p' <<<"$connexion")
[[ -n "$jeton" ]] || echouer "connexion : $connexion"
[[ $(http GET /api/wifi/snapshot "" "$jeton") == *'"tables":{"module1":[]}'* ]] || echouer "instantané"
changement=$(http POST /api/wifi/mutate '{"op_uuid":"u1","type":"upsert","table":"module1","record":{"id":"r1"}}' "$jeton")
[[ "$changement" == *'"version_enregistrement":1'* ]] || echouer "changement : $changement"

lot=$(commande '{"id":2,"cmd":"tirer_mutations_wifi","args":{}}')
[[ "$lot" == *'\"op_uuid\":\"u1\",\"type\":\"upsert\",\"table\":\"module1\"'* ]] || echouer "tirage : $lot"
[[ "$lot" == *'\"statut\":\"consommee\"'* ]] || echouer "invitation consommée : $lot"
# Tiré mais pas acquitté : rendu de nouveau ; acquitté : plus rien.
[[ $(commande '{"id":3,"cmd":"tirer_mutations_wifi","args":{}}') == *'\"op_uuid\":\"u1\"'* ]] || echouer "tirage répété"
[[ $(commande '{"id":8,"cmd":"acquitter_mutations_wifi","args":{"opUuids":["u1"]}}') == *'\"restants\":0'* ]] \
  || echouer "acquittement"
[[ $(commande '{"id":9,"cmd":"tirer_mutations_wifi","args":{}}') == *'\"mutations\":[]'* ]] || echouer "tirage après acquittement"

# Changement confirmé, puis arrêt brutal avant tout tirage : il n'est pas perdu.
changement=$(http POST /api/wifi/mutate '{"op_uuid":"u2","type":"upsert","table":"module1","record":{"id":"r2"}}' "$jeton")
[[ "$changement" == "HTTP/1.1 200 OK"* ]] || echouer "changement avant l'arrêt brutal : $changement"
tue=$HOTE_PID
kill -9 "$tue"
wait "$tue" 2>/dev/null || true
lancer
statut=$(commande "{\"id\":6,\"cmd\":\"demarrer_serveur_wifi\",\"args\":{\"port\":0,\"snapshotJson\":\"$instantane\"}}")
port=$(sed -n 's/.*\\"port\\":\([0-9]*\).*/\1/p' <<<"$statut")
[[ $(http POST /api/wifi/mutate '{"op_uuid":"u2","type":"upsert","table":"module1","record":{"id":"r2"}}' "$jeton") \
  == *'"idempotent":true'* ]] || echouer "reprise du même changement"
lot=$(commande '{"id":7,"cmd":"tirer_mutations_wifi","args":{}}')
[[ "$lot" == *'\"op_uuid\":\"u2\"'* ]] || echouer "changement perdu par l'arrêt brutal : $lot"
# L'instantané de départ porte encore l'invitation active : la consommation faite ici revient au principal.
[[ "$lot" == *'\"statut\":\"consommee\"'* ]] || echouer "invitation consommée perdue par l'arrêt brutal : $lot"
commande '{"id":4,"cmd":"arreter_serveur_wifi","args":{}}' >/dev/null
[[ $(commande '{"id":5,"cmd":"etat_serveur_wifi","args":{}}') == *'\"actif\":false'*'\"url_base\":\"\"'* ]] || echouer "arrêt"
[[ -f "$fichier_etat" ]] || echouer "fichier d'état"
exec {HOTE[1]}>&-
wait
echo OK
