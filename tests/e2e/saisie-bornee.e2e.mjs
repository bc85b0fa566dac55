// Formulaire : un montant mal formé ou trop grand et un texte trop long sont signalés dès la
// frappe et refusés à l'enregistrement, sans arrondi ni coupe ; compteur près de la limite.
import { egal, test } from './outils.mjs';
import { mettreEnRoute, ouvrirModule } from './parcours.mjs';

test('montant tapé « 1e21 » ou au-delà du maximum refusé tel quel ; intitulé compté puis refusé au-delà de 160', async ({ nouvellePage }) => {
  const page = await nouvellePage();
  await mettreEnRoute(page);
  await ouvrirModule(page, 'Objectifs et plans retraite');
  await page.locator('.nk-espace').getByRole('button', { name: 'Créer le premier élément' }).click();
  await page.getByRole('heading', { name: 'Enregistrer — Objectif retraite' }).waitFor();

  const capital = page.getByLabel('Capital cible (FCFA) *');
  await capital.fill('1e21');
  await page.getByText('Le champ « Capital cible » attend un nombre entier de 0 à 9 007 199 254 740 991').waitFor();
  await page.getByLabel('Rente visée (FCFA) *').fill('1');
  egal(await capital.inputValue(), '1e21', 'texte gardé tel que tapé, pas 121');
  await capital.fill('123456789012345678');
  await page.getByText('Le champ « Capital cible » dépasse le maximum de 9 007 199 254 740 991 : saisissez un nombre plus petit.').waitFor();

  const intitule = page.getByLabel('Intitulé du plan *');
  await intitule.fill('a'.repeat(130));
  egal(await page.locator('.nk-compteur').count(), 1, 'compteur affiché à 80 % de la limite');
  egal(await page.locator('.nk-compteur').textContent(), '130 / 160 caractères', 'compteur');
  egal(await intitule.getAttribute('aria-describedby').then((d) => d.includes('compteur')), true, 'compteur lu avec le champ');
  await intitule.fill('a'.repeat(161));
  await page.getByText('Le champ « Intitulé du plan » est limité à 160 caractères (161 saisis) : raccourcissez-le.').waitFor();

  // enregistrement refusé : le formulaire reste, rien n'est écrit
  await page.getByLabel('Déjà constitué (FCFA) *').fill('0');
  await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
  await page.getByRole('heading', { name: 'Enregistrer — Objectif retraite' }).waitFor();
  egal(await intitule.inputValue(), 'a'.repeat(161), 'texte gardé entier');

  // corrigé : enregistré au chiffre près
  await intitule.fill('Plan maximal');
  await capital.fill('9 007 199 254 740 991');
  await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
  await page.getByText('Enregistrement créé avec succès.').waitFor();
  await page.locator('.nk-espace table.nk-tableau td', { hasText: '9 007 199 254 740 991 FCFA' }).first().waitFor();
});
