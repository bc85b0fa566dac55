// Corps de fonction async exécuté par l'hôte (--sonde) : propriétaire créé, exemples chargés, puis
// « Imprimer » sur la page fiche du premier plan, en paysage. L'hôte imprime vers son fichier PDF avant de fermer.
const refus = await creerProprietaire();
if (refus) return refus;
if (!(await attendre(() => bouton('Charger des exemples (5 modules)')))) return { etape: 'tableau de bord absent' };
bouton('Charger des exemples (5 modules)').click();
if (!(await attendre(() => document.querySelector('[data-module="module1"] .pastille-nombre')?.textContent.trim() === '3')))
  return { etape: 'exemples absents' };
const nav = document.querySelector('nav[aria-label="Navigation principale"]');
bouton('Objectifs et plans retraite', nav).click();
const ligne = await attendre(() => [...document.querySelectorAll('.nk-espace tbody tr')].find((tr) => tr.textContent.includes('VLR-2026-001')));
if (!ligne) return { etape: 'liste absente' };
bouton('Ouvrir', ligne).click();
const imprimer = await attendre(() => bouton('Imprimer', document.querySelector('.nk-actions-fiche') ?? document.body));
if (!imprimer) return { etape: 'page fiche absente' };

// Fiches en paysage : l'hôte doit suivre la règle de page de la page imprimable.
document.querySelector('[data-testid="orientation-fiche-landscape"]').click();
await attendre(() => document.querySelector('[data-testid="orientation-fiche-landscape"]')?.getAttribute('aria-checked') === 'true');

// Premier document depuis le démarrage : chargement du générateur et des polices, rendu, page imprimable.
const debut = performance.now();
imprimer.click();
const message = await attendre(() => {
  const m = document.querySelector('.nk-message span')?.textContent ?? '';
  return m.startsWith("Aperçu d'impression") || m.startsWith('Impression') || m.startsWith('Erreur') ? m : null;
}, 90000);  // le message suit l'issue rendue par l'hôte, PDF écrit
const premierDocumentMs = Math.round(performance.now() - debut);
// Le cadre imprime 180 ms plus tard, puis disparaît : l'hôte a reçu la demande.
await attendre(() => document.querySelector('iframe'), 2000);
await attendre(() => !document.querySelector('iframe'), 6000);
return { message, premierDocumentMs };
