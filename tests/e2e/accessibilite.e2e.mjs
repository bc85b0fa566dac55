// Audit axe-core (WCAG 2.1 A et AA, bonnes pratiques) des écrans Équipe, Journal, Paramètres avec
// le dialogue de sauvegarde, Formation avec une évaluation ouverte, Aide, À propos, Projection et
// visionneuse A4, dans les deux thèmes, à 1280 et 390 px : aucune violation.
import { decrireViolations, violationsAxe } from './audit-axe.mjs';
import { attendre, test, verifier } from './outils.mjs';
import { chargerExemples, mettreEnRoute } from './parcours.mjs';

const BONNES_MODULE1 = [
  'Objectif retraite',
  'Code plan',
  'Feuille de route patrimoniale retraite A4',
  "Dans un espace d'entraînement isolé qui ne modifie jamais les données réelles",
  "Imprimer une Fiche vierge depuis la liste puis reporter sans doublon dans l'application",
];
const ENVELOPPE = JSON.stringify({ version: 1, algorithme: 'AES-256-GCM', kdf: 'PBKDF2-SHA-256', iterations: 600000, sel: Array(16).fill(1), iv: Array(12).fill(2), donnees: Array(16).fill(9) });

for (const theme of ['clair', 'sombre']) {
  for (const [largeur, hauteur] of [[1280, 800], [390, 844]]) {
    test(`accessibilité axe en thème ${theme} à ${largeur} px : équipe, journal, sauvegarde, formation, aide, à propos, projection, aperçu`, async (ctx) => {
      const telephone = largeur < 640;
      const page = await ctx.nouvellePage({ largeur, hauteur, tactile: telephone, ouvrir: false });
      await page.addInitScript((t) => localStorage.setItem('nakori-theme', t), theme);
      await page.goto(`${ctx.url}/index.html`);
      await mettreEnRoute(page);
      await chargerExemples(page);

      const ouvrir = async (nom) => {
        if (telephone) {
          await page.getByRole('button', { name: 'Menu principal' }).click();
          await page.getByRole('navigation', { name: 'Menu principal' }).getByRole('button', { name: nom, exact: true }).click();
        } else if (nom === 'Paramètres') {
          await page.getByRole('banner').getByRole('button', { name: 'Paramètres', exact: true }).click();
        } else {
          await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: nom, exact: true }).click();
        }
      };
      const fautes = [];
      const auditer = async (ecran) => {
        const v = await violationsAxe(page);
        if (v.length > 0) fautes.push(`${ecran} :\n${decrireViolations(v)}`);
      };

      await ouvrir('Équipe & Wi-Fi');
      await page.getByRole('heading', { name: "Comptes de l'équipe" }).waitFor();
      await auditer('équipe');

      await ouvrir("Journal d'audit");
      await page.getByRole('cell', { name: /GENERATION_EXEMPLES/ }).waitFor();
      await page.getByRole('button', { name: "Vérifier l'intégrité SHA-256" }).click();
      await page.getByText(/^Chaîne SHA-256 intacte/).waitFor();
      await auditer('journal');

      await ouvrir('Paramètres');
      await page.getByRole('heading', { name: /Identité de votre entreprise/ }).waitFor();
      await auditer('paramètres');
      const dialogue = page.getByRole('dialog', { name: 'Sauvegarde chiffrée AES-256-GCM' });
      await page.getByRole('button', { name: 'Exporter sauvegarde AES-256-GCM' }).click();
      await dialogue.getByLabel('Phrase secrète *', { exact: true }).fill('phrase de famille 2026');
      await dialogue.getByLabel('Confirmez la phrase secrète *').fill('phrase de famille 2025');
      await dialogue.getByRole('button', { name: 'Chiffrer et enregistrer' }).click();
      await dialogue.getByRole('alert').waitFor();
      await auditer('dialogue de sauvegarde (export)');
      await dialogue.getByRole('button', { name: 'Annuler' }).click();
      for (const [texte, ecran] of [[ENVELOPPE, 'restauration'], ['pas une sauvegarde', 'fichier refusé']]) {
        await page.getByLabel('Restaurer sauvegarde').setInputFiles({ name: 's.nakori.json', mimeType: 'application/json', buffer: Buffer.from(texte) });
        await dialogue.waitFor();
        await auditer(`dialogue de sauvegarde (${ecran})`);
        await page.keyboard.press('Escape');
        await dialogue.waitFor({ state: 'detached' });
      }

      await ouvrir('Formation');
      await page.getByTestId('evaluer-module1').click();
      const quiz = page.getByTestId('quiz-formation');
      await quiz.waitFor();
      await auditer('formation (évaluation ouverte)');
      for (const [i, texte] of BONNES_MODULE1.entries()) await quiz.locator('fieldset').nth(i).getByLabel(texte, { exact: true }).check();
      await page.getByTestId('soumettre-quiz-formation').click();
      await page.getByTestId('certificat-module1').click();
      const titre = page.getByRole('dialog', { name: 'Titre officiel NAKORI' });
      await attendre(() => titre.getByAltText('Cachet officiel NAKORI').evaluate((img) => img.complete && img.naturalWidth > 0), 'cachet chargé');
      await auditer('formation (certificat)');
      await page.keyboard.press('Escape');
      await titre.waitFor({ state: 'detached' });

      await ouvrir('Aide');
      await page.getByTestId('ecran-aide').waitFor();
      await auditer('aide');

      await ouvrir('À propos');
      const apropos = page.getByTestId('ecran-apropos');
      await attendre(() => apropos.getByAltText('Logo officiel NAKORI').evaluate((img) => img.complete && img.naturalWidth > 0), 'logo chargé');
      await auditer('à propos');

      await ouvrir('Projection retraite');
      await page.getByRole('heading', { name: 'Plan, hypothèses et graphiques' }).waitFor();
      await attendre(async () => (await page.locator('.ecran-projection .graphique-zone canvas').count()) === 4, 'graphiques dessinés');
      await auditer('projection');

      // aperçu A4 d'une fiche
      if (telephone) {
        await ouvrir('Objectifs et plans retraite');
        await page.getByRole('button', { name: 'Actions pour VLR-2026-001' }).click();
        await page.getByRole('button', { name: 'Consulter / PDF A4 interne' }).click();
      } else {
        await ouvrir('Tableau de bord');
        await page.locator('button[data-module="module1"]').click();
        await page.locator('.nk-espace').getByRole('row', { name: /VLR-2026-001/ }).getByRole('button', { name: 'Ouvrir' }).click();
        await page.getByRole('button', { name: 'Aperçu' }).click();
      }
      await page.getByTestId('visualiseur-a4-interne').waitFor();
      await page.getByTestId('doc-page-ind').waitFor();
      await auditer('aperçu A4');

      verifier(fautes.length === 0, `violations axe en thème ${theme} à ${largeur} px :\n${fautes.join('\n')}`);
    }, { delaiMs: 150000 });
  }
}

