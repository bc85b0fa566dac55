// Documents A4 dans Chromium sans hôte : PDF téléchargés sous leur nom (contrôlés par qpdf et
// pdftotext), visionneuse (pages, orientation, Échap), fiche vierge, impression du navigateur,
// téléphone.
import { randomUUID } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { attendre, egal, test, verifier } from './outils.mjs';
import { chargerExemples, lireTable, mettreEnRoute, ouvrirModule } from './parcours.mjs';
import { pagesDuPdf, verifierPdf } from './pdf-outils.mjs';

const MODULE1 = 'Objectifs et plans retraite';
const espace = (page) => page.locator('.nk-espace');
const message = (page) => espace(page).locator('.nk-message span');
const visionneuse = (page) => page.getByTestId('visualiseur-a4-interne');


/** Attend le texte exact d'un élément (le rendu suit le clic d'une image). */
async function attendreTexte(locator, attendu, message) {
  await attendre(async () => (await locator.textContent())?.trim() === attendu, `${message} : « ${attendu} » attendu`);
}

/** Clic qui déclenche un téléchargement : nom proposé et octets du fichier. */
async function telecharger(page, declencher) {
  const [dl] = await Promise.all([page.waitForEvent('download', { timeout: 30000 }), declencher()]);
  return { nom: dl.suggestedFilename(), octets: readFileSync(await dl.path()) };
}

/** PDF valide (qpdf) ; texte de chaque page, blancs réduits. */
function lirePdf(octets) {
  verifier(octets.subarray(0, 5).toString() === '%PDF-', 'en-tête %PDF-');
  verifierPdf(octets);
  return pagesDuPdf(octets).map((p) => p.replace(/[ \t]+/g, ' '));
}

/** Ajoute n plans réels à la table du module 1, copiés d'un exemple, capital cible 1 000 000 × rang. */
async function ajouterPlans(page, n) {
  const [modele] = await lireTable(page, 'plans_retraite');
  const maintenant = Date.now();
  const plans = Array.from({ length: n }, (_, k) => {
    const i = k + 1;
    return {
      ...modele,
      id: `e2e-plan-${String(i).padStart(2, '0')}`,
      op_uuid: randomUUID(),
      code_plan: `E2E-${String(i).padStart(3, '0')}`,
      intitule_plan: `Plan numéro ${i}`,
      montant_attendu: i * 1000000,
      montant_verse: 0,
      reste_a_payer: i * 1000000,
      est_exemple: false,
      modifie_le: new Date(maintenant - i * 1000).toISOString(),
    };
  });
  await lireTable(page, 'plans_retraite', plans);
}

