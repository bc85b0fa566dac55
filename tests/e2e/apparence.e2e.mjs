// Apparence des écrans de module dans les deux thèmes, du téléphone au grand écran : contraste du
// texte, rien hors de la fenêtre, colonne d'actions visible, montants et codes d'un seul tenant,
// libellés d'une ligne de formulaire alignés. Captures dans test-results/e2e/.
import { egal, test, verifier } from './outils.mjs';
import { chargerExemples, mettreEnRoute } from './parcours.mjs';
import { cellulesCoupees, contrastesInsuffisants, debordementHorizontal, horsFenetre } from './mesures.mjs';

const TAILLES = [
  { largeur: 390, hauteur: 844, tactile: true },
  { largeur: 820, hauteur: 1180, tactile: true },
  { largeur: 1280, hauteur: 800, tactile: false },
];
// NAKORI_TAILLES=360x740,1920x1080 : mêmes vérifications à d'autres tailles (essais à la main)
const TAILLES_DEMANDEES = (process.env.NAKORI_TAILLES ?? '')
  .split(',')
  .filter(Boolean)
  .map((t) => {
    const [largeur, hauteur] = t.split('x').map(Number);
    return { largeur, hauteur, tactile: largeur < 640 };
  });
const contenu = (page) => page.locator('.nk-espace');
// montant groupé suivi de sa devise, ou code du type « PLA-2026-701 »
const MOTIF_INSECABLE = '^(\\d{1,3}( \\d{3})* [A-Z]{2,4}|[A-Z]{2,5}(-[A-Z0-9]+)+)$';

async function ouvrirModule(page, id) {
  const acces = page.locator(`button[data-module="${id}"]`);
  if ((await acces.count()) === 0) await page.getByRole('button', { name: 'Tableau de bord', exact: true }).first().click();
  await acces.click();
  await page.locator(`.nk-espace[data-module="${id}"] table.nk-tableau`).waitFor();
}

async function verifierEcran(page, nom, ctx) {
  const fautes = await contrastesInsuffisants(page, '.nk-espace');
  verifier(fautes.length === 0, `${nom} : contraste insuffisant\n      ${fautes.slice(0, 8).join('\n      ')}`);
  const deborde = await debordementHorizontal(page);
  verifier(deborde <= 0, `${nom} : la page défile de ${deborde} px en largeur`);
  await ctx.capture(page, nom);
}

