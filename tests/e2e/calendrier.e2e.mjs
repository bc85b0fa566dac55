// Calendrier du champ date : Échap dans la création rapide, calendrier entier dans la fenêtre
// (téléphone, dialogue), noms de mois lisibles en entier.
import { egal, test, verifier } from './outils.mjs';
import { mettreEnRoute } from './parcours.mjs';
import { debordementHorizontal, horsFenetre } from './mesures.mjs';

const contenu = (page) => page.locator('.nk-espace');

async function nouveauReleve(page) {
  await page.locator('button[data-module="module2"]').click();
  await contenu(page).getByRole('button', { name: 'Créer le premier élément' }).click();
  await page.getByRole('heading', { name: /^Enregistrer — / }).waitFor();
}

/** Le calendrier ouvert est entier dans la fenêtre et ses boutons du bas sont cliquables. */
async function verifierCalendrierVisible(page, nom) {
  const cal = page.locator('.nk-calendrier');
  egal(await horsFenetre(page, '.nk-calendrier'), [], `${nom} : calendrier dans la largeur`);
  const r = await cal.evaluate((el) => {
    const b = el.getBoundingClientRect();
    const fermer = [...el.querySelectorAll('button')].find((x) => x.textContent === 'Fermer').getBoundingClientRect();
    const auCentre = document.elementFromPoint(fermer.left + fermer.width / 2, fermer.top + fermer.height / 2);
    return { haut: b.top, bas: b.bottom, hauteur: innerHeight, fermerAtteint: el.contains(auCentre) };
  });
  verifier(r.haut >= 0 && r.bas <= r.hauteur, `${nom} : calendrier coupé en hauteur ${JSON.stringify(r)}`);
  verifier(r.fermerAtteint, `${nom} : le bouton « Fermer » du calendrier est caché`);
}

test('Échap ferme le calendrier de la création rapide sans fermer le dialogue ni perdre la saisie', async ({ nouvellePage }) => {
  const page = await nouvellePage({ largeur: 1280, hauteur: 720 });
  await mettreEnRoute(page);
  await nouveauReleve(page);
  await page.getByRole('button', { name: /^Créer rapidement : / }).first().click();
  const dialogue = page.getByRole('dialog', { name: /^Création rapide/ });
  await dialogue.waitFor();
  await dialogue.getByLabel('Intitulé du plan *').fill('Plan saisi dans le dialogue');
  await dialogue.getByRole('button', { name: /^Ouvrir le calendrier pour / }).click();
  const calendrier = page.getByRole('dialog', { name: /^Calendrier / });
  await calendrier.waitFor();
  await verifierCalendrierVisible(page, 'création rapide');
  // Échap depuis le bouton du calendrier, puis depuis un jour de la grille
  await page.keyboard.press('Escape');
  egal(await calendrier.count(), 0, 'calendrier fermé');
  verifier(await dialogue.isVisible(), 'le dialogue reste ouvert');
  egal(await dialogue.getByLabel('Intitulé du plan *').inputValue(), 'Plan saisi dans le dialogue', 'saisie gardée');
  await dialogue.getByRole('button', { name: /^Ouvrir le calendrier pour / }).click();
  await calendrier.getByRole('button', { name: /^1 / }).focus();
  await page.keyboard.press('Escape');
  egal(await calendrier.count(), 0, 'calendrier fermé depuis la grille');
  verifier(await dialogue.isVisible(), 'le dialogue reste ouvert (grille)');
  // un second Échap ferme alors le dialogue
  await page.keyboard.press('Escape');
  await dialogue.waitFor({ state: 'detached' });
});

test('le clavier qui quitte le champ date (Tab) ferme son calendrier', async ({ nouvellePage }) => {
  const page = await nouvellePage({ largeur: 1280, hauteur: 720 });
  await mettreEnRoute(page);
  await nouveauReleve(page);
  const bouton = page.getByRole('button', { name: /^Ouvrir le calendrier pour / }).first();
  await bouton.focus();
  await page.keyboard.press('Enter');
  const calendrier = page.getByRole('dialog', { name: /^Calendrier / });
  await calendrier.waitFor();
  let dehors = false;
  for (let i = 0; i < 80 && !dehors; i++) {
    await page.keyboard.press('Tab');
    dehors = await page.evaluate(() => !document.activeElement?.closest('.nk-date'));
  }
  verifier(dehors, 'le focus quitte le champ date');
  egal(await calendrier.count(), 0, 'calendrier fermé quand le focus part ailleurs');
});

test('téléphone : le calendrier d’un champ de droite reste dans l’écran ; mois lisibles en entier', async ({ nouvellePage }) => {
  const page = await nouvellePage({ largeur: 390, hauteur: 844, tactile: true });
  await mettreEnRoute(page);
  await page.locator('button[data-module="module1"]').click();
  await contenu(page).getByRole('button', { name: 'Créer le premier élément' }).click();
  await page.getByRole('heading', { name: /^Enregistrer — / }).waitFor();
  const boutons = page.getByRole('button', { name: /^Ouvrir le calendrier pour / });
  const n = await boutons.count();
  verifier(n > 0, 'au moins un champ date');
  let aDroite = 0;
  for (let i = 0; i < n; i++) {
    const b = boutons.nth(i);
    await b.scrollIntoViewIfNeeded();
    const x = (await b.boundingBox()).x;
    if (x > 195) aDroite++;
    await b.click();
    await verifierCalendrierVisible(page, `champ date ${i + 1} (x = ${Math.round(x)})`);
    verifier((await debordementHorizontal(page)) <= 0, 'pas de défilement horizontal');
    const mois = page.locator('.nk-calendrier select[aria-label="Mois"]');
    for (const nom of ['Septembre', 'Novembre', 'Décembre']) {
      await mois.selectOption({ label: nom });
      const coupe = await mois.evaluate((el) => {
        const c = document.createElement('canvas').getContext('2d');
        const s = getComputedStyle(el);
        c.font = `${s.fontWeight} ${s.fontSize} ${s.fontFamily}`;
        return c.measureText(el.selectedOptions[0].text).width + 20 > el.clientWidth;
      });
      verifier(!coupe, `mois « ${nom} » coupé dans la liste`);
    }
    await page.keyboard.press('Escape');
  }
  verifier(aDroite > 0, 'un champ date dans la moitié droite a été essayé');
});
