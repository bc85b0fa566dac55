// Messages et focus qui guident la saisie : erreur de l'assistant effacée une fois corrigée,
// message des paramètres qui ne revient pas, groupes d'orientation nommés chacun, focus sur le
// premier champ fautif après un enregistrement refusé.
import { attendre, egal, test, verifier } from './outils.mjs';

const focus = (page) => page.evaluate(() => document.activeElement?.id ?? '');

test('assistant : l’erreur du PIN disparaît une fois corrigé ; refus à l’étape 2 ramène au champ fautif', async ({ nouvellePage }) => {
  const page = await nouvellePage();
  await page.getByText("Initialisation de l'appareil maître").waitFor();
  const pin = page.getByLabel('Code PIN personnel (6 chiffres) *');
  await pin.fill('12');
  await page.getByRole('button', { name: 'Créer le compte et démarrer' }).click();
  const erreur = page.getByText('Le code PIN doit comporter exactement 6 chiffres.');
  await erreur.waitFor();
  // le focus suit l'affichage du message (effet après l'image)
  await attendre(async () => (await focus(page)) === 'assistant-pin', 'focus sur le PIN refusé');
  await pin.fill('123456');
  await page.getByRole('button', { name: 'Configurer ma structure' }).click();
  await page.getByLabel('Nom de votre structure').waitFor();
  egal(await erreur.count(), 0, 'erreur effacée après correction');

  // étape 2 avec un PIN redevenu invalide : retour à l'étape 1, focus sur le PIN
  await page.getByRole('button', { name: 'Précédent' }).click();
  await pin.fill('99');
  await page.getByRole('button', { name: 'Configurer ma structure' }).click();
  await page.getByRole('button', { name: 'Créer le compte et démarrer' }).click();
  await erreur.waitFor();
  await attendre(async () => (await focus(page)) === 'assistant-pin', 'focus ramené sur le PIN de l’étape 1');
});

test('paramètres : message oublié en quittant l’écran ; trois groupes d’orientation nommés chacun', async ({ nouvellePage }) => {
  const page = await nouvellePage();
  await page.getByLabel('Code PIN personnel (6 chiffres) *').fill('123456');
  await page.getByRole('button', { name: 'Créer le compte et démarrer' }).click();
  await page.getByRole('heading', { level: 1, name: /^Tableau de bord — / }).waitFor({ timeout: 30000 });
  await page.getByRole('button', { name: 'Paramètres' }).click();
  await page.getByRole('button', { name: 'Générer des exemples' }).click();
  await page.getByText(/^\d+ exemples créés\.$/).waitFor();
  const groupes = page.getByRole('radiogroup');
  const noms = [];
  for (let i = 0; i < (await groupes.count()); i++) {
    noms.push(await groupes.nth(i).evaluate((el) => {
      const id = el.getAttribute('aria-labelledby');
      return id ? document.getElementById(id).textContent.trim() : el.getAttribute('aria-label');
    }));
  }
  egal(noms, ['Fiches individuelles', 'États récapitulatifs & tableaux', 'Fiches vierges terrain (PDF)'], 'noms des groupes');
  await page.getByRole('button', { name: 'Tableau de bord', exact: true }).first().click();
  await page.getByRole('button', { name: 'Paramètres' }).click();
  await page.getByRole('heading', { name: 'Paramètres' }).waitFor();
  egal(await page.getByText(/exemples créés/).count(), 0, 'ancien message disparu');
});

test('formulaire : après un enregistrement refusé, le focus va au premier champ en erreur', async ({ nouvellePage }) => {
  const page = await nouvellePage();
  await page.getByLabel('Code PIN personnel (6 chiffres) *').fill('123456');
  await page.getByRole('button', { name: 'Créer le compte et démarrer' }).click();
  await page.locator('button[data-module="module1"]').click();
  await page.locator('.nk-espace').getByRole('button', { name: 'Créer le premier élément' }).click();
  await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
  await page.getByText('Le champ « Intitulé du plan » est obligatoire.').waitFor();
  await attendre(async () => (await focus(page)).endsWith('intitule_plan'), 'focus sur le premier champ fautif');
});