test('page fiche : Exporter PDF télécharge la fiche, Aperçu, orientation, Imprimer par le navigateur', async ({ nouvellePage }) => {
  const page = await nouvellePage();
  await mettreEnRoute(page);
  await chargerExemples(page);
  await ouvrirModule(page, MODULE1);
  await espace(page).getByRole('row', { name: /VLR-2026-001/ }).getByRole('button', { name: 'Ouvrir' }).click();
  await page.getByRole('heading', { level: 2, name: /^Fiche Objectif retraite — VLR-2026-001/ }).waitFor();

  // boutons dans l'ordre attendu après WhatsApp et le sélecteur
  const textes = (await espace(page).locator('.nk-actions-fiche > button').allTextContents()).map((t) => t.trim());
  egal(textes.slice(-4), ['WhatsApp', 'Aperçu', 'Imprimer', 'Exporter PDF'], 'boutons de la page fiche');

  const { nom, octets } = await telecharger(page, () => page.getByRole('button', { name: 'Exporter PDF' }).click());
  verifier(/^module1-portrait-\d{13}\.pdf$/.test(nom), `nom du PDF : ${nom}`);
  await attendre(async () => (await message(page).textContent()) === `Fichier « ${nom} » téléchargé. (Portrait (A4 vertical))`, 'message d’export');
  const [p1, ...reste] = lirePdf(octets);
  egal(reste.length, 0, 'une page');
  for (const attendu of ['OBJECTIF RETRAITE', 'Réf. : VLR-2026-001', 'Rubrique', 'Information enregistrée', 'Capital cible', 'A4 Portrait · Page 1 sur 1', 'Fait à']) {
    verifier(p1.includes(attendu), `« ${attendu} » dans la fiche PDF`);
  }

  // Aperçu : une page, Paysage mémorisé pour les fiches, Échap ferme et rend le focus
  await page.getByRole('button', { name: 'Aperçu' }).click();
  await visionneuse(page).waitFor();
  await attendreTexte(page.getByTestId('doc-page-ind'), 'Page 1 / 1', 'une page');
  egal(await page.getByTestId('doc-page-suiv').isDisabled(), true, 'Suiv. désactivé');
  await page.getByTestId('orientation-apercu-landscape').click();
  egal(await page.getByTestId('orientation-apercu-landscape').getAttribute('aria-checked'), 'true', 'Paysage choisi');
  verifier((await visionneuse(page).locator('th').allTextContents()).filter((t) => t === 'Rubrique').length === 2, 'fiche paysage sur 4 colonnes');
  egal(JSON.parse(await page.evaluate(() => localStorage.getItem('nakori-doc-orientation-v1'))).fiche, 'landscape', 'orientation mémorisée');
  egal(await page.getByTestId('orientation-fiche-landscape').getAttribute('aria-checked'), 'true', 'sélecteur de la fiche suit');
  await page.keyboard.press('Escape');
  await visionneuse(page).waitFor({ state: 'detached' });
  egal(await page.getByRole('heading', { level: 2, name: /^Fiche Objectif retraite/ }).count(), 1, 'Échap ne quitte que la visionneuse');

  // Imprimer : cadre invisible puis impression du navigateur, message avec l'orientation
  const cadreImprime = page.evaluate(
    () =>
      new Promise((ok) => {
        const obs = new MutationObserver(() => {
          const cadre = document.querySelector('iframe[aria-hidden="true"]');
          if (!cadre?.contentWindow) return;
          obs.disconnect();
          const fenetre = cadre.contentWindow;
          fenetre.print = () => ok(fenetre.document.body.innerText);
        });
        obs.observe(document.body, { childList: true });
      }),
  );
  await page.getByRole('button', { name: 'Imprimer', exact: true }).click();
  const texteImprime = await cadreImprime;
  verifier(texteImprime.includes('VLR-2026-001') && /A4 Paysage · Page 1 sur 1/.test(texteImprime), 'page imprimable de la fiche');
  await attendre(
    async () => (await message(page).textContent()) === "Aperçu d'impression A4 envoyé vers l'imprimante. (Paysage (A4 horizontal))",
    'message d’impression',
  );
});

