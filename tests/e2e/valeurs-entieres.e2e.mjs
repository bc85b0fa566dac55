// Un nombre au maximum se lit en entier dans son champ, à toutes les largeurs : le champ
// s'élargit ou passe à la ligne ; un résultat calculé trop long passe à la ligne.
import { attendre, egal, test, verifier } from './outils.mjs';
import { chargerExemples, lireTable, mettreEnRoute } from './parcours.mjs';

const MAX = '9007199254740991';

/** Saisies et résultats du formulaire qui montrent un chiffre, avec leur largeur utile. */
const mesures = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('.nk-espace input, .nk-espace output')]
      .map((e) => ({ id: e.id, texte: e.value ?? e.textContent, vue: e.scrollWidth, boite: e.clientWidth, haut: e.scrollHeight, hauteur: e.clientHeight }))
      .filter((m) => /\d/.test(m.texte) && !/date/.test(m.id)),
  );

for (const largeur of [390, 820, 1280, 1920]) {
  test(`valeurs au maximum lisibles en entier dans les formulaires à ${largeur} px`, async (ctx) => {
    const telephone = largeur < 640;
    const page = await ctx.nouvellePage({ largeur, hauteur: telephone ? 844 : 900, tactile: telephone });
    await mettreEnRoute(page);
    await chargerExemples(page);
    for (const [module, nom] of [
      ['module1', 'Objectifs et plans retraite'],
      ['module2', 'Carrière, CNSS et trimestres'],
      ['module3', 'Épargne retraite et versements'],
      ['module4', 'Patrimoine, terrains et actifs'],
      ['module5', 'Revenus passifs et budget futur'],
    ]) {
      if (largeur < 1024) {
        await page.getByRole('button', { name: 'Menu principal' }).click();
        await page.getByRole('navigation', { name: 'Menu principal' }).getByRole('button', { name: nom, exact: true }).click();
      } else await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: nom }).click();
      await page.getByRole('heading', { level: 1, name: nom }).waitFor();
      await page.locator('.nk-espace').getByRole('button', { name: /^Ajouter / }).click();
      await page.getByRole('heading', { name: /^Enregistrer — / }).waitFor();
      const nombres = page.locator('.nk-espace input[inputmode="numeric"]:not([id*="date"])');
      const n = await nombres.count();
      verifier(n > 0, `${module} : champs nombre`);
      for (let i = 0; i < n; i++) await nombres.nth(i).fill(MAX);
      // hors du champ : chiffres groupés, le plus long des affichages
      await page.getByRole('heading', { name: /^Enregistrer — / }).click();
      await attendre(async () => (await mesures(page)).filter((m) => m.texte.includes('9 007 199 254 740 991')).length >= n, `${module} : valeurs groupées`);
      const coupes = (await mesures(page)).filter((m) => m.vue > m.boite + 1 || m.haut > m.hauteur + 1);
      egal(coupes, [], `${module} à ${largeur} px : aucune valeur coupée dans son champ`);
      if (module === 'module2') {
        // le total qui dépasserait le maximum le dit, en entier, sur plusieurs lignes s'il le faut
        const total = page.getByLabel(/^Total cotisé/);
        egal(await total.textContent(), 'Montant hors limites (plus de 9 007 199 254 740 991)', 'total hors limites');
      }
      await ctx.capture(page, `valeurs-entieres-${module}-${largeur}`);
      await page.locator('.nk-espace').getByRole('button', { name: 'Annuler' }).first().click();
      await page.getByRole('button', { name: 'Abandonner' }).click();
      await page.locator('.nk-espace').getByRole('button', { name: /^Ajouter / }).waitFor();
    }
  }, { delaiMs: 120000 });
}

/** Montants de la page fiche écrits sur plus d'une ligne. */
const montantsSurPlusieursLignes = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('.nk-grille-fiche dd')]
      .filter((dd) => /\d FCFA$/.test(dd.textContent.trim()))
      .filter((dd) => {
        const r = document.createRange();
        r.selectNodeContents(dd);
        return new Set([...r.getClientRects()].filter((x) => x.width > 0).map((x) => Math.round(x.bottom / 8))).size > 1;
      })
      .map((dd) => dd.textContent.trim()),
  );

for (const largeur of [390, 1280]) {
  test(`page fiche à ${largeur} px : un montant au maximum tient sur une ligne`, async (ctx) => {
    const telephone = largeur < 640;
    const page = await ctx.nouvellePage({ largeur, hauteur: telephone ? 844 : 900, tactile: telephone });
    await mettreEnRoute(page);
    await chargerExemples(page);
    const plans = await lireTable(page, 'plans_retraite');
    const gonfles = plans.map((f) => ({ ...f, rente_mensuelle: Number(MAX), montant_attendu: Number(MAX), montant_verse: 0, reste_a_payer: Number(MAX) }));
    // écrites dans la base avant l'ouverture du module, qui les lit à son arrivée
    await lireTable(page, 'plans_retraite', gonfles);
    if (telephone) {
      await page.getByRole('navigation', { name: 'Navigation mobile' }).getByRole('button', { name: 'Objectifs' }).click();
      await page.locator('.nk-espace table tbody tr td').nth(1).click();
    } else {
      await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: 'Objectifs et plans retraite' }).click();
      await page.locator('.nk-espace table.nk-tableau tbody tr').first().getByRole('button', { name: 'Ouvrir' }).click();
    }
    await page.getByRole('heading', { name: /^Fiche Objectif retraite — / }).waitFor();
    const grille = await page.locator('.nk-grille-fiche').textContent();
    verifier(grille.includes('9 007 199 254 740 991 FCFA'), 'montants au maximum affichés');
    egal(await montantsSurPlusieursLignes(page), [], 'aucun montant coupé sur deux lignes');
    await ctx.capture(page, `valeurs-entieres-fiche-${largeur}`);
  }, { delaiMs: 120000 });
}
