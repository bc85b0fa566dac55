// Corps de fonction async exécuté par le programme sans pilote (--sonde), précédé des outils
// communs et de `const CIBLE = 'liste' | 'fiche';`. Liste : le module 2 entier ouvert dans la
// visionneuse, puis « Imprimer ». Fiche : la fiche VLR-2026-001 imprimée depuis sa page.
if ((await seConnecter()) === null) return { etape: 'écran de connexion absent' };
const nav = await attendre(() => document.querySelector('nav[aria-label="Navigation principale"]'));
if (!nav) return { etape: 'connexion refusée' };
const attendreFinImpression = async () => {
  // Le cadre invisible imprime peu après le message, puis disparaît ; le programme finit
  // l'impression en cours avant de fermer.
  await attendre(() => document.querySelector('iframe'), 2000);
  await attendre(() => !document.querySelector('iframe'), 8000);
};
const estFinal = (m) => m.startsWith("Aperçu d'impression") || m.startsWith('Erreur') || m.startsWith('Impression');
// Le message suit l'issue que rend l'hôte, une fois le PDF écrit : plus long qu'une simple demande.
const ATTENTE_ISSUE_MS = 120000;

if (CIBLE === 'liste') {
  bouton('Carrière, CNSS et trimestres', nav).click();
  if (!(await attendre(() => document.querySelector('[data-testid="ligne-compte"]')?.textContent.trim() === '35 éléments')))
    return { etape: 'liste de 35 relevés absente' };
  bouton('Aperçu', document.querySelector('[role="toolbar"][aria-label="Outils de la liste"]') ?? document.body).click();
  const ind = await attendre(() => document.querySelector('[data-testid="doc-page-ind"]')?.textContent ?? null);
  if (!ind) return { etape: 'visionneuse absente' };
  document.querySelector('[data-testid="apercu-imprimer"]').click();
  const message = await attendre(() => {
    const m = document.querySelector('[data-testid="visualiseur-a4-interne"] [role="status"]')?.textContent ?? '';
    return estFinal(m) ? m : null;
  }, ATTENTE_ISSUE_MS);
  await attendreFinImpression();
  return { message, pages: ind };
}

bouton('Objectifs et plans retraite', nav).click();
const ligne = await attendre(() => [...document.querySelectorAll('.nk-espace tbody tr')].find((tr) => tr.textContent.includes('VLR-2026-001')));
if (!ligne) return { etape: 'liste absente' };
bouton('Ouvrir', ligne).click();
const imprimer = await attendre(() => bouton('Imprimer', document.querySelector('.nk-actions-fiche') ?? document.body));
if (!imprimer) return { etape: 'page fiche absente' };
imprimer.click();
const message = await attendre(() => {
  const m = document.querySelector('.nk-message span')?.textContent ?? '';
  return estFinal(m) ? m : null;
}, ATTENTE_ISSUE_MS);
await attendreFinImpression();
return { message };