test('liste de 35 plans : sélection en PDF (en-tête sur chaque page, totaux), aperçu 4 puis 3 pages, fiche vierge', async ({ nouvellePage }) => {
  const page = await nouvellePage({ largeur: 1366, hauteur: 900 });
  await mettreEnRoute(page);
  await chargerExemples(page);
  await ajouterPlans(page, 35);
  await ouvrirModule(page, MODULE1);
  // la recherche écarte les 3 exemples : sélection et aperçu suivent la liste affichée
  await page.getByRole('searchbox', { name: `Rechercher dans ${MODULE1}` }).fill('e2e-');
  await attendre(async () => (await page.getByTestId('ligne-compte').textContent()) === '35 éléments', '35 plans listés');

  // sélection entière, export de la sélection en paysage
  await espace(page).getByRole('checkbox', { name: 'Tout sélectionner' }).check();
  const { nom, octets } = await telecharger(page, () => page.getByRole('button', { name: 'Exporter PDF sélection' }).click());
  verifier(/^module1-landscape-\d{13}\.pdf$/.test(nom), `nom du PDF : ${nom}`);
  const pages = lirePdf(octets);
  verifier(pages.length >= 2, `plusieurs pages (${pages.length})`);
  pages.forEach((texte, i) => {
    verifier(/Code plan\s+Intitulé du plan\s+Horizon visé/.test(texte), `en-tête répété page ${i + 1}`);
    verifier(texte.includes(`A4 Paysage · Page ${i + 1} sur ${pages.length}`), `pied de page ${i + 1}`);
  });
  verifier(pages[0].includes('OBJECTIFS ET PLANS RETRAITE — SÉLECTION'), 'titre de la sélection');
  const derniere = pages.at(-1);
  verifier(/TOTAL \(35\)\s+630 000 000 FCFA/.test(derniere), 'ligne de totaux sous Capital cible');
  verifier(!pages.slice(0, -1).some((t) => t.includes('TOTAL (')), 'totaux seulement à la fin');
  const codes = pages.join('\n').match(/E2E-\d{3}/g) ?? [];
  egal(new Set(codes).size, 35, '35 plans dans le PDF');

  // Aperçu de la liste : 4 pages en paysage, puis 3 en portrait depuis la page 4
  await espace(page).getByRole('toolbar', { name: 'Outils de la liste' }).getByRole('button', { name: 'Aperçu' }).click();
  await visionneuse(page).waitFor();
  egal(await visionneuse(page).getAttribute('aria-label'), `Visualiseur PDF A4 : État — ${MODULE1}`, 'titre de l’état');
  await attendreTexte(page.getByTestId('doc-page-ind'), 'Page 1 / 4', '35 lignes en 4 pages paysage');
  egal(await page.getByTestId('doc-page-prec').isDisabled(), true, 'Préc. désactivé en page 1');
  for (let i = 0; i < 3; i++) await page.getByTestId('doc-page-suiv').click();
  await attendreTexte(page.getByTestId('doc-page-ind'), 'Page 4 / 4', 'dernière page');
  egal(await visionneuse(page).locator('tbody tr').count(), 5, '5 lignes sur la dernière page');
  verifier((await visionneuse(page).locator('tfoot').textContent()).includes('TOTAL (35)'), 'totaux en dernière page');
  await page.getByTestId('orientation-apercu-portrait').click();
  await attendreTexte(page.getByTestId('doc-page-ind'), 'Page 1 / 3', 'portrait : page 1 sur 3');
  egal(await visionneuse(page).locator('tbody tr').count(), 16, '16 lignes par page portrait');
  egal(await page.getByTestId('orientation-liste-portrait').getAttribute('aria-checked'), 'true', 'la liste suit l’aperçu');

  // Enregistrer PDF depuis l'aperçu : même document, portrait, message dans la ligne d'état
  const depuisApercu = await telecharger(page, () => page.getByTestId('apercu-telecharger-pdf').click());
  verifier(/^module1-portrait-\d{13}\.pdf$/.test(depuisApercu.nom), `nom : ${depuisApercu.nom}`);
  const pagesPdf = lirePdf(depuisApercu.octets);
  verifier(pagesPdf[0].includes('ÉTAT — OBJECTIFS ET PLANS RETRAITE'), 'titre de l’état dans le PDF');
  egal(pagesPdf.length, 3, 'le PDF a les 3 pages de l’aperçu');
  await attendre(
    async () => (await visionneuse(page).getByRole('status').textContent()) === `Fichier « ${depuisApercu.nom} » téléchargé. (Portrait (A4 vertical))`,
    'ligne d’état après enregistrement',
  );

  // Imprimer depuis l'aperçu : une section par page, chacune avec l'en-tête du tableau et son pied
  const sections = page.evaluate(
    () =>
      new Promise((ok) => {
        const obs = new MutationObserver(() => {
          const cadre = document.querySelector('iframe[aria-hidden="true"]');
          if (!cadre?.contentWindow) return;
          obs.disconnect();
          const fenetre = cadre.contentWindow;
          fenetre.print = () =>
            ok([...fenetre.document.querySelectorAll('section.page')].map((s) => [
              s.querySelector('thead')?.textContent.startsWith('Code plan') ?? false,
              s.querySelectorAll('tbody tr:not(.totaux)').length,
              s.querySelector('.pied').textContent,
            ]));
        });
        obs.observe(document.body, { childList: true });
      }),
  );
  await page.getByTestId('apercu-imprimer').click();
  egal(
    JSON.stringify(await sections),
    JSON.stringify([16, 16, 3].map((n, i) => [true, n, `A4 Portrait · Page ${i + 1} sur 3`])),
    'pages imprimées : celles de l’aperçu et du PDF',
  );
  await page.getByTestId('fermer-apercu').click();
  await visionneuse(page).waitFor({ state: 'detached' });

  // liste réorientée pendant la visite : la fiche vierge suit la liste (portrait)
  const vierge = await telecharger(page, () => page.getByRole('button', { name: 'Fiche vierge' }).click());
  egal(vierge.nom, 'fiche-vierge-module1-portrait.pdf', 'nom de la fiche vierge');
  const pv = lirePdf(vierge.octets);
  verifier(pv[0].includes('FICHE DE SAISIE VIERGE — OBJECTIFS ET PLANS RETRAITE') && /Repère\s+Code plan/.test(pv[0]), 'fiche vierge');
  await attendre(async () => (await message(page).textContent()) === 'Fichier « fiche-vierge-module1-portrait.pdf » téléchargé. (Portrait (A4 vertical))', 'message fiche vierge');
});

