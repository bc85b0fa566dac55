// Corps de fonction async exécuté par le programme sans pilote (--sonde) : WebKit refuse print()
// à une page pilotée. Connexion par le PIN, fiche VLR-2026-001 ouverte, « Imprimer ».
if ((await seConnecter()) === null) return { etape: 'écran de connexion absent' };
const nav = await attendre(() => document.querySelector('nav[aria-label="Navigation principale"]'));
if (!nav) return { etape: 'connexion refusée' };
bouton('Objectifs et plans retraite', nav).click();
const ligne = await attendre(() => [...document.querySelectorAll('.nk-espace tbody tr')].find((tr) => tr.textContent.includes('VLR-2026-001')));
if (!ligne) return { etape: 'liste absente' };
bouton('Ouvrir', ligne).click();
const imprimer = await attendre(() => bouton('Imprimer', document.querySelector('.nk-actions-fiche') ?? document.body));
if (!imprimer) return { etape: 'page fiche absente' };
imprimer.click();
const message = await attendre(() => {
  const m = document.querySelector('.nk-message span')?.textContent ?? '';
  return m.startsWith("Aperçu d'impression") || m.startsWith('Erreur') ? m : null;
});
// Le cadre invisible imprime peu après le message, puis disparaît ; le programme finit
// l'impression en cours avant de fermer.
await attendre(() => document.querySelector('iframe'), 2000);
await attendre(() => !document.querySelector('iframe'), 6000);
return { message };
