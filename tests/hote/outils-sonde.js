// Outils communs des sondes (--sonde), placés devant le corps de chaque sonde par le script qui la
// lance : ce corps est celui d'une fonction async exécutée dans la page, sans import possible.
/** Première valeur vraie de `test`, essayée tous les `pas` ms pendant `ms` ms ; sinon null. */
const attendre = async (test, ms = 30000, pas = 100) => {
  const fin = Date.now() + ms;
  while (Date.now() < fin) {
    const r = test();
    if (r) return r;
    await new Promise((ok) => setTimeout(ok, pas));
  }
  return null;
};
/** Saisie comme au clavier : valeur posée par le setter natif, puis événement « input ». */
const saisir = (champ, valeur) => {
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(champ, valeur);
  champ.dispatchEvent(new Event('input', { bubbles: true }));
};
const parEtiquette = (texte) =>
  [...document.querySelectorAll('label')].find((l) => l.textContent.trim() === texte)?.control ?? null;
const bouton = (texte, dans = document) => [...dans.querySelectorAll('button')].find((b) => b.textContent.trim() === texte);
/** Assistant terminé dès l'étape 1 avec le PIN 123456 ; null, sinon l'étape qui manque. */
const creerProprietaire = async () => {
  const pin = await attendre(() => parEtiquette('Code PIN personnel (6 chiffres) *'));
  if (!pin) return { etape: 'assistant absent' };
  saisir(pin, '123456');
  await new Promise((ok) => setTimeout(ok, 100)); // rendu de l'état saisi
  bouton('Créer le compte et démarrer').click();
  return null;
};
/** Connexion du propriétaire (PIN 123456) ; rend l'instant du clic, null sans écran de connexion. */
const seConnecter = async () => {
  const pin = await attendre(() => parEtiquette('Code PIN (6 chiffres) *'));
  if (!pin) return null;
  saisir(pin, '123456');
  await new Promise((ok) => setTimeout(ok, 100)); // rendu de l'état saisi
  const clic = Date.now();
  bouton("Déverrouiller l'application").click();
  return clic;
};
/** Module ouvert depuis le tableau de bord (l'accueil d'abord si un autre écran est affiché). */
const ouvrirModule = async (id) => {
  const acces = await attendre(() => document.querySelector(`button[data-module="${id}"]`) ?? bouton('Accueil'));
  if (acces?.textContent.trim() === 'Accueil') {
    acces.click();
    await attendre(() => document.querySelector(`button[data-module="${id}"]`));
  }
  document.querySelector(`button[data-module="${id}"]`)?.click();
};

