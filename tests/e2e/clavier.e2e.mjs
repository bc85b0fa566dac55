// Clavier : un formulaire ouvert reçoit le focus sur son premier champ ; les cadres défilants
// (journal, comptes de l'équipe, scène de l'aperçu A4) se parcourent au clavier. Messages de la
// liste oubliés à l'ouverture d'un formulaire ou d'une fiche.
import { attendre, egal, test, verifier } from './outils.mjs';
import { chargerExemples, mettreEnRoute, ouvrirModule } from './parcours.mjs';
import { violationsAxe } from './audit-axe.mjs';

const MODULE1 = 'Objectifs et plans retraite';
const espace = (page) => page.locator('.nk-espace');
const actif = (page) => page.evaluate(() => ({ id: document.activeElement?.id ?? '', balise: document.activeElement?.tagName ?? '' }));

/** Cadre focalisé, puis flèche : il défile sans que la page bouge. */
async function defileAuClavier(page, cadre, touche, axe) {
  await cadre.focus();
  egal(await cadre.evaluate((el) => el === document.activeElement && el.tabIndex === 0), true, 'cadre focalisable dans l’ordre du clavier');
  const avant = await cadre.evaluate((el, axe) => el[axe], axe);
  for (let i = 0; i < 4; i++) await page.keyboard.press(touche);
  await attendre(async () => (await cadre.evaluate((el, axe) => el[axe], axe)) > avant, `${axe} augmenté par ${touche}`);
}

test('formulaire : focus sur le premier champ ; « créé avec succès » oublié au formulaire et à la fiche suivants', async (ctx) => {
  const page = await ctx.nouvellePage();
  await mettreEnRoute(page);
  await chargerExemples(page);
  await ouvrirModule(page, MODULE1);
  await espace(page).getByRole('button', { name: 'Ajouter Objectif retraite' }).click();
  await page.getByLabel('Intitulé du plan *').waitFor();
  egal((await actif(page)).id, 'champ-module1-code_plan', 'focus sur « Code plan », premier champ');

  await page.getByLabel('Intitulé du plan *').fill('Plan clavier');
  await page.getByLabel('Rente visée (FCFA) *').fill('250000');
  await page.getByLabel('Capital cible (FCFA) *').fill('40000000');
  await page.getByLabel('Déjà constitué (FCFA) *').fill('1000000');
  await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
  const message = espace(page).getByRole('status');
  await message.getByText('Enregistrement créé avec succès.').waitFor();

  await espace(page).getByRole('button', { name: 'Ajouter Objectif retraite' }).click();
  await page.getByLabel('Intitulé du plan *').waitFor();
  egal((await message.textContent()).trim(), '', 'message oublié au nouveau formulaire');
  egal((await actif(page)).id, 'champ-module1-code_plan', 'focus au premier champ, encore');
  await page.getByRole('button', { name: 'Annuler' }).first().click();

  await page.getByRole('button', { name: 'Enregistrer', exact: true }).waitFor({ state: 'detached' }).catch(() => undefined);
  await espace(page).getByRole('row', { name: /Plan clavier/ }).getByRole('button', { name: 'Ouvrir' }).click();
  await page.getByRole('heading', { level: 2, name: /^Fiche Objectif retraite/ }).waitFor();
  egal((await message.textContent()).trim(), '', 'message oublié à la page fiche');
});

test('cadres défilants : journal, comptes de l’équipe et scène de l’aperçu focalisables et défilés au clavier', async (ctx) => {
  // tablette étroite : le tableau du journal déborde de son cadre
  const page = await ctx.nouvellePage({ largeur: 700, hauteur: 800 });
  await mettreEnRoute(page);
  await chargerExemples(page);
  await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: "Journal d'audit" }).click();
  const journal = page.getByRole('region', { name: 'Entrées du journal, les plus récentes en tête' });
  await journal.waitFor();
  // Tab depuis le bouton de vérification mène au cadre
  await page.getByRole('button', { name: "Vérifier l'intégrité SHA-256" }).focus();
  await page.keyboard.press('Tab');
  egal(await journal.evaluate((el) => el === document.activeElement), true, 'Tab atteint le cadre du journal');
  await defileAuClavier(page, journal, 'ArrowRight', 'scrollLeft');

  const telephone = await ctx.nouvellePage({ largeur: 390, hauteur: 844, tactile: true });
  await mettreEnRoute(telephone);
  await telephone.getByRole('button', { name: 'Menu principal' }).click();
  await telephone.getByRole('navigation', { name: 'Menu principal' }).getByRole('button', { name: 'Équipe & Wi-Fi', exact: true }).click();
  const comptes = telephone.getByRole('region', { name: "Tableau des comptes de l'équipe" });
  await comptes.waitFor();
  await defileAuClavier(telephone, comptes, 'ArrowRight', 'scrollLeft');

  const large = await ctx.nouvellePage({ largeur: 1280, hauteur: 700 });
  await mettreEnRoute(large);
  await chargerExemples(large);
  await ouvrirModule(large, MODULE1);
  await espace(large).getByRole('row', { name: /VLR-2026-001/ }).getByRole('button', { name: 'Ouvrir' }).click();
  await large.getByRole('button', { name: 'Aperçu' }).click();
  const scene = large.getByRole('region', { name: 'Page du document' });
  await scene.waitFor();
  verifier(await scene.evaluate((el) => el.scrollHeight > el.clientHeight), 'la feuille dépasse la scène');
  await defileAuClavier(large, scene, 'ArrowDown', 'scrollTop');

  for (const [p, nom] of [[page, 'journal'], [telephone, 'équipe'], [large, 'aperçu']]) {
    const regles = (await violationsAxe(p)).filter((v) => v.regle === 'scrollable-region-focusable');
    egal(regles, [], `axe scrollable-region-focusable sur ${nom}`);
  }
});

test('journal sur un téléphone : chaque entrée empilée, action et cible entières à l’écran', async (ctx) => {
  const page = await ctx.nouvellePage({ largeur: 390, hauteur: 844, tactile: true });
  await mettreEnRoute(page);
  await chargerExemples(page);
  await page.getByRole('button', { name: 'Menu principal' }).click();
  await page.getByRole('navigation', { name: 'Menu principal' }).getByRole('button', { name: "Journal d'audit", exact: true }).click();
  await page.getByRole('cell', { name: /GENERATION_EXEMPLES/ }).waitFor();
  const coupees = await page.locator('.journal-tableau td').evaluateAll((cellules) =>
    cellules
      .filter((td) => {
        const r = td.getBoundingClientRect();
        return r.right > window.innerWidth || td.scrollWidth > td.clientWidth + 1;
      })
      .map((td) => td.textContent),
  );
  egal(coupees, [], 'aucune valeur coupée ni hors de l’écran');
  // la cellule garde son en-tête de colonne pour les lecteurs d'écran
  egal(await page.getByRole('columnheader', { name: 'Action' }).count(), 1, 'en-tête « Action » conservé');
  await ctx.capture(page, 'journal-390');
});
