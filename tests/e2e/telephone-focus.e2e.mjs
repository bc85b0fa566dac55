// Téléphone (390 px) : la feuille d'actions d'une ligne garde le focus (Tab boucle dedans, fond
// inerte, Échap ferme d'où que vienne la touche, focus rendu au bouton de la ligne) ; un code
// sans espace ne fait déborder ni le titre de la fiche ni son badge.
import { attendre, egal, test, verifier } from './outils.mjs';
import { chargerExemples, mettreEnRoute } from './parcours.mjs';

const MODULE1 = 'Objectifs et plans retraite';
const espace = (page) => page.locator('.nk-espace');
const dansFeuille = (page) => page.evaluate(() => !!document.activeElement?.closest('.nk-feuille'));
const nomActif = (page) => page.evaluate(() => document.activeElement?.getAttribute('aria-label') ?? document.activeElement?.textContent?.trim() ?? '');

async function ouvrirModule1(page) {
  await page.getByRole('navigation', { name: 'Navigation mobile' }).getByRole('button', { name: 'Objectifs' }).click();
  await page.getByRole('heading', { level: 1, name: MODULE1 }).waitFor();
}

test('feuille d’actions du téléphone : focus gardé, fond inerte, Échap, retour au bouton de la ligne', async ({ nouvellePage }) => {
  const page = await nouvellePage({ largeur: 390, hauteur: 844, tactile: true });
  await mettreEnRoute(page);
  await chargerExemples(page);
  await ouvrirModule1(page);
  const bouton = espace(page).getByRole('button', { name: 'Actions pour VLR-2026-001' });
  await bouton.focus();
  await page.keyboard.press('Enter');
  const feuille = page.getByRole('dialog', { name: 'Actions — VLR-2026-001' });
  await feuille.waitFor();

  const vus = new Set();
  for (let i = 0; i < 12; i++) {
    await page.keyboard.press('Tab');
    verifier(await dansFeuille(page), `Tab n° ${i + 1} : focus resté dans la feuille (sur « ${await nomActif(page)} »)`);
    vus.add(await nomActif(page));
  }
  verifier(vus.has('Retour') && vus.has('Fermer'), `« Retour » et « Fermer » atteints au clavier : ${[...vus].join(', ')}`);
  await page.keyboard.press('Shift+Tab');
  verifier(await dansFeuille(page), 'Maj+Tab reste dans la feuille');

  const inertes = await page.evaluate(() => {
    const nav = document.querySelector('nav[aria-label="Navigation mobile"]');
    const h1 = document.querySelector('h1');
    return [nav?.closest('[inert]') !== null, h1?.closest('[inert]') !== null];
  });
  egal(inertes, [true, true], 'barre du bas et page derrière inertes');

  // focus tombé sur la page (clic dans le vide) : Échap ferme quand même
  await page.evaluate(() => (document.activeElement instanceof HTMLElement ? document.activeElement.blur() : undefined));
  await page.keyboard.press('Escape');
  await attendre(async () => (await feuille.count()) === 0, 'feuille fermée par Échap, focus hors de la feuille');
  egal(await page.evaluate(() => document.querySelectorAll('[inert]').length), 0, 'plus rien d’inerte');

  await bouton.focus();
  await page.keyboard.press('Enter');
  await feuille.waitFor();
  await page.keyboard.press('Escape');
  await attendre(async () => (await feuille.count()) === 0, 'feuille fermée par Échap');
  await attendre(async () => (await nomActif(page)) === 'Actions pour VLR-2026-001', 'focus rendu au bouton de la ligne');
});

test('fiche au code sans espace sur téléphone : titre coupé, badge visible, page sans débordement', async ({ nouvellePage }) => {
  const page = await nouvellePage({ largeur: 390, hauteur: 844, tactile: true });
  await mettreEnRoute(page);
  await chargerExemples(page);
  await ouvrirModule1(page);
  await espace(page).getByRole('button', { name: /^Ajouter / }).click();
  const code = 'CNSS_RETRAITE_COMPLEMENTAIRE_2026_PLAN_A';
  await page.getByLabel(/^Code plan/).fill(code);
  await page.getByLabel(/^Intitulé du plan/).fill('Plan long');
  await page.getByLabel(/^Rente visée/).fill('100000');
  await page.getByLabel(/^Capital cible/).fill('5000000');
  await page.getByLabel(/^Déjà constitué/).fill('0');
  await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
  await espace(page).getByRole('button', { name: `Actions pour ${code}` }).click();
  await page.getByRole('dialog', { name: `Actions — ${code}` }).getByRole('button', { name: 'Ouvrir la fiche détaillée' }).click();
  await page.locator('#nk-titre-fiche').waitFor();
  const m = await page.evaluate(() => {
    const t = document.querySelector('#nk-titre-fiche').getBoundingClientRect();
    const b = document.querySelector('.nk-page-fiche-tete .nk-badge').getBoundingClientRect();
    return { titre: t.right, badge: [b.left, b.right], fenetre: innerWidth, deborde: document.documentElement.scrollWidth - innerWidth };
  });
  verifier(m.titre <= m.fenetre, `titre dans l’écran : ${JSON.stringify(m)}`);
  verifier(m.badge[0] >= 0 && m.badge[1] <= m.fenetre, `badge dans l’écran : ${JSON.stringify(m)}`);
  egal(m.deborde, 0, 'page sans défilement horizontal');
});
