// Accès aux documents sur téléphone et au clavier : tiroir « Outils » de la liste entier à l'écran
// à 390 px (Aperçu, Fiche vierge, orientation), fermé par Échap avec le focus rendu à son bouton ;
// visionneuse fermée par Échap même après un clic hors de ses boutons.
import { egal, test, verifier } from './outils.mjs';
import { chargerExemples, mettreEnRoute, ouvrirModule } from './parcours.mjs';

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
