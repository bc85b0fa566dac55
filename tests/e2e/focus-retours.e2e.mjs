// Focus au clavier : calendrier ouvert par Entrée (sur le jour choisi), garde des Paramètres
// fermée par Échap à 200 % (jamais sur la page), dérivation de la clé d'une sauvegarde (focus
// gardé dans le dialogue), fin d'une restauration (focus rendu à « Restaurer sauvegarde »).
import { readFileSync } from 'node:fs';
import { attendre, egal, test, verifier } from './outils.mjs';
import { chargerExemples, mettreEnRoute } from './parcours.mjs';

const actif = (page) =>
  page.evaluate(() => {
    const a = document.activeElement;
    return {
      corps: !a || a === document.body,
      dialogue: !!a?.closest('[role="dialog"]'),
      calendrier: !!a?.closest('.nk-calendrier'),
      jour: a?.getAttribute('data-jour') ?? '',
      nom: (a?.getAttribute('aria-label') || a?.labels?.[0]?.textContent || a?.textContent || '').trim(),
    };
  });

async function allerA(page, nom) {
  if (await page.getByRole('button', { name: 'Menu principal' }).isVisible()) {
    await page.getByRole('button', { name: 'Menu principal' }).click();
    await page.getByRole('navigation', { name: 'Menu principal' }).getByRole('button', { name: nom, exact: true }).click();
  } else if (nom === 'Paramètres') await page.getByRole('banner').getByRole('button', { name: 'Paramètres', exact: true }).click();
  else await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: nom, exact: true }).click();
}

test('calendrier ouvert par Entrée : focus sur le jour choisi', async ({ nouvellePage }) => {
  const page = await nouvellePage();
  await mettreEnRoute(page);
  await page.locator('button[data-module="module1"]').first().click();
  await page.locator('.nk-espace').getByRole('button', { name: /^(Ajouter|Créer le premier)/ }).first().click();
  const champ = page.getByLabel(/^Date cible/);
  await champ.fill('17/03/2031');
  await page.getByRole('button', { name: /^Ouvrir le calendrier pour Date cible/ }).focus();
  await page.keyboard.press('Enter');
  await page.locator('.nk-calendrier').waitFor();
  await attendre(async () => (await actif(page)).calendrier, 'focus dans le calendrier');
  egal((await actif(page)).jour, '17', 'focus sur le jour choisi');
});

test('garde des Paramètres à 200 % : Échap rend le focus à un contrôle de la page', async ({ nouvellePage }) => {
  const page = await nouvellePage({ largeur: 640, hauteur: 400 });
  await mettreEnRoute(page);
  await allerA(page, 'Paramètres');
  await page.getByLabel('Ville signature').fill('Ouesso');
  await allerA(page, 'Aide');
  const garde = page.getByRole('dialog', { name: 'Quitter le formulaire en cours' });
  await garde.waitFor();
  await page.keyboard.press('Escape');
  await attendre(async () => (await garde.count()) === 0, 'garde fermée');
  const a = await actif(page);
  verifier(!a.corps, `focus rendu à un contrôle, non à la page : ${JSON.stringify(a)}`);
});

test('sauvegarde : focus gardé pendant la dérivation, rendu à « Restaurer sauvegarde » après la restauration', async ({ nouvellePage }) => {
  const page = await nouvellePage({ largeur: 1280, hauteur: 900 });
  await mettreEnRoute(page);
  await chargerExemples(page);
  await allerA(page, 'Paramètres');
  const dialogue = page.getByRole('dialog', { name: 'Sauvegarde chiffrée AES-256-GCM' });
  await page.getByRole('button', { name: 'Exporter sauvegarde AES-256-GCM' }).click();
  await dialogue.getByLabel('Phrase secrète *', { exact: true }).fill('phrase de famille 2026');
  await dialogue.getByLabel('Confirmez la phrase secrète *', { exact: true }).fill('phrase de famille 2026');
  const pendant = async () =>
    page.evaluate(
      () =>
        new Promise((ok) => {
          const voir = () => {
            const s = document.querySelector('.formulaire-sauvegarde .ligne-statut');
            // un contrôle désactivé qui garde le focus le perd au prochain évènement : compté dehors
            const a = document.activeElement;
            if (s?.textContent) ok({ dansDialogue: !!a?.closest('[role="dialog"]') && !a.disabled });
            else requestAnimationFrame(voir);
          };
          voir();
        }),
    );
  const [telechargement, pendantExport] = await Promise.all([page.waitForEvent('download'), pendant(), page.keyboard.press('Enter')]);
  verifier(pendantExport.dansDialogue, 'pendant la dérivation de l’export, le focus reste dans le dialogue');
  const texte = readFileSync(await telechargement.path(), 'utf8');
  await dialogue.waitFor({ state: 'detached' });

  await page.getByLabel('Restaurer sauvegarde').setInputFiles({ name: 'vlr.json', mimeType: 'application/json', buffer: Buffer.from(texte, 'utf8') });
  await dialogue.getByLabel('Je remplace les fiches actuelles').check();
  await dialogue.getByLabel('Phrase secrète *', { exact: true }).fill('phrase de famille 2026');
  const [pendantRestauration] = await Promise.all([pendant(), page.keyboard.press('Enter')]);
  verifier(pendantRestauration.dansDialogue, 'pendant la dérivation de la restauration, le focus reste dans le dialogue');
  await page.getByText(/Sauvegarde restaurée/).first().waitFor();
  await attendre(async () => (await actif(page)).nom === 'Restaurer sauvegarde', 'focus rendu à « Restaurer sauvegarde »');
});
