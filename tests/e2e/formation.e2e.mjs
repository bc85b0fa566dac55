// Formation dans Chromium sans hôte : pratique en mode formation (bandeau, fiche marquée), module 1
// réussi à 20/20, certificat affiché puis téléchargé en PDF (qpdf, pdftotext) ; aide et à propos ;
// écrans lisibles à 390 px et dans les deux thèmes.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { attendre, dossierCaptures, egal, test, verifier } from './outils.mjs';
import { ajouterCompte, lireTable, mettreEnRoute, seConnecter, verrouiller } from './parcours.mjs';
import { pagesDuPdf, verifierPdf } from './pdf-outils.mjs';
import { contrastesInsuffisants, debordementHorizontal } from './mesures.mjs';

const MODULE1 = 'Objectifs et plans retraite';
const ecran = (page) => page.getByTestId('ecran-formation');
const message = (page) => ecran(page).locator('.zone-message span');
const carte = (page, id) => ecran(page).locator(`[data-module="${id}"]`);

// bonnes réponses du module 1, dans l'ordre des questions
const BONNES_MODULE1 = [
  'Objectif retraite',
  'Code plan',
  'Feuille de route patrimoniale retraite A4',
  "Dans un espace d'entraînement isolé qui ne modifie jamais les données réelles",
  "Imprimer une Fiche vierge depuis la liste puis reporter sans doublon dans l'application",
];

async function ouvrirFormation(page) {
  await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: 'Formation' }).click();
  await ecran(page).waitFor();
}

/** Fiches du module 1 lues directement dans la base de la page. */
async function fichesModule1(page) {
  return (await lireTable(page, 'plans_retraite')).map((f) => ({ intitule: f.intitule_plan, est_formation: f.est_formation }));
}

async function repondre(page, reponses) {
  const quiz = page.getByTestId('quiz-formation');
  for (const [i, texte] of reponses.entries()) {
    await quiz.locator('fieldset').nth(i).getByLabel(texte, { exact: true }).check();
  }
  await page.getByTestId('soumettre-quiz-formation').click();
}

async function lisible(page, nom) {
  const fautes = await contrastesInsuffisants(page, 'body');
  verifier(fautes.length === 0, `${nom} : contraste insuffisant\n      ${fautes.slice(0, 8).join('\n      ')}`);
  const deborde = await debordementHorizontal(page);
  verifier(deborde <= 0, `${nom} : la page déborde de ${deborde} px`);
}

