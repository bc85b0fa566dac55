// Corps de fonction async exécuté par l'hôte (--sonde) : le propriétaire se crée, ouvre l'écran
// Équipe et active le partage ; le port est écrit par le pont dans « port-partage.json » pour le
// script, qui interroge le serveur pendant que la fenêtre patiente.
const refus = await creerProprietaire();
if (refus) return refus;
if (!(await attendre(() => bouton('Charger des exemples (5 modules)')))) return { etape: 'tableau de bord absent' };
const equipe = await attendre(() => bouton('Équipe & Wi-Fi'));
if (!equipe) return { etape: 'entrée Équipe absente', texte: document.body.innerText.slice(0, 300) };
equipe.click();
const activer = await attendre(() => bouton('Activer le partage Wi-Fi local'));
if (!activer) return { etape: 'bouton de partage absent' };
activer.click();
const badge = await attendre(() => {
  const t = document.querySelector('[data-testid="badge-wifi"]')?.textContent ?? '';
  return /^Actif · http:\/\/[^/]+:\d+$/.test(t) ? t : null;
});
if (!badge) return { etape: 'partage non démarré', texte: document.body.innerText.slice(0, 400) };
const port = badge.match(/:(\d+)$/)[1];
await window.nakoriHote.invoke('enregistrer_fichier_local', {
  dossierApp: 'NAKORI Velorane',
  nomFichier: 'port-partage.json',
  contenuBase64: btoa(port),
  ouvrirApres: false,
});
// le script interroge le serveur pendant ce temps
await new Promise((ok) => setTimeout(ok, 8000));
return { badge, port };
