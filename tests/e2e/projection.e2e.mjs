// Projection retraite dans Chromium sans hôte : exemples chargés, carte du tableau de bord,
// écran ouvert, phrase de synthèse, un curseur change les chiffres (et reste gardé sur
// l'appareil), graphiques et tableaux présents, PDF d'une page ; lisible dans les deux thèmes
// de 390 à 1920 px ; mode formation sur les fiches d'entraînement.
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { attendre, dossierCaptures, egal, test, verifier } from './outils.mjs';
import { mettreEnRoute } from './parcours.mjs';
import { pagesDuPdf, verifierPdf } from './pdf-outils.mjs';
import { contrastesInsuffisants, debordementHorizontal } from './mesures.mjs';

const ecran = (page) => page.locator('.ecran-projection');
const phrase = (page) => ecran(page).getByTestId('phrase-projection');
const chiffre = (page, libelle) => ecran(page).locator(`[data-chiffre="${libelle}"]`).textContent();

async function chargerExemples(page) {
  await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).click();
  await page.getByTestId('carte-projection').getByText(/^Au rythme actuel, vous atteindrez \d+ % de votre objectif au 31\/12\/2046/).waitFor({ timeout: 30000 });
}

async function ouvrirProjection(page, largeur) {
  if (largeur < 640) {
    await page.getByRole('button', { name: 'Menu principal' }).click();
    await page.getByRole('navigation', { name: 'Menu principal' }).getByRole('button', { name: 'Projection retraite', exact: true }).click();
  } else {
    await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: 'Projection retraite', exact: true }).click();
  }
  await page.getByRole('heading', { name: 'Plan, hypothèses et graphiques' }).waitFor();
  await phrase(page).waitFor();
}

async function graphiquesDessines(page) {
  await attendre(async () => (await ecran(page).locator('.graphique-zone canvas').count()) === 4, 'quatre graphiques dessinés');
}