test('pratique en mode formation, module 1 réussi à 20/20, certificat affiché et téléchargé en PDF', async (ctx) => {
  const page = await ctx.nouvellePage();
  await mettreEnRoute(page);
  await ouvrirFormation(page);
  const ligne = await ecran(page).locator('.formation-ligne').textContent();
  const apprenant = ligne.match(/^Apprenant : (.+?) · Progression : 0 module\(s\) réussi\(s\) sur 5 \(seuil de réussite : 14\/20\)\.$/)?.[1];
  verifier(apprenant, `ligne de progression : ${ligne}`);
  await carte(page, 'module1').getByText('À commencer', { exact: true }).waitFor();

  // pratique : mode formation, bandeau, fiche marquée formation et non comptée
  await carte(page, 'module1').getByRole('button', { name: "S'entraîner en mode formation" }).click();
  await page.getByRole('heading', { level: 1, name: MODULE1 }).waitFor();
  const bandeau = page.getByRole('status').filter({ hasText: 'Mode formation — Données fictives isolées' });
  await bandeau.waitFor();
  await page.locator('.nk-espace').getByRole('button', { name: 'Créer le premier élément' }).click();
  await page.getByLabel('Intitulé du plan *').fill('Plan d’entraînement');
  await page.getByLabel('Rente visée (FCFA) *').fill('250000');
  await page.getByLabel('Capital cible (FCFA) *').fill('40000000');
  await page.getByLabel('Déjà constitué (FCFA) *').fill('1000000');
  await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
  await attendre(async () => (await fichesModule1(page)).length === 1, 'fiche d’entraînement écrite');
  egal(await fichesModule1(page), [{ intitule: 'Plan d’entraînement', est_formation: true }], 'fiche marquée formation');
  await page.getByRole('button', { name: 'Revenir au mode opérationnel' }).click();
  await attendre(async () => (await bandeau.count()) === 0, 'bandeau retiré');

  await ouvrirFormation(page);
  await attendre(
    async () => (await carte(page, 'module1').locator('.formation-carte-ligne').textContent()).includes("Fiches d'entraînement créées : 1 · Note : À évaluer"),
    'fiche d’entraînement comptée',
  );

  // évaluation incomplète refusée, puis 5/5
  await page.getByTestId('evaluer-module1').click();
  await page.getByRole('heading', { name: `Évaluation vérifiée — ${MODULE1} (notée sur 20)` }).waitFor();
  await page.getByTestId('soumettre-quiz-formation').click();
  await attendre(async () => (await message(page).textContent()) === "Répondez à l'ensemble des 5 questions avant de valider votre évaluation.", 'réponses manquantes');
  await lisible(page, 'évaluation ouverte');
  await repondre(page, BONNES_MODULE1);
  await attendre(
    async () => (await message(page).textContent()) === `Évaluation réussie pour « ${MODULE1} » : 20/20 (5/5 bonnes réponses). Certificat officiel débloqué !`,
    'message de réussite',
  );
  verifier((await page.getByTestId('quiz-formation').count()) === 0, 'évaluation fermée');
  await carte(page, 'module1').getByText('Réussi', { exact: true }).waitFor();
  verifier((await ecran(page).locator('.formation-ligne').textContent()).includes('Progression : 1 module(s) réussi(s) sur 5'), 'progression 1/5');

  // certificat à l'écran
  await page.getByTestId('certificat-module1').click();
  const dialogue = page.getByRole('dialog', { name: 'Titre officiel NAKORI' });
  await dialogue.getByRole('heading', { name: 'Certificat de réussite NAKORI' }).waitFor();
  const feuille = (await dialogue.locator('.titre-officiel').textContent()).replace(/\s+/g, ' ');
  verifier(feuille.includes(`NAKORI certifie que ${apprenant} a réussi le module « ${MODULE1} » de NAKORI Velorane avec la note vérifiée de 20/20.`), `texte du certificat : ${feuille}`);
  const reference = feuille.match(/Réf\. : (CERT-VLR-MODULE1-\d{4})/)?.[1];
  verifier(reference, 'référence affichée');
  for (const alt of ['Logo officiel NAKORI', 'Signature Manager NAKORI', 'Cachet officiel NAKORI']) {
    await attendre(() => dialogue.getByAltText(alt).evaluate((img) => img.complete && img.naturalWidth > 0), `image « ${alt} » chargée`);
  }
  await lisible(page, 'certificat');

  // PDF téléchargé
  const [dl] = await Promise.all([page.waitForEvent('download', { timeout: 30000 }), dialogue.getByTestId('telecharger-titre-pdf').click()]);
  egal(dl.suggestedFilename(), `Certificat-NAKORI-${reference}.pdf`, 'nom du PDF');
  const octets = readFileSync(await dl.path());
  writeFileSync(join(dossierCaptures(), 'formation-certificat.pdf'), octets);
  verifierPdf(octets);
  const pages = pagesDuPdf(octets).map((p) => p.replace(/\s+/g, ' '));
  egal(pages.length, 1, 'une seule page');
  for (const attendu of [apprenant, `${MODULE1} — Note 20/20`, `Réf. : ${reference}`, 'CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE']) {
    verifier(pages[0].includes(attendu), `PDF : « ${attendu} » attendu`);
  }
  await dialogue.getByText(`Fichier « Certificat-NAKORI-${reference}.pdf » téléchargé.`).waitFor();
  await ctx.capture(page, 'formation-certificat');
  await page.keyboard.press('Escape');
  await attendre(async () => (await dialogue.count()) === 0, 'dialogue fermé par Échap');
});

for (const [theme, largeur, hauteur] of [['sombre', 390, 844], ['clair', 390, 844], ['sombre', 1280, 800]]) {
  test(`formation, aide et à propos en thème ${theme} à ${largeur} px : lisibles et entiers`, async (ctx) => {
    const page = await ctx.nouvellePage({ largeur, hauteur, tactile: largeur < 640, ouvrir: false });
    await page.addInitScript((theme) => localStorage.setItem('nakori-theme', theme), theme);
    await page.goto(`${ctx.url}/index.html`);
    await mettreEnRoute(page);
    // téléphone : menu principal de l'en-tête (libellés longs) ; sinon barre latérale
    const ouvrir = async (entree, libelleMenu = entree) => {
      if (largeur < 640) {
        await page.getByRole('button', { name: 'Menu principal' }).click();
        await page.getByRole('navigation', { name: 'Menu principal' }).getByRole('button', { name: libelleMenu, exact: true }).click();
      } else {
        await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: entree, exact: true }).click();
      }
    };
    await ouvrir('Formation');
    await ecran(page).waitFor();
    await page.getByTestId('evaluer-module2').click();
    await lisible(page, `formation ${theme} ${largeur}`);
    await ctx.capture(page, `formation-${theme}-${largeur}`);

    await ouvrir('Aide');
    const aide = page.getByTestId('ecran-aide');
    await aide.getByRole('heading', { name: 'Aide interactive hors ligne — NAKORI Velorane' }).waitFor();
    // numéro d'assistance non configuré dans cette construction : aucune ligne « non renseigné »
    egal((await aide.locator('.aide-sous-titre').textContent()).trim(), 'Guide pas-à-pas disponible sans Internet', 'sous-titre sans assistance vide');
    await aide.getByRole('button', { name: 'Revenus & Budget' }).click();
    egal(await aide.getByRole('button', { name: 'Revenus & Budget' }).getAttribute('aria-pressed'), 'true', 'onglet choisi');
    await aide.getByText('Bilan prévisionnel rente et budget retraite A4').waitFor();
    await lisible(page, `aide ${theme} ${largeur}`);
    await ctx.capture(page, `aide-${theme}-${largeur}`);

    await ouvrir('À propos');
    const apropos = page.getByTestId('ecran-apropos');
    await apropos.getByText('https://nakori.example/').waitFor();
    egal(await apropos.getByText(/non renseigné|Assistance officielle/).count(), 0, 'ligne d’assistance omise sans numéro');
    for (const alt of ['Logo officiel NAKORI', 'Signature officielle du Manager NAKORI', 'Cachet circulaire officiel NAKORI']) {
      await attendre(() => apropos.getByAltText(alt).evaluate((img) => img.complete && img.naturalWidth > 0), `image « ${alt} » chargée`);
    }
    await lisible(page, `à propos ${theme} ${largeur}`);
    await ctx.capture(page, `apropos-${theme}-${largeur}`);
  });
}

