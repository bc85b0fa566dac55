#!/usr/bin/env bash
# Croix de la fenêtre avec une saisie non enregistrée : la question est posée (boîte « Modifications
# non enregistrées »), la refermer revient à rester, la saisie est toujours là. Sans saisie en cours,
# la croix ferme la fenêtre tout de suite.
set -euo pipefail
binaire=$1
ici=$(cd "$(dirname "$0")" && pwd)
donnees=$(mktemp -d)
trap 'rm -rf "$donnees"' EXIT
export XDG_DATA_HOME=$donnees/donnees HOME=$donnees
pret="$donnees/Documents/NAKORI Velorane/pret.json"

cat "$ici/outils-sonde.js" "$ici/sonde_fermeture.js" > "$donnees/sonde.js"
cat > "$donnees/scenario.sh" <<FIN
#!/usr/bin/env bash
# sous le même affichage que la fenêtre
"$binaire" --sonde "$donnees/sonde.js" > "$donnees/sortie" 2>/dev/null &
pid=\$!
for _ in \$(seq 300); do [[ -f "$pret" ]] && break; sleep 0.2; done
[[ -f "$pret" ]] || { echo "page jamais prête"; kill \$pid; exit 1; }
python3 "$ici/demande_fermeture.py" 'NAKORI Velorane' || { echo "fenêtre introuvable"; exit 1; }
question=non
for _ in \$(seq 50); do
  kill -0 \$pid 2>/dev/null || break
  if python3 "$ici/demande_fermeture.py" 'Modifications non enregistr'; then question=oui; break; fi
  sleep 0.2
done
echo "question=\$question"
wait \$pid
FIN
chmod +x "$donnees/scenario.sh"
sortie=$(timeout 120 xvfb-run -a "$donnees/scenario.sh" || true)
echo "$sortie"
echo "sonde : $(cat "$donnees/sortie")"
[[ $sortie == *question=oui* ]] || { echo "ÉCHEC : aucune question avant de fermer"; exit 1; }
grep -q '^SONDE {"saisie":"Awa Traoré"}' "$donnees/sortie" || { echo "ÉCHEC : fenêtre fermée ou saisie perdue"; exit 1; }

# sans saisie : fermée tout de suite
cat > "$donnees/sonde.js" <<FIN
$(cat "$ici/outils-sonde.js")
await window.nakoriHote.invoke('enregistrer_fichier_local', {
  dossierApp: 'NAKORI Velorane', nomFichier: 'pret.json', contenuBase64: btoa('{}'), ouvrirApres: false,
});
await new Promise((ok) => setTimeout(ok, 25000));
return { ouverte: true };
FIN
rm -f "$pret"
debut=$SECONDS
sortie=$(timeout 120 xvfb-run -a "$donnees/scenario.sh" || true)
echo "$sortie"
[[ $sortie == *question=non* && $((SECONDS - debut)) -lt 20 ]] || { echo "ÉCHEC : fenêtre sans saisie pas fermée par la croix"; exit 1; }
grep -q '^SONDE' "$donnees/sortie" && { echo "ÉCHEC : la fenêtre a survécu à la croix"; exit 1; }
echo OK