for (const theme of ['clair', 'sombre']) {
  for (const t of TAILLES_DEMANDEES.length ? TAILLES_DEMANDEES : TAILLES) {
    test(`module 1 en thème ${theme} à ${t.largeur} px : liste, fiche, formulaire lisibles et entiers`, async (ctx) => {
      const page = await ctx.nouvellePage({ ...t, ouvrir: false });
      await page.addInitScript((theme) => localStorage.setItem('nakori-theme', theme), theme);
      await page.goto(`${ctx.url}/index.html`);
      await mettreEnRoute(page);
      await chargerExemples(page);
      egal(await page.evaluate(() => document.documentElement.dataset.theme), theme, 'thème appliqué');

      const base = `module1-${theme}-${t.largeur}`;
      await ouvrirModule(page, 'module1');
      await verifierEcran(page, `${base}-liste`, ctx);
      const coupees = await cellulesCoupees(page, '.nk-espace table td', MOTIF_INSECABLE);
      verifier(coupees.length === 0, `montants ou codes coupés : ${coupees.join(' ; ')}`);
      if (t.largeur >= 640) {
        // grand écran : le tableau tient, actions en vue ; tablette : il peut défiler, les actions
        // (colonne ordinaire, jamais posée sur les valeurs) s'atteignent au bout du défilement
        const horsCadre = await page.evaluate(() => {
          const cadre = document.querySelector('.nk-tableau-cadre');
          cadre.scrollLeft = cadre.scrollWidth;
          const actions = cadre.querySelector('th.nk-col-actions');
          const c = cadre.getBoundingClientRect();
          const a = actions.getBoundingClientRect();
          const r = { defile: cadre.scrollWidth - cadre.clientWidth, droite: a.right - c.right, gauche: c.left - a.left };
          cadre.scrollLeft = 0;
          return r;
        });
        if (t.largeur >= 1024) verifier(horsCadre.defile <= 1, `le tableau défile de ${horsCadre.defile} px`);
        verifier(horsCadre.droite <= 1 && horsCadre.gauche <= 1, `colonne d'actions hors d'atteinte : ${JSON.stringify(horsCadre)}`);
      }

      // page fiche
      if (t.largeur < 640) {
        await contenu(page).getByRole('button', { name: 'Actions pour VLR-2026-001' }).click();
        await page.getByRole('button', { name: 'Ouvrir la fiche détaillée' }).click();
      } else {
        await contenu(page).locator('tbody tr').first().getByRole('button', { name: 'Ouvrir' }).click();
      }
      await page.getByRole('heading', { name: /^Fiche Objectif retraite — / }).waitFor();
      await verifierEcran(page, `${base}-fiche`, ctx);

      // formulaire de modification, ouvert depuis le bas de la page fiche : barre contextuelle et
      // titre en vue, libellés d'une ligne alignés, valeurs entières
      await page.evaluate(() => window.scrollTo(0, document.scrollingElement.scrollHeight));
      await contenu(page).getByRole('button', { name: /Modifier/ }).first().click();
      await page.getByRole('heading', { name: 'Modifier — Objectif retraite' }).waitFor();
      await page.waitForTimeout(300);
      const haut = await page.evaluate(() => ({
        defilement: document.scrollingElement.scrollTop,
        barre: document.querySelector('.nk-barre-contexte')?.getBoundingClientRect().top ?? -1,
        titre: document.querySelector('.nk-formulaire-tete h2')?.getBoundingClientRect().top ?? -1,
      }));
      verifier(haut.barre >= 0 && haut.titre < t.hauteur, `barre et titre du formulaire hors de vue ${JSON.stringify(haut)}`);
      await verifierEcran(page, `${base}-formulaire`, ctx);
      const desalignes = await page.evaluate(() => {
        const lignes = new Map();
        for (const champ of document.querySelectorAll('.nk-champs > .nk-champ')) {
          const saisie = champ.querySelector('.nk-saisie');
          if (!saisie) continue;
          const haut = Math.round(champ.getBoundingClientRect().top);
          lignes.set(haut, [...(lignes.get(haut) ?? []), Math.round(saisie.getBoundingClientRect().top)]);
        }
        return [...lignes.values()].filter((h) => Math.max(...h) - Math.min(...h) > 1);
      });
      verifier(desalignes.length === 0, `saisies d'une même ligne décalées : ${JSON.stringify(desalignes)}`);
      const tronquees = await page.evaluate(() => {
        const mesure = document.createElement('canvas').getContext('2d');
        const largeurTexte = (el, texte) => {
          const s = getComputedStyle(el);
          mesure.font = `${s.fontWeight} ${s.fontSize} ${s.fontFamily}`;
          return mesure.measureText(texte).width + parseFloat(s.paddingLeft) + parseFloat(s.paddingRight);
        };
        // codes, montants et dates ; un texte libre plus long que son champ défile dans la saisie
        const insecable = /^([A-Z]{2,5}(-[A-Z0-9]+)+|[\d ]+( [A-Z]{2,4})?|\d{2}\/\d{2}\/\d{4})$/;
        const saisies = [...document.querySelectorAll('.nk-champs input.nk-saisie')]
          .filter((el) => insecable.test(el.value) && el.scrollWidth > el.clientWidth + 1)
          .map((el) => el.value);
        // liste déroulante : le choix affiché et sa flèche (environ 24 px)
        const listes = [...document.querySelectorAll('.nk-champs select.nk-saisie')]
          .filter((el) => el.selectedOptions[0] && largeurTexte(el, el.selectedOptions[0].text) + 24 > el.clientWidth)
          .map((el) => el.selectedOptions[0].text);
        return [...saisies, ...listes];
      });
      verifier(tronquees.length === 0, `valeurs coupées dans leur champ : ${tronquees.join(' ; ')}`);
      const calendriers = await horsFenetre(page, '.nk-calendrier');
      egal(calendriers, [], 'aucun calendrier ouvert hors de la fenêtre');
    }, { delaiMs: 120000 });
  }
}

test('module 3 à 1280 px : colonne d’actions visible, titre très long replié sans pousser les colonnes', async (ctx) => {
  const page = await ctx.nouvellePage({ largeur: 1280, hauteur: 800 });
  await mettreEnRoute(page);
  await chargerExemples(page);
  for (const id of ['module3', 'module4', 'module5']) {
    await ouvrirModule(page, id);
    const r = await page.evaluate(() => {
      const cadre = document.querySelector('.nk-tableau-cadre');
      const a = cadre.querySelector('th.nk-col-actions').getBoundingClientRect();
      return { defile: cadre.scrollWidth - cadre.clientWidth, droite: a.right - cadre.getBoundingClientRect().right, texte: cadre.querySelector('th.nk-col-actions').textContent };
    });
    verifier(r.defile <= 1 && r.droite <= 1, `${id} : actions hors de vue ${JSON.stringify(r)}`);
  }
  // un intitulé d'un seul mot de 120 caractères
  await ouvrirModule(page, 'module1');
  await contenu(page).locator('tbody tr').first().getByRole('button', { name: 'Modifier' }).click();
  await page.getByLabel('Intitulé du plan *').fill('X'.repeat(120));
  await page.getByRole('button', { name: 'Mettre à jour' }).click();
  await page.getByText('Modifications enregistrées.').waitFor();
  const r = await page.evaluate(() => {
    const cadre = document.querySelector('.nk-tableau-cadre');
    const a = cadre.querySelector('th.nk-col-actions').getBoundingClientRect();
    const titre = [...cadre.querySelectorAll('td span[title]')].find((s) => s.title.startsWith('XXXX'));
    return { defile: cadre.scrollWidth - cadre.clientWidth, droite: a.right - cadre.getBoundingClientRect().right, bulle: titre?.title.length ?? 0 };
  });
  verifier(r.defile <= 1 && r.droite <= 1, `titre long : le tableau déborde ${JSON.stringify(r)}`);
  egal(r.bulle, 120, 'texte entier en bulle');
});

