// Accès aux documents sur téléphone et au clavier : tiroir « Outils » de la liste entier à l'écran
// à 390 px (Aperçu, Fiche vierge, orientation), fermé par Échap avec le focus rendu à son bouton ;
// visionneuse fermée par Échap même après un clic hors de ses boutons ; ses pages ont la forme A4
// et l'en-tête du PDF sur la première seulement.
import { egal, test, verifier } from './outils.mjs';
import { randomUUID } from 'node:crypto';
import { chargerExemples, lireTable, mettreEnRoute, ouvrirModule } from './parcours.mjs';

const MODULE2 = 'Carrière, CNSS et trimestres';

for (const theme of ['clair', 'sombre']) {
  test(`tiroir « Outils » à 390 px en thème ${theme} : entier à l’écran, utilisable, Échap le ferme`, async ({ nouvellePage }) => {
    const page = await nouvellePage({ largeur: 390, hauteur: 844, tactile: true });
    await mettreEnRoute(page);
    await chargerExemples(page);
    if (theme === 'sombre') await page.evaluate(() => document.documentElement.setAttribute('data-theme', 'sombre'));
    await page.getByRole('navigation', { name: 'Navigation mobile' }).getByRole('button', { name: /Carrière/ }).click();
    await page.getByRole('heading', { level: 1, name: MODULE2 }).waitFor();
    const outils = page.getByRole('button', { name: /^Outils/ });
    await outils.click();
    const tiroir = page.locator('#nk-tiroir-outils');
    await tiroir.waitFor();
    const b = await tiroir.boundingBox();
    verifier(b.x >= 0 && b.x + b.width <= 390, `tiroir dans la largeur de l’écran (${Math.round(b.x)} … ${Math.round(b.x + b.width)})`);
    for (const bouton of await tiroir.getByRole('button').all()) {
      const r = await bouton.boundingBox();
      verifier(r.x >= 0 && r.x + r.width <= 390, `« ${(await bouton.textContent()).trim()} » entier à l’écran (${Math.round(r.x)} … ${Math.round(r.x + r.width)})`);
    }
    const largeurPage = await page.evaluate(() => document.documentElement.scrollWidth);
    verifier(largeurPage <= 390, `pas de défilement horizontal (${largeurPage})`);

    // au clavier : le focus entre dans le tiroir, Échap le ferme et rend le focus au bouton
    await tiroir.getByRole('button').first().focus();
    await page.keyboard.press('Escape');
    await tiroir.waitFor({ state: 'detached' });
    egal(await outils.evaluate((el) => el === document.activeElement), true, 'focus rendu au bouton « Outils »');
    egal(await outils.getAttribute('aria-expanded'), 'false', 'bouton « Outils » replié');

    // utilisable : « Aperçu » du tiroir ouvre la visionneuse
    await outils.click();
    await tiroir.getByRole('button', { name: 'Aperçu' }).click();
    await page.getByTestId('visualiseur-a4-interne').waitFor();
    // visionneuse refermée : son ouvreur (dans le tiroir refermé) a disparu, le focus revient à « Outils »
    await page.getByTestId('fermer-apercu').click();
    await page.getByTestId('visualiseur-a4-interne').waitFor({ state: 'detached' });
    egal(await outils.evaluate((el) => el === document.activeElement), true, 'focus rendu à « Outils » après la visionneuse');
  });
}

test('visionneuse : Échap ferme après un clic sur la feuille ou sur l’indicateur de page, focus rendu au bouton d’ouverture', async ({ nouvellePage }) => {
  const page = await nouvellePage();
  await mettreEnRoute(page);
  await chargerExemples(page);
  await ouvrirModule(page, MODULE2);
  const apercu = page.getByRole('toolbar', { name: 'Outils de la liste' }).getByRole('button', { name: 'Aperçu' });
  for (const cible of ['doc-page-ind', 'barre-doc-inferieure', 'doc-page-suiv']) {
    await apercu.click();
    const vis = page.getByTestId('visualiseur-a4-interne');
    await vis.waitFor();
    await page.getByTestId(cible).click({ position: { x: 2, y: 2 }, force: true });
    await page.keyboard.press('Escape');
    await vis.waitFor({ state: 'detached', timeout: 3000 });
    egal(await apercu.evaluate((el) => el === document.activeElement), true, `focus rendu à « Aperçu » (clic sur ${cible})`);
  }
});