test('téléphone 390 px : PDF interne ouvre la visionneuse plein écran, feuille d’actions', async ({ nouvellePage }) => {
  const page = await nouvellePage({ largeur: 390, hauteur: 844, tactile: true });
  await mettreEnRoute(page);
  await chargerExemples(page);
  await page.getByRole('navigation', { name: 'Navigation mobile' }).getByRole('button', { name: 'Objectifs' }).click();
  await page.getByRole('heading', { level: 1, name: MODULE1 }).waitFor();

  // feuille d'actions : Consulter / PDF A4 interne, puis Imprimer A4
  await espace(page).getByRole('button', { name: 'Actions pour VLR-2026-001' }).click();
  const feuille = page.getByRole('dialog', { name: 'Actions — VLR-2026-001' });
  const entrees = (await feuille.locator('.nk-feuille-entree').allTextContents()).map((t) => t.trim());
  egal(entrees.slice(0, 4), ['Ouvrir la fiche détaillée', "Modifier l'enregistrement", 'Consulter / PDF A4 interne', 'Imprimer A4'], 'entrées de la feuille');
  await feuille.getByRole('button', { name: 'Consulter / PDF A4 interne' }).click();
  await visionneuse(page).waitFor();
  const boite = await visionneuse(page).boundingBox();
  egal([boite.x, boite.y, boite.width, boite.height], [0, 0, 390, 844], 'visionneuse sur tout l’écran');
  const largeurPage = await page.evaluate(() => document.documentElement.scrollWidth);
  verifier(largeurPage <= 390, `pas de défilement horizontal (${largeurPage})`);
  const feuilleA4 = await page.getByTestId('apercu-feuille-a4').boundingBox();
  verifier(feuilleA4.width <= 390, `feuille ajustée à la largeur (${feuilleA4.width})`);
  await page.keyboard.press('Escape');
  await visionneuse(page).waitFor({ state: 'detached' });

  // page fiche : « PDF interne » ouvre la visionneuse au lieu d'exporter
  await espace(page).getByRole('button', { name: 'Actions pour VLR-2026-001' }).click();
  await page.getByRole('button', { name: 'Ouvrir la fiche détaillée' }).click();
  await page.getByRole('button', { name: 'PDF interne' }).click();
  await visionneuse(page).waitFor();
  await attendreTexte(page.getByTestId('doc-page-ind'), 'Page 1 / 1', 'fiche en une page');
  // retour du module : ferme d'abord la visionneuse
  await page.evaluate(() => window.dispatchEvent(new Event('nakori-back-module', { cancelable: true })));
  await visionneuse(page).waitFor({ state: 'detached' });
  egal(await page.getByRole('button', { name: 'PDF interne' }).count(), 1, 'la page fiche reste ouverte');
});