for (const theme of ['clair', 'sombre']) {
  test(`écrans du cadre en thème ${theme} : mise en route, tableau de bord, paramètres, verrouillage lisibles`, async (ctx) => {
    const page = await ctx.nouvellePage({ largeur: 1280, hauteur: 800, ouvrir: false });
    await page.addInitScript((theme) => localStorage.setItem('nakori-theme', theme), theme);
    await page.goto(`${ctx.url}/index.html`);
    const ecrans = [
      ['mise-en-route', async () => page.getByText("Initialisation de l'appareil maître").waitFor()],
      ['tableau-de-bord', async () => mettreEnRoute(page)],
      ['parametres', async () => {
        await page.getByRole('button', { name: 'Paramètres' }).click();
        await page.getByRole('heading', { name: 'Paramètres' }).waitFor();
      }],
      ['verrouillage', async () => {
        await page.getByRole('button', { name: 'Verrouiller la session' }).click();
        await page.getByRole('button', { name: "Déverrouiller l'application" }).waitFor();
      }],
    ];
    for (const [nom, ouvrir] of ecrans) {
      await ouvrir();
      if (nom === 'tableau-de-bord') {
        // logo de la marque : variante claire (point or gardé) en thème sombre
        const logo = await page.locator('.entete-logo-marque').evaluate((el) => getComputedStyle(el).content);
        const clair = /logo-marque-sombre|E6EBF7/i.test(logo) && (/logo-marque-sombre/.test(logo) || /E8A808/i.test(logo));
        verifier(theme === 'sombre' ? clair : !clair, `logo en thème ${theme} : ${logo.slice(0, 80)}`);
        // un seul bleu d'accent : le « + » de l'espace a le fond du bouton principal du cadre
        const fondCadre = await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).evaluate((el) => getComputedStyle(el).backgroundColor);
        await page.locator('button[data-module="module1"]').click();
        const fondEspace = await page.locator('.nk-bouton-principal').first().evaluate((el) => getComputedStyle(el).backgroundColor);
        egal(fondEspace, fondCadre, 'accent de l’espace = accent du cadre');
        await page.getByRole('button', { name: 'Tableau de bord', exact: true }).first().click();
        await page.getByRole('heading', { level: 1, name: /^Tableau de bord — / }).waitFor();
      }
      const fautes = await contrastesInsuffisants(page, 'body');
      verifier(fautes.length === 0, `${nom} : contraste insuffisant\n      ${fautes.slice(0, 8).join('\n      ')}`);
      await ctx.capture(page, `cadre-${theme}-${nom}`);
    }
  });
}

for (const theme of ['clair', 'sombre']) {
  test(`écran Équipe en thème ${theme} à 390 px : invitation, QR Code et comptes lisibles et entiers`, async (ctx) => {
    const page = await ctx.nouvellePage({ largeur: 390, hauteur: 844, tactile: true, ouvrir: false });
    await page.addInitScript((theme) => localStorage.setItem('nakori-theme', theme), theme);
    await page.goto(`${ctx.url}/index.html`);
    await mettreEnRoute(page);
    await page.getByRole('button', { name: 'Plus' }).click();
    await page.getByRole('navigation', { name: 'Menu Plus' }).getByRole('button', { name: /Équipe/ }).click();
    await page.getByLabel('Nom complet *').fill('Awa Traoré');
    await page.getByLabel('Identifiant *').fill('awa');
    await page.getByLabel('Mot de passe *').fill('initial1');
    await page.getByLabel('PIN (6 chiffres) *').fill('135790');
    await page.getByRole('button', { name: 'Créer collaborateur & invitation 15 min' }).click();
    await page.getByTestId('qr-invitation').waitFor({ timeout: 30000 });
    const fautes = await contrastesInsuffisants(page, '.ecran-equipe');
    verifier(fautes.length === 0, `équipe : contraste insuffisant\n      ${fautes.slice(0, 8).join('\n      ')}`);
    const deborde = await debordementHorizontal(page);
    verifier(deborde <= 0, `équipe : la page défile de ${deborde} px en largeur`);
    await ctx.capture(page, `equipe-${theme}-390`);
  }, { delaiMs: 120000 });
}