/** Hauteur et largeur de la feuille de chaque page de la visionneuse, et présence de l'en-tête. */
async function feuilles(page) {
  const vis = page.getByTestId('visualiseur-a4-interne');
  const total = Number(/\/ (\d+)$/.exec(await page.getByTestId('doc-page-ind').textContent())[1]);
  const lues = [];
  for (let i = 0; i < total; i++) {
    if (i > 0) await page.getByTestId('doc-page-suiv').click();
    lues.push(await vis.getByTestId('apercu-feuille-a4').evaluate((f) => ({
      largeur: f.offsetWidth, hauteur: f.offsetHeight, entete: !!f.querySelector('.nk-a4-entete'), texte: f.textContent,
    })));
  }
  return lues;
}

test('visionneuse : pages de forme A4 (note de 150 lignes, état de 35 relevés), en-tête sur la première seulement', async ({ nouvellePage }) => {
  const page = await nouvellePage();
  await mettreEnRoute(page);
  await chargerExemples(page);
  const [plan] = (await lireTable(page, 'plans_retraite')).filter((p) => p.code_plan === 'VLR-2026-001');
  const note = Array.from({ length: 150 }, (_, i) => `- point ${i + 1} vérifié`).join('\n');
  await lireTable(page, 'plans_retraite', [{ ...plan, observations: note, op_uuid: randomUUID(), modifie_le: new Date().toISOString() }]);
  const [modele] = await lireTable(page, 'carriere_cnss');
  await lireTable(page, 'carriere_cnss', Array.from({ length: 35 }, (_, k) => ({
    ...modele, id: `e2e-r-${k}`, op_uuid: randomUUID(), reference_releve: `E2E-${String(k + 1).padStart(3, '0')}`,
    employeur_periode: `Employeur${k} Société Énergie et Services du Littoral, période 2016 à 2023`, est_exemple: false,
  })));
  await page.reload();
  await page.getByRole('button', { name: "Déverrouiller l'application" }).waitFor().catch(() => {});
  if (await page.getByLabel('Code PIN (6 chiffres) *').count()) {
    await page.getByLabel('Code PIN (6 chiffres) *').fill('123456');
    await page.getByRole('button', { name: "Déverrouiller l'application" }).click();
  }

  await ouvrirModule(page, 'Objectifs et plans retraite');
  await page.locator('.nk-espace tbody tr', { hasText: 'VLR-2026-001' }).getByRole('button', { name: 'Ouvrir' }).click();
  await page.locator('.nk-actions-fiche').getByRole('button', { name: 'Aperçu' }).click();
  const fiche = await feuilles(page);
  verifier(fiche.length >= 3, `note de 150 lignes sur plusieurs pages (${fiche.length})`);
  egal(fiche.map((f) => `${f.largeur}×${f.hauteur}`).join(' '), fiche.map(() => '794×1123').join(' '), 'chaque page de la fiche au format A4 portrait');
  egal(fiche.map((f) => f.entete).join(' '), fiche.map((_, i) => i === 0).join(' '), 'en-tête sur la première page seulement');
  const texte = fiche.map((f) => f.texte).join(' ');
  verifier(texte.includes('- point 150 vérifié') && texte.includes('(suite)'), 'note entière, rubrique répétée « (suite) »');
  await page.keyboard.press('Escape');

  await ouvrirModule(page, MODULE2);
  await page.getByRole('toolbar', { name: 'Outils de la liste' }).getByRole('button', { name: 'Aperçu' }).click();
  const etat = await feuilles(page);
  egal(etat.map((f) => `${f.largeur}×${f.hauteur}`).join(' '), etat.map(() => '1123×794').join(' '), 'chaque page de l’état au format A4 paysage');
});