// bonnes réponses propres à chaque module (q1 à q3), puis les deux communes
const BONNES = {
  module1: BONNES_MODULE1.slice(0, 3),
  module2: ['Relevé cotisation', 'Réf. relevé', 'Relevé consolidé de carrière et cotisations A4'],
  module3: ['Versement épargne', 'Réf. épargne', "Journal d'épargne et capitalisation retraite A4"],
  module4: ['Actif patrimonial', 'Réf. actif', 'Inventaire patrimonial et titres de propriété A4'],
  module5: ['Flux retraite', 'Réf. flux', 'Bilan prévisionnel rente et budget retraite A4'],
};

test('cinq modules réussis : diplôme téléchargé ; un échec ultérieur garde « Réussi »', async (ctx) => {
  const page = await ctx.nouvellePage();
  await mettreEnRoute(page);
  await ouvrirFormation(page);
  const carteDiplome = ecran(page).locator('.formation-diplome');
  for (const [id, propres] of Object.entries(BONNES)) {
    verifier((await carteDiplome.count()) === 0, `pas de diplôme avant ${id}`);
    await page.getByTestId(`evaluer-${id}`).click();
    await repondre(page, [...propres, ...BONNES_MODULE1.slice(3)]);
    await carte(page, id).getByText('Réussi', { exact: true }).waitFor();
  }
  await carteDiplome.getByText('Tous les 5 modules ont atteint le seuil de 14/20.').waitFor();

  // 2 bonnes réponses sur le module 1 : message de la tentative, meilleure note gardée
  await page.getByTestId('evaluer-module1').click();
  await repondre(page, [BONNES_MODULE1[0], BONNES_MODULE1[1], 'Aucun document', 'Sur un serveur externe sur Internet', 'Attendre une connexion Internet obligatoire']);
  await attendre(async () => (await message(page).textContent())?.startsWith('Note obtenue : 8/20 (2/5).'), 'message 8/20');
  await carte(page, 'module1').getByText('Réussi', { exact: true }).waitFor();
  verifier((await carte(page, 'module1').locator('.formation-carte-ligne').textContent()).endsWith('Note : 20/20'), 'note 20 gardée');

  await carteDiplome.getByRole('button', { name: 'Ouvrir le diplôme officiel NAKORI' }).click();
  const dialogue = page.getByRole('dialog', { name: 'Titre officiel NAKORI' });
  await dialogue.getByRole('heading', { name: 'Diplôme officiel NAKORI' }).waitFor();
  const reference = (await dialogue.locator('.titre-references').textContent()).match(/DIPL-VLR-\d{4}/)?.[0];
  verifier(reference, 'référence du diplôme');
  const [dl] = await Promise.all([page.waitForEvent('download', { timeout: 30000 }), dialogue.getByTestId('telecharger-titre-pdf').click()]);
  egal(dl.suggestedFilename(), `Diplome-NAKORI-${reference}.pdf`, 'nom du PDF');
  const octets = readFileSync(await dl.path());
  verifierPdf(octets);
  const pages = pagesDuPdf(octets).map((p) => p.replace(/\s+/g, ' '));
  egal(pages.length, 1, 'une seule page');
  for (const attendu of ['DIPLÔME OFFICIEL NAKORI DE FIN DE FORMATION', 'Intégralité des 5 modules métier', `Réf. ${reference} · Page 1 / 1`]) {
    verifier(pages[0].includes(attendu), `PDF : « ${attendu} » attendu`);
  }
});

