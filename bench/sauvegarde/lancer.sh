#!/bin/sh
# Sauvegardes dans Chromium : 10 000 fiches chiffrées puis restaurées (temps, pic de mémoire de la
# page), débit face à AES-GCM Web Crypto seul sur les mêmes octets, vérification d'un journal de
# 100 000 entrées.   NB_FICHES=n TOURS=n pour changer la taille et le nombre de tours.
set -e
cd "$(dirname "$0")/../.."
sortie=$(mktemp -d)
trap 'rm -rf "$sortie"' EXIT
SORTIE_BANC_SAUVEGARDE="$sortie" npx vite build --config bench/sauvegarde/vite.config.ts --logLevel warn
exec node bench/sauvegarde/mesurer.mjs "$sortie"
