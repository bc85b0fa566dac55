#!/usr/bin/env bash
# Le navigateur lancé par l'hôte n'hérite d'aucun descripteur de l'hôte (socket d'écoute, connexions,
# verrou) : un faux navigateur liste les siens puis s'arrête ; l'hôte, sans navigateur, finit en le disant.
# Usage : tests/navigateur/descripteurs.sh <programme nakori-velorane-navigateur>
set -euo pipefail
programme=$(realpath "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/home"
cat >"$tmp/faux-navigateur" <<FIN
#!/bin/sh
ls -l /proc/\$\$/fd/ > '$tmp/descripteurs.txt'
sleep 1  # vu vivant par l'hôte, qui le suit puis le voit partir
FIN
chmod +x "$tmp/faux-navigateur"
set +e
HOME="$tmp/home" XDG_DATA_HOME= timeout 30 "$programme" --navigateur="$tmp/faux-navigateur" >"$tmp/sortie.txt" 2>&1
code=$?
set -e
echec() { echo "ÉCHEC : $*"; cat "$tmp/sortie.txt"; exit 1; }
[[ -s "$tmp/descripteurs.txt" ]] || echec "faux navigateur jamais lancé"
if grep -E 'socket:|fenetre\.verrou' "$tmp/descripteurs.txt"; then echec "descripteurs de l'hôte hérités par le navigateur"; fi
[[ $code == 1 ]] || echec "hôte fini avec le code $code (1 attendu : navigateur fermé avant la page)"
grep -q "Le navigateur s'est fermé avant d'afficher NAKORI Velorane" "$tmp/sortie.txt" || echec "message de fin absent"
echo "descripteurs du navigateur : aucun de l'hôte"