test('projection : exemples, phrase, curseur, graphiques, tableaux et PDF', async (ctx) => {
  const page = await ctx.nouvellePage({ ouvrir: false });
  // jour fixe : 240 mois jusqu'au 31/12/2046, chiffres connus du moteur
  await page.clock.setFixedTime(new Date(2026, 11, 14, 10, 0, 0));
  await page.goto(`${ctx.url}/index.html`);
  await mettreEnRoute(page);
  await chargerExemples(page);
  await ouvrirProjection(page, 1280);

  egal(await ecran(page).getByLabel('Plan retraite').inputValue(), 'VLR-2026-001', 'premier plan choisi');
  // rythme des exemples (12 derniers mois) : objectif dépassé
  verifier((await phrase(page).textContent()).endsWith("aucun effort supplémentaire n'est nécessaire."), 'objectif dépassé au rythme des fiches');
  // épargne saisie : mêmes chiffres que le moteur natif (capital 21 500 000, 50 000 par mois, 5 %, 240 mois)
  await ecran(page).locator('input[name="epargneSaisie"]').fill('50000');
  const avant = 'Au rythme actuel, vous atteindrez 93 % de votre objectif au 31/12/2046 ; il faut épargner 14 905 FCFA de plus par mois.';
  await attendre(async () => (await phrase(page).textContent()) === avant, 'phrase du rythme saisi');
  egal(await chiffre(page, 'Capital projeté à la date cible'), '78 873 450 FCFA', 'capital projeté');
  const capitalAvant = await chiffre(page, 'Capital projeté à la date cible');
  await graphiquesDessines(page);

  // curseur du rendement : chiffres et phrase recalculés, valeur gardée par appareil
  await ecran(page).locator('input[name="rendement"]').fill('8');
  await attendre(async () => (await chiffre(page, 'Capital projeté à la date cible')) !== capitalAvant, 'capital recalculé');
  verifier((await phrase(page).textContent()) !== avant, 'phrase recalculée');
  egal(await ecran(page).locator('[data-hypothese="rendement"]').textContent(), '8 %', 'valeur affichée du curseur');
  const garde = await page.evaluate(() => JSON.parse(localStorage.getItem('nakori-projection-hypotheses-v1') ?? '{}'));
  egal(garde.rendement, 8, 'hypothèse gardée');

  // autre plan : ses propres chiffres
  await ecran(page).getByLabel('Plan retraite').selectOption('VLR-2026-002');
  await attendre(async () => (await phrase(page).textContent()).includes('au 30/06/2041'), 'phrase du second plan');

  // tableaux de remplacement : une ligne par point du graphique
  const tableaux = ecran(page).locator('.tableau-graphique table');
  egal(await tableaux.count(), 4, 'un tableau par graphique');
  egal(await ecran(page).getByRole('table', { name: /^Capital projeté et objectif.*tableau des valeurs$/ }).locator('tbody tr').count(), 16, 'capital : aujourd’hui puis chaque année jusqu’en 06/2041');
  egal(await ecran(page).getByRole('table', { name: /^Versements d'épargne.*tableau des valeurs$/ }).locator('tbody tr').count(), 12, '12 mois de versements');
  await graphiquesDessines(page);
  await ctx.capture(page, 'projection-1280');

  // PDF d'une page
  const [dl] = await Promise.all([page.waitForEvent('download', { timeout: 30000 }), ecran(page).getByRole('button', { name: 'Exporter en PDF' }).click()]);
  egal(dl.suggestedFilename(), 'Projection-retraite-VLR-2026-002.pdf', 'nom du PDF');
  const octets = readFileSync(await dl.path());
  writeFileSync(join(dossierCaptures(), 'projection.pdf'), octets);
  verifierPdf(octets);
  const pages = pagesDuPdf(octets).map((p) => p.replace(/\s+/g, ' '));
  egal(pages.length, 1, 'une seule page');
  verifier(execFileSync('pdfimages', ['-list', join(dossierCaptures(), 'projection.pdf')], { encoding: 'utf8' }).includes('image'), 'graphique du capital dans le PDF');
  for (const attendu of ['PROJECTION RETRAITE', 'VLR-2026-002', 'au 30/06/2041', 'Rendement annuel', 'Capital projeté à la date cible', 'Page 1 sur 1']) {
    verifier(pages[0].includes(attendu), `PDF : « ${attendu} » attendu`);
  }
});

test('projection en mode formation : seulement les fiches d’entraînement', async (ctx) => {
  const page = await ctx.nouvellePage();
  await mettreEnRoute(page);
  await chargerExemples(page);
  // pratique du module 1 depuis la Formation : mode formation, un plan d'entraînement
  await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: 'Formation' }).click();
  await page.getByTestId('ecran-formation').locator('[data-module="module1"]').getByRole('button', { name: "S'entraîner en mode formation" }).click();
  await page.getByRole('heading', { level: 1, name: 'Objectifs et plans retraite' }).waitFor();
  await page.locator('.nk-espace').getByRole('button', { name: 'Créer le premier élément' }).click();
  await page.getByLabel('Intitulé du plan *').fill('Plan d’entraînement');
  await page.getByLabel('Rente visée (FCFA) *').fill('250000');
  await page.getByLabel('Capital cible (FCFA) *').fill('40000000');
  await page.getByLabel('Déjà constitué (FCFA) *').fill('40000000');
  await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
  await ouvrirProjection(page, 1280);
  await ecran(page).getByText("Mode formation : projection calculée sur les fiches d'entraînement.").waitFor();
  const options = await ecran(page).getByLabel('Plan retraite').locator('option').allTextContents();
  egal(options.length, 1, 'un seul plan : celui d’entraînement');
  verifier(options[0].endsWith('Plan d’entraînement'), `plan : ${options[0]}`);
  const texte = await phrase(page).textContent();
  verifier(/objectif est atteint|aucun effort supplémentaire/.test(texte), `objectif atteint : ${texte}`);
});

for (const [theme, largeur, hauteur] of [['sombre', 390, 844], ['clair', 390, 844], ['clair', 1920, 1080], ['sombre', 1280, 800]]) {
  test(`projection en thème ${theme} à ${largeur} px : lisible et entière`, async (ctx) => {
    const page = await ctx.nouvellePage({ largeur, hauteur, tactile: largeur < 640, ouvrir: false });
    await page.addInitScript((theme) => localStorage.setItem('nakori-theme', theme), theme);
    await page.goto(`${ctx.url}/index.html`);
    await mettreEnRoute(page);
    await chargerExemples(page);
    await ouvrirProjection(page, largeur);
    await graphiquesDessines(page);
    const fautes = await contrastesInsuffisants(page, 'body');
    verifier(fautes.length === 0, `contraste insuffisant\n      ${fautes.slice(0, 8).join('\n      ')}`);
    const deborde = await debordementHorizontal(page);
    verifier(deborde <= 0, `la page déborde de ${deborde} px`);
    await ctx.capture(page, `projection-${theme}-${largeur}`);
  });
}
