// Saisie non enregistrée : l'identité des paramètres survit au verrouillage, et fermer ou
// recharger la page demande confirmation (paramètres et formulaire d'une fiche).
import { egal, test } from './outils.mjs';
import { lireTable, mettreEnRoute, seConnecter, PIN_PROPRIETAIRE } from './parcours.mjs';

const ville = (page) => page.getByLabel('Ville signature');
const ouvrirParametres = async (page) => {
  await page.getByRole('button', { name: 'Paramètres', exact: true }).click();
  await ville(page).waitFor();
};

/** Boîtes du navigateur ouvertes par la page (refusées : la page reste). */
function boitesNavigateur(page) {
  const types = [];
  page.on('dialog', (d) => {
    types.push(d.type());
    void d.dismiss();
  });
  return types;
}

test('identité non enregistrée : recharger ou fermer la page demande confirmation, plus rien une fois enregistrée', async (ctx) => {
  const page = await ctx.nouvellePage({ largeur: 1280, hauteur: 900 });
  const boites = boitesNavigateur(page);
  await mettreEnRoute(page);
  await ouvrirParametres(page);
  await ville(page).fill('Ouesso');
  // la garde se pose après le rendu qui suit la frappe
  await page.waitForTimeout(300);
  await page.reload({ timeout: 3000 }).catch(() => undefined);
  egal(boites, ['beforeunload'], 'le rechargement demande confirmation');
  egal(await ville(page).inputValue(), 'Ouesso', 'saisie gardée après le refus');

  await page.getByRole('button', { name: "Enregistrer l'identité" }).click();
  await page.getByText('Identité et préférences documentaires enregistrées.').waitFor();
  boites.length = 0;
  await page.reload();
  await page.getByRole('button', { name: "Déverrouiller l'application" }).or(page.getByRole('heading', { level: 1, name: /^Tableau de bord — / })).first().waitFor();
  egal(boites, [], 'aucune confirmation sans saisie en cours');
});

test('identité non enregistrée : gardée au verrouillage, rendue au retour dans les paramètres, abandonnée sur demande', async (ctx) => {
  const page = await ctx.nouvellePage({ largeur: 1280, hauteur: 900 });
  boitesNavigateur(page);
  await mettreEnRoute(page);
  await ouvrirParametres(page);
  await ville(page).fill('Ouesso');
  await page.getByRole('button', { name: 'Verrouiller la session' }).click();
  await page.getByRole('button', { name: "Déverrouiller l'application" }).waitFor();
  await seConnecter(page, 'PROPRIETAIRE', PIN_PROPRIETAIRE);
  await page.getByRole('heading', { level: 1, name: /^Tableau de bord — / }).waitFor();
  await ouvrirParametres(page);
  egal(await ville(page).inputValue(), 'Ouesso', 'saisie rendue après le verrouillage');
  await page.getByText(/^Vos modifications de l'identité, non enregistrées au verrouillage, sont reprises/).waitFor();
  egal((await lireTable(page, 'parametres')).find((p) => p.cle === 'structure')?.valeur.villeSignature, 'Brazzaville', 'rien n’est enregistré');
  // toujours gardée par le dialogue des modifications non enregistrées
  await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: /^Tableau de bord/ }).click();
  const garde = page.getByRole('dialog', { name: 'Quitter le formulaire en cours' });
  await garde.getByRole('button', { name: 'Quitter sans enregistrer' }).click();
  await page.getByRole('heading', { level: 1, name: /^Tableau de bord — / }).waitFor();
  await ouvrirParametres(page);
  egal(await ville(page).inputValue(), 'Brazzaville', 'saisie abandonnée sur demande : elle ne revient plus');
});

test('formulaire d’une fiche en cours de saisie : le rechargement demande confirmation', async (ctx) => {
  const page = await ctx.nouvellePage({ largeur: 1280, hauteur: 900 });
  const dialogues = boitesNavigateur(page);
  await mettreEnRoute(page);
  await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: 'Objectifs et plans retraite' }).click();
  await page.locator('.nk-espace').getByRole('button', { name: 'Créer le premier élément' }).click();
  await page.getByLabel(/^Intitulé du plan/).fill('Plan en cours');
  // la garde se pose après le rendu qui suit la frappe
  await page.waitForTimeout(300);
  await page.reload({ timeout: 3000 }).catch(() => undefined);
  egal(dialogues, ['beforeunload'], 'le rechargement demande confirmation');
  egal(await page.getByLabel(/^Intitulé du plan/).inputValue(), 'Plan en cours', 'saisie gardée');
});
