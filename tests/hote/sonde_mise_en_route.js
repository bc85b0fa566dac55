// Corps de fonction async exécuté par l'hôte (--sonde) : dans la vraie fenêtre, le propriétaire
// termine l'assistant dès l'étape 1, arrive au tableau de bord et charge les exemples.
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
await new Promise((ok) => setTimeout(ok, 100)); // rendu de l'état saisi
bouton('Créer le compte et démarrer').click();
const titre = await attendre(() => [...document.querySelectorAll('h1')].find((h) => h.textContent.startsWith('Tableau de bord — ')));
if (!titre) return { etape: 'tableau de bord absent', texte: document.body.innerText.slice(0, 300) };
bouton('Charger des exemples (5 modules)').click();
const pastilles = await attendre(() => {
  const n = [...document.querySelectorAll('[data-module] .pastille-nombre')].map((p) => p.textContent.trim());
  return n.length === 5 && n.every((x) => x === '3') ? n : null;
});
return { titre: titre.textContent, pastilles };
