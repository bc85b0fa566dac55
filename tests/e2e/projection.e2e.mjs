// Projection retraite dans Chromium sans hôte : exemples chargés, carte du tableau de bord,
// écran ouvert, phrase de synthèse, un curseur change les chiffres (et reste gardé sur
// l'appareil), graphiques et tableaux présents, PDF d'une page ; lisible dans les deux thèmes
// de 390 à 1920 px ; mode formation sur les fiches d'entraînement.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { attendre, dossierCaptures, egal, test, verifier } from './outils.mjs';
import { mettreEnRoute, ouvrirModule } from './parcours.mjs';
import { pagesDuPdf, verifierPdf } from './pdf-outils.mjs';
import { contrastesInsuffisants, debordementHorizontal } from './mesures.mjs';

const ecran = (page) => page.locator('.ecran-projection');
const phrase = (page) => ecran(page).getByTestId('phrase-projection');
// espaces insécables (avant « % ») lues comme des espaces
const texteDe = async (loc) => (await loc.textContent()).replace(/\u00a0/g, ' ');
const chiffre = (page, libelle) => texteDe(ecran(page).locator(`[data-chiffre="${libelle}"]`));

async function chargerExemples(page) {
  await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).click();
  await page.getByTestId('carte-projection').getByText(/^Au rythme actuel, vous atteindrez \d+\s% de votre objectif au 31\/12\/2046/).waitFor({ timeout: 30000 });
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
  await page.getByTestId('carte-projection').getByText(/probabilité/).waitFor({ timeout: 30000 });
  const carte = await texteDe(page.getByTestId('carte-projection').locator('.phrase-projection'));
  await ouvrirProjection(page, 1280);

  egal(await ecran(page).getByLabel('Plan retraite').inputValue(), 'VLR-2026-001', 'premier plan choisi');
  // versements des contrats : le DAT de 5 000 000 est déjà versé, seule une mensualité de 125 000 reste ;
  // attendus d'un calcul indépendant (21 500 000 de départ, 5 %, inflation 3 %, 240 mois puis 25 ans à 650 000)
  const texte = await texteDe(phrase(page));
  verifier(texte.startsWith("Au rythme actuel, vous atteindrez 38 % de votre objectif au 31/12/2046, et votre argent s'épuise en 05/2051, après 4 ans et 5 mois de retraite au lieu de durer les 25 ans de retraite (probabilité "), texte);
  verifier(/ qu'il dure\) : épargnez [\d ]+ FCFA de plus par mois pour qu'il dure avec une probabilité de 80 % \(528 402 FCFA au rendement moyen\)\.$/.test(texte), texte);
  // la carte du tableau de bord dit la même phrase que l'écran, probabilité comprise
  egal(carte, texte, 'phrase de la carte = phrase de l’écran');
  egal(await chiffre(page, 'Capital à la date cible'), '32 478 309 FCFA', "capital à la date cible, monnaie d'aujourd'hui");
  egal(await chiffre(page, 'Rente indexée que le capital soutient'), '138 222 FCFA', 'rente indexée au taux réel');
  egal(await chiffre(page, 'Solde mensuel à la retraite'), '-511 778 FCFA', 'solde mensuel');
  // épargne saisie : 125 000 par mois jusqu'au départ
  await ecran(page).locator('input[name="epargneSaisie"]').fill('125000');
  await attendre(async () => (await chiffre(page, 'Capital à la date cible')) === '60 738 770 FCFA', 'capital au rythme saisi');
  const avant = await texteDe(phrase(page));
  verifier(avant.startsWith('Au rythme actuel, vous atteindrez 71 % de votre objectif au 31/12/2046'), avant);
  // monnaie de chaque année : le capital nominal
  await ecran(page).getByLabel(/Montrer le capital et la rente en monnaie de chaque année/).check();
  await attendre(async () => (await chiffre(page, 'Capital à la date cible')) === '109 700 975 FCFA', 'capital nominal');
  await ecran(page).getByLabel(/Montrer le capital et la rente en monnaie de chaque année/).uncheck();
  const capitalAvant = await chiffre(page, 'Capital à la date cible');
  await graphiquesDessines(page);
  // ce qui change la réponse : quatre changements
  egal(await ecran(page).getByRole('table', { name: 'Ce qui change la réponse' }).locator('tbody tr').count(), 4, 'quatre sensibilités');

  // curseur du rendement : chiffres et phrase recalculés, valeur gardée par appareil
  await ecran(page).locator('input[name="rendement"]').fill('8');
  await attendre(async () => (await chiffre(page, 'Capital à la date cible')) !== capitalAvant, 'capital recalculé');
  verifier((await texteDe(phrase(page))) !== avant, 'phrase recalculée');
  egal(await ecran(page).locator('[data-hypothese="rendement"]').textContent(), '8 %', 'valeur affichée du curseur');
  const garde = await page.evaluate(() => JSON.parse(localStorage.getItem('nakori-projection-hypotheses-v2') ?? '{}'));
  egal(garde.rendement, 8, 'hypothèse gardée');

  // autre plan : ses propres chiffres
  await ecran(page).getByLabel('Plan retraite').selectOption('VLR-2026-002');
  await attendre(async () => (await texteDe(phrase(page))).includes('au 30/06/2041'), 'phrase du second plan');

  // tableaux de remplacement : une ligne par point du graphique
  const tableaux = ecran(page).locator('.tableau-graphique table');
  egal(await tableaux.count(), 4, 'un tableau par graphique');
  // 174 mois d'épargne puis 300 de retraite : chaque année, le départ (06/2041) et la fin
  egal(await ecran(page).getByRole('table', { name: /^Capital projeté et objectif.*tableau des valeurs$/ }).locator('tbody tr').count(), 42, 'capital sur les deux phases');
  verifier(await ecran(page).getByRole('table', { name: /^Capital projeté et objectif.*tableau des valeurs$/ }).getByRole('rowheader', { name: '06/2041 (départ)' }).count() === 1, 'départ au 06/2041');
  egal(await ecran(page).getByRole('table', { name: /^Versements prévus.*tableau des valeurs$/ }).locator('tbody tr').count(), 12, '12 mois de versements prévus');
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
  // graphique du capital dessiné en vecteurs : ses dates, le départ et la légende sont du texte
  verifier((pages[0].match(/\b\d\d\/\d{4}\b/g) ?? []).length >= 5 && ['Départ', 'Capital projeté', 'centiles 10 à 90'].every((t) => pages[0].includes(t)), 'graphique du capital dans le PDF, daté et légendé');
  // le PDF dit ce que dit l'écran : phrase, probabilité, rente d'aujourd'hui, solde mensuel
  const probaEcran = await chiffre(page, "Probabilité que l'argent dure");
  for (const attendu of ['PROJECTION RETRAITE', 'VLR-2026-002', (await texteDe(phrase(page))).slice(0, 60), 'Rendement annuel', 'Capital à la date cible',
    await chiffre(page, 'Rente indexée que le capital soutient'), 'Solde mensuel à la retraite', await chiffre(page, 'Solde mensuel à la retraite'), probaEcran, 'Ce qui change la réponse', 'Page 1 sur 1']) {
    verifier(pages[0].includes(attendu), `PDF : « ${attendu} » attendu`);
  }
});