/** Marque la zone vivante vide de `dans`, déclenche l'action, vérifie que le texte arrive dans la même zone. */
async function memeZoneVivante(page, dans, action, texte) {
  const zones = page.locator(`${dans} [role="status"]`);
  await attendre(async () => (await zones.count()) >= 1, `zone vivante présente dans ${dans}`);
  const vides = await zones.evaluateAll((z) => z.filter((e) => e.textContent.trim() === '').map((e) => (e.dataset.essai = 'avant')));
  verifier(vides.length >= 1, `zone vivante vide dans ${dans} avant le message`);
  await action();
  await attendre(async () => (await page.locator(`${dans} [role="status"][data-essai="avant"]`).allTextContents()).some((t) => t.includes(texte)), `« ${texte} » écrit dans la zone déjà présente`);
}

test('zones vivantes : déjà en place et vides, leur texte change (paramètres, module, formation, bandeau du mode formation)', async (ctx) => {
  const page = await ctx.nouvellePage();
  await mettreEnRoute(page);
  await page.getByRole('button', { name: 'Paramètres', exact: true }).click();
  await memeZoneVivante(page, '.ecran-parametres', () => page.getByRole('button', { name: 'Générer des exemples' }).click(), '15 exemples créés.');

  await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: 'Objectifs et plans retraite' }).click();
  await page.locator('.nk-espace').getByRole('row', { name: /VLR-2026-001/ }).waitFor();
  await memeZoneVivante(page, '.nk-espace', () => page.locator('.nk-espace').getByRole('button', { name: 'CSV', exact: true }).click(), 'téléchargé');

  await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: 'Formation', exact: true }).click();
  await page.getByTestId('evaluer-module2').click();
  await memeZoneVivante(page, '.ecran-formation', () => page.getByTestId('soumettre-quiz-formation').click(), 'Répondez à l');
  // bandeau du mode formation : sa zone est dans le cadre avant l'entrée dans le mode
  await memeZoneVivante(
    page,
    '.cadre',
    () => page.locator('[data-module="module1"]').getByRole('button', { name: "S'entraîner en mode formation" }).click(),
    'Mode formation — Données fictives isolées',
  );
});
