// Paramètres : une identité modifiée sans être enregistrée retient la navigation derrière le
// dialogue des modifications non enregistrées (menus, barre latérale, retour), comme un formulaire.
import { egal, test, verifier } from './outils.mjs';
import { lireTable, mettreEnRoute } from './parcours.mjs';

const ville = (page) => page.getByLabel('Ville signature');
const garde = (page) => page.getByRole('dialog', { name: 'Quitter le formulaire en cours' });
const villeEnregistree = async (page) => (await lireTable(page, 'parametres')).find((p) => p.cle === 'structure')?.valeur.villeSignature;

test('paramètres : identité non enregistrée gardée à la sortie, abandonnée sur demande, enregistrée sans dialogue', async (ctx) => {
  const page = await ctx.nouvellePage({ largeur: 1280, hauteur: 900 });
  await mettreEnRoute(page);
  const laterale = page.getByRole('navigation', { name: 'Navigation principale' });
  await laterale.getByRole('button', { name: /^Journal/ }).click();
  await page.getByRole('button', { name: 'Paramètres', exact: true }).click();
  await ville(page).fill('Pointe-Noire');

  // barre latérale : dialogue, « Continuer la saisie » garde la saisie
  await laterale.getByRole('button', { name: /^Formation/ }).click();
  await garde(page).getByRole('heading', { name: 'Modifications non enregistrées' }).waitFor();
  await garde(page).getByRole('button', { name: 'Continuer la saisie' }).click();
  await garde(page).waitFor({ state: 'detached' });
  egal(await ville(page).inputValue(), 'Pointe-Noire', 'saisie gardée');

  // « Retour » de la barre contextuelle : même garde ; quitter abandonne la saisie
  await page.locator('.barre-contextuelle').getByRole('button', { name: 'Retour' }).click();
  await garde(page).getByRole('button', { name: 'Quitter sans enregistrer' }).click();
  await page.getByRole('heading', { name: "Journal d'audit chaîné (SHA-256)" }).waitFor();
  await page.getByRole('button', { name: 'Paramètres', exact: true }).click();
  egal(await ville(page).inputValue(), 'Brazzaville', 'saisie abandonnée : identité enregistrée rétablie');

  // enregistrée : plus de dialogue
  await ville(page).fill('Dolisie');
  await page.getByRole('button', { name: "Enregistrer l'identité" }).click();
  await page.getByText('Identité et préférences documentaires enregistrées.').waitFor();
  egal(await villeEnregistree(page), 'Dolisie', 'identité enregistrée');
  await laterale.getByRole('button', { name: /^Formation/ }).click();
  await page.getByTestId('ecran-formation').waitFor();
  egal(await garde(page).count(), 0, 'aucun dialogue après l’enregistrement');
});

test('paramètres sur un téléphone : le menu principal passe par la garde, la saisie revient intacte', async (ctx) => {
  const page = await ctx.nouvellePage({ largeur: 390, hauteur: 844, tactile: true });
  await mettreEnRoute(page);
  const menu = async (nom) => {
    await page.getByRole('button', { name: 'Menu principal' }).click();
    await page.getByRole('navigation', { name: 'Menu principal' }).getByRole('button', { name: nom, exact: true }).click();
  };
  await menu('Paramètres');
  await ville(page).fill('Ouesso');
  await menu('Tableau de bord');
  await garde(page).getByRole('button', { name: 'Continuer la saisie' }).click();
  egal(await ville(page).inputValue(), 'Ouesso', 'saisie gardée');
  verifier(await page.getByRole('heading', { name: /Identité de votre entreprise/ }).isVisible(), 'toujours sur les paramètres');
  egal(await villeEnregistree(page), 'Brazzaville', 'rien d’enregistré sans le bouton');
});

test('paramètres à 390 px : l’exemple de l’aperçu d’affichage se lit en entier', async (ctx) => {
  const page = await ctx.nouvellePage({ largeur: 390, hauteur: 844, tactile: true });
  await mettreEnRoute(page);
  await page.getByRole('button', { name: 'Menu principal' }).click();
  await page.getByRole('navigation', { name: 'Menu principal' }).getByRole('button', { name: 'Paramètres', exact: true }).click();
  const exemple = page.getByLabel('Exemple de libellé');
  egal(await exemple.inputValue(), 'Saisie 40 dp / 2 dp — compacte et confortable', 'texte de l’exemple sur un téléphone');
  const mesure = await exemple.evaluate((el) => ({ l: el.scrollWidth - el.clientWidth, h: el.scrollHeight - el.clientHeight }));
  egal(mesure, { l: 0, h: 0 }, 'rien de caché dans l’exemple');
});