test('projection : studios vendus, loyers arrêtés ; rafale de curseur sans figer la page, la dernière valeur gagne', async (ctx) => {
  const page = await ctx.nouvellePage({ ouvrir: false });
  await page.clock.setFixedTime(new Date(2026, 11, 14, 10, 0, 0));
  await page.addInitScript(() => {
    window.__longues = [];
    new PerformanceObserver((l) => {
      for (const e of l.getEntries()) window.__longues.push(Math.round(e.duration));
    }).observe({ type: 'longtask', buffered: true });
  });
  await page.goto(`${ctx.url}/index.html`);
  await mettreEnRoute(page);
  await chargerExemples(page);
  await ouvrirProjection(page, 1280);
  await ecran(page).getByLabel('Plan retraite').selectOption('VLR-2026-003');
  await attendre(async () => (await chiffre(page, 'Budget de la retraite')) !== '' && (await texteDe(phrase(page))).includes('01/01/2042'), 'plan VLR-2026-003');
  const soldeGarde = await chiffre(page, 'Solde mensuel à la retraite');
  const montant = (t) => Number(t.replace(/[^\d-]/g, ''));
  // vendre les studios : le prix rejoint le capital, les 240 000 de loyers cessent (jamais les deux)
  await ecran(page).getByLabel("Sort de l'actif Ensemble 2 studios modernes équipés en location").selectOption('vendre');
  await ecran(page).getByText(/s’arrête \(seul revenu de son poste au module 5\)/).waitFor();
  await attendre(async () => (await chiffre(page, 'Solde mensuel à la retraite')) !== soldeGarde, 'solde recalculé');
  const rente = await chiffre(page, 'Rente indexée que le capital soutient');
  verifier(montant(await chiffre(page, 'Solde mensuel à la retraite')) < montant(soldeGarde), 'solde plus bas sans les loyers');
  verifier((await ecran(page).locator('[data-chiffre="Budget de la retraite"]').locator('..').textContent()).includes('revenus garantis 0'), 'plus de revenu garanti');
  // « Productif » dit ce qu'il fait
  await ecran(page).getByLabel("Sort de l'actif Ensemble 2 studios modernes équipés en location").selectOption('revenu');
  await ecran(page).getByText(/Productif : gardé, il rapporte ses revenus du module 5/).waitFor();
  verifier(rente !== '', 'rente lue');

  // rafale de 8 pas du curseur : la page répond, « Calcul… » puis la dernière valeur
  await page.evaluate(() => (window.__longues = []));
  const curseur = ecran(page).locator('input[name="rendement"]');
  await curseur.focus();
  for (let k = 0; k < 8; k++) await page.keyboard.press('ArrowRight');
  egal(await ecran(page).locator('[data-hypothese="rendement"]').textContent(), '9 %', 'valeur affichée aussitôt');
  await attendre(async () => (await ecran(page).locator('.resultats-projection').getAttribute('aria-busy')) === 'false', 'calcul fini');
  const finale = await texteDe(phrase(page));
  await ecran(page).locator('input[name="rendement"]').fill('9');
  await page.waitForTimeout(300);
  egal(await texteDe(phrase(page)), finale, 'phrase de la dernière valeur');
  const longues = await page.evaluate(() => window.__longues);
  verifier(Math.max(0, ...longues) < 200, `tâches longues pendant la rafale : ${longues.join(', ')} ms`);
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
  const texte = await texteDe(phrase(page));
  verifier(texte.includes('100 % de votre objectif'), `objectif atteint : ${texte}`);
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

test('carte du tableau de bord : « Calcul… » sans bloquer le tableau de bord, reprise aussitôt au retour, recalculée après une fiche changée', async (ctx) => {
  const page = await ctx.nouvellePage({ ouvrir: false });
  await page.clock.setFixedTime(new Date(2026, 11, 14, 10, 0, 0));
  // travailleur retenu : la carte reste en calcul tant qu'il n'est pas chargé
  let liberer;
  const retenu = new Promise((ok) => (liberer = ok));
  await page.route(/travailleur-projection-[\w-]+\.js$/, async (route) => {
    await retenu;
    await route.continue();
  });
  await page.goto(`${ctx.url}/index.html`);
  await mettreEnRoute(page);
  await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).click();
  const carte = page.getByTestId('carte-projection');
  const nav = page.getByRole('navigation', { name: 'Navigation principale' });
  await carte.getByRole('status').getByText('Calcul de la projection…').waitFor();
  // pendant le calcul, le tableau de bord répond : la navigation part et revient
  await nav.getByRole('button', { name: 'Aide', exact: true }).click();
  await page.getByTestId('ecran-aide').waitFor();
  await nav.getByRole('button', { name: 'Tableau de bord', exact: true }).click();
  await carte.getByText('Calcul de la projection…').waitFor();
  liberer();
  await carte.locator('.phrase-projection').getByText(/probabilité/).waitFor({ timeout: 30000 });
  const avant = await texteDe(carte.locator('.phrase-projection'));

  // retour sans changement : phrase et graphique dès le premier rendu de la carte
  await nav.getByRole('button', { name: 'Aide', exact: true }).click();
  await page.getByTestId('ecran-aide').waitFor();
  await page.evaluate(() => {
    window.__enCalcul = false;
    new MutationObserver(() => {
      const c = document.querySelector('[data-testid="carte-projection"]');
      if (c && /Calcul de la projection/.test(c.textContent)) window.__enCalcul = true;
    }).observe(document.body, { childList: true, subtree: true, characterData: true });
  });
  await nav.getByRole('button', { name: 'Tableau de bord', exact: true }).click();
  await carte.locator('.graphique-zone canvas').waitFor();
  egal(await page.evaluate(() => window.__enCalcul), false, 'carte reprise sans « Calcul… »');
  egal(await texteDe(carte.locator('.phrase-projection')), avant, 'même phrase');

  // fiche du plan changée par le formulaire : la carte est recalculée, jamais l'ancienne phrase
  await ouvrirModule(page, 'Objectifs et plans retraite');
  await page.locator('table.nk-tableau tbody tr', { hasText: 'VLR-2026-001' }).getByRole('button', { name: 'Modifier' }).click();
  await page.getByLabel('Capital cible (FCFA) *').fill('170000000');
  await page.getByRole('button', { name: 'Mettre à jour' }).click();
  await page.getByText('Modifications enregistrées.').waitFor();
  await nav.getByRole('button', { name: 'Tableau de bord', exact: true }).click();
  await carte.locator('.phrase-projection').getByText(/probabilité/).waitFor({ timeout: 30000 });
  const apres = await texteDe(carte.locator('.phrase-projection'));
  verifier(apres.startsWith('Au rythme actuel, vous atteindrez 19 % de votre objectif au 31/12/2046'), apres);
});