/** Haut et bas de l'élément dans la fenêtre, hauteur de la fenêtre. */
const position = (locator) =>
  locator.evaluate((el) => {
    const r = el.getBoundingClientRect();
    return { haut: r.top, bas: r.bottom, fenetre: window.innerHeight };
  });

test('téléphone : l’évaluation d’une carte du bas vient à l’écran, se remplit au clavier dans l’ordre, son résultat reçoit le focus', async (ctx) => {
  const page = await ctx.nouvellePage({ largeur: 390, hauteur: 844, tactile: true });
  await mettreEnRoute(page);
  await page.getByRole('button', { name: 'Menu principal' }).click();
  await page.getByRole('navigation', { name: 'Menu principal' }).getByRole('button', { name: 'Formation', exact: true }).click();
  await ecran(page).waitFor();

  // quatrième carte, loin sous le haut de l'écran
  await page.getByTestId('evaluer-module4').scrollIntoViewIfNeeded();
  await page.getByTestId('evaluer-module4').click();
  const quiz = page.getByTestId('quiz-formation');
  await quiz.waitFor();
  await attendre(async () => {
    const p = await position(quiz.locator('h3'));
    return p.haut >= 0 && p.bas <= p.fenetre;
  }, 'titre de l’évaluation visible');
  egal(await page.evaluate(() => document.activeElement?.getAttribute('name')), 'module4-q1', 'focus sur la première question');

  // clavier : Espace coche, Tab passe à la question suivante, de la première à la dernière
  for (let i = 1; i <= 5; i++) {
    egal(await page.evaluate(() => document.activeElement?.getAttribute('name')), `module4-q${i}`, `question ${i} atteinte dans l’ordre`);
    await page.keyboard.press('Space');
    await page.keyboard.press('Tab');
  }
  egal((await page.evaluate(() => document.activeElement?.textContent ?? '')).trim(), 'Annuler', 'après la dernière question : les boutons');
  await page.getByTestId('soumettre-quiz-formation').focus();
  await page.keyboard.press('Enter');
  const resultat = page.locator('#message-formation');
  await resultat.getByText(/^Note obtenue : \d+\/20/).waitFor();
  egal(await page.evaluate(() => document.activeElement?.id), 'message-formation', 'focus sur le résultat');
  const p = await position(resultat);
  verifier(p.haut >= 0 && p.bas <= p.fenetre, `résultat visible (${JSON.stringify(p)})`);
  await ctx.capture(page, 'formation-resultat-390');
});

test('évaluation incomplète : retour à la question manquante ; certificat sans le message d’un échec précédent', async (ctx) => {
  const page = await ctx.nouvellePage();
  await mettreEnRoute(page);
  await ouvrirFormation(page);
  await page.getByTestId('evaluer-module1').click();
  const quiz = page.getByTestId('quiz-formation');
  await quiz.locator('fieldset').nth(0).getByLabel(BONNES_MODULE1[0], { exact: true }).check();
  await quiz.locator('fieldset').nth(1).getByLabel(BONNES_MODULE1[1], { exact: true }).check();
  await page.getByTestId('soumettre-quiz-formation').click();
  await attendre(async () => (await page.evaluate(() => document.activeElement?.getAttribute('name'))) === 'module1-q3', 'focus sur la troisième question, la première sans réponse');
  await repondre(page, BONNES_MODULE1);
  await carte(page, 'module1').getByText('Réussi', { exact: true }).waitFor();

  // échec au module 2, puis certificat du module 1 : pas de message d'échec sous le titre
  await page.getByTestId('evaluer-module2').click();
  for (let i = 0; i < 5; i++) await quiz.locator('fieldset').nth(i).locator('input').nth(i === 3 ? 1 : 0).check();
  await page.getByTestId('soumettre-quiz-formation').click();
  await page.locator('#message-formation').getByText(/^Note obtenue : 4\/20/).waitFor();
  await page.getByTestId('certificat-module1').click();
  const dialogue = page.getByRole('dialog', { name: 'Titre officiel NAKORI' });
  await dialogue.getByRole('heading', { name: 'Certificat de réussite NAKORI' }).waitFor();
  egal((await dialogue.locator('.ligne-statut').textContent()).trim(), '', 'aucun ancien message sous le certificat');
});

test('lecteur : aucune pratique proposée, l’évaluation reste ouverte', async (ctx) => {
  const page = await ctx.nouvellePage();
  await mettreEnRoute(page);
  await ajouterCompte(page, { identifiant: 'lea', role: 'lecteur', pin: '654321' });
  await verrouiller(page);
  await seConnecter(page, 'lea', '654321');
  await ouvrirFormation(page);
  await page.getByTestId('evaluer-module1').waitFor();
  egal(await ecran(page).getByRole('button', { name: "S'entraîner en mode formation" }).count(), 0, 'pas de pratique pour un lecteur');
});
