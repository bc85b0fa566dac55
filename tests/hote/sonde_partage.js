// Corps de fonction async exécuté par l'hôte (--sonde) : le propriétaire se crée, ouvre l'écran
// Équipe et active le partage ; le port est écrit par le pont dans « port-partage.txt » pour le
// script, qui interroge le serveur pendant que la fenêtre patiente.
const attendre = async (test, ms = 30000) => {
  const fin = Date.now() + ms;
  while (Date.now() < fin) {
    const r = test();
    if (r) return r;
    await new Promise((ok) => setTimeout(ok, 100));
  }
  return null;
};
const saisir = (champ, valeur) => {
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(champ, valeur);
  champ.dispatchEvent(new Event('input', { bubbles: true }));
};
const parEtiquette = (texte) =>
  [...document.querySelectorAll('label')].find((l) => l.textContent.trim() === texte)?.control ?? null;
const bouton = (texte) => [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === texte);

const pin = await attendre(() => parEtiquette('Code PIN personnel (6 chiffres) *'));
if (!pin) return { etape: 'assistant absent' };
saisir(pin, '123456');
await new Promise((ok) => setTimeout(ok, 100));
bouton('Créer le compte et démarrer').click();
if (!(await attendre(() => bouton('Charger des exemples (5 modules)')))) return { etape: 'tableau de bord absent' };
const equipe = await attendre(() => bouton('Équipe'));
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
  nomFichier: 'port-partage.txt',
  contenuBase64: btoa(port),
  ouvrirApres: false,
});
// le script interroge le serveur pendant ce temps
await new Promise((ok) => setTimeout(ok, 8000));
return { badge, port };
