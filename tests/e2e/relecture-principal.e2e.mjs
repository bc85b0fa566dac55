// Appareil maître, liste ouverte pendant le partage : les changements d'un téléphone y arrivent
// au cycle suivant sans quitter l'écran (défilement et sélection gardés), et un formulaire ouvert
// sur la fiche changée l'annonce avant de la remplacer. Vrai serveur de l'hôte, boucle locale.
import { randomUUID } from 'node:crypto';
import { appelWifi as appel, rejoindreEtConnecter } from './client-wifi.mjs';
import { attendre, egal, test, verifier } from './outils.mjs';
import { lireTable, mettreEnRoute, ouvrirModule } from './parcours.mjs';
import { demarrerHoteHeadless } from './hote-headless.mjs';

const NOM_MODULE = 'Objectifs et plans retraite';
const contenu = (page) => page.locator('.nk-espace');
const ligneCompte = (page) => page.getByTestId('ligne-compte');

/** Collaborateur invité, partage démarré, téléphone connecté : rend le port et son jeton. */
async function partageAvecTelephone(page, hote) {
  await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: /Équipe/ }).click();
  await page.getByLabel('Nom complet *').fill('Awa Traoré');
  await page.getByLabel('Identifiant *').fill('Awa');
  await page.getByLabel('Mot de passe *').fill('initial1');
  await page.getByLabel('PIN (6 chiffres) *').fill('135790');
  await page.getByRole('button', { name: 'Créer collaborateur & invitation 15 min' }).click();
  const message = page.getByText(/^Collaborateur créé \(premier accès protégé\)\. Invitation \d{6} valable 15 minutes prête\.$/);
  await message.waitFor({ timeout: 30000 });
  const code = (await message.textContent()).match(/\d{6}/)[0];
  await page.getByRole('button', { name: 'Activer le partage Wi-Fi local' }).click();
  await page.getByText(/^Partage Wi-Fi local actif sur http:\/\//).waitFor({ timeout: 20000 });
  const { port } = JSON.parse((await hote.commande('etat_serveur_wifi')).value);
  const { connexion } = await rejoindreEtConnecter(port, {
    code, identifiant: 'AWA', pin: '135790', motDePasse: 'initial1', nouveauPin: '246801', nouveauMotDePasse: 'personnel2', appareil: 'Téléphone de test',
  });
  egal(connexion.statut, 200, `connexion du téléphone ${JSON.stringify(connexion.json)}`);
  return { port, jeton: connexion.json.token };
}

/** Fiche envoyée par le téléphone, au-dessus de la version qu'il connaît. */
async function envoyer(port, jeton, fiche, base) {
  const r = await appel(port, '/api/wifi/mutate', {
    jeton,
    corps: {
      op_uuid: randomUUID(),
      type: 'upsert',
      table: 'plans_retraite',
      record: { ...fiche, op_uuid: randomUUID(), version_enregistrement: (base ?? 0) + 1, modifie_le: new Date().toISOString() },
      ...(base === undefined ? {} : { base_version: base }),
      cree_le: new Date().toISOString(),
    },
  });
  egal(r.statut, 200, `changement du téléphone accepté ${JSON.stringify(r.json)}`);
}

const plan = (i) => ({
  id: `plan-${String(i).padStart(3, '0')}`,
  op_uuid: `op-${i}`,
  version_enregistrement: 1,
  code_plan: `PLA-R-${String(i).padStart(3, '0')}`,
  intitule_plan: `Plan ${i}`,
  profil_activite: 'Salarié privé',
  horizon_retraite: 'Dans 10 ans',
  date_cible: '31/12/2036',
  rente_mensuelle: 100000,
  montant_attendu: 1000000 + i,
  montant_verse: 0,
  reste_a_payer: 1000000 + i,
  statut: 'En cours',
  cree_le: '2026-01-01T00:00:00.000Z',
  modifie_le: `2026-01-01T00:${String(Math.floor(i / 60)).padStart(2, '0')}:${String(i % 60).padStart(2, '0')}.000Z`,
  est_exemple: false,
  est_formation: false,
});

test('liste et formulaire de l’appareil maître suivent les changements d’un téléphone', async (ctx) => {
  const hote = demarrerHoteHeadless();
  try {
    const page = await ctx.nouvellePage({ largeur: 1280, hauteur: 800, ouvrir: false });
    await hote.brancher(page);
    await page.goto(`${ctx.url}/index.html`);
    await mettreEnRoute(page, { identifiant: 'Patron' });
    // fiches posées avant le partage : l'instantané publié les contient
    const fiches = Array.from({ length: 150 }, (_, i) => plan(i));
    await lireTable(page, 'plans_retraite', fiches);
    const { port, jeton } = await partageAvecTelephone(page, hote);

    // liste ouverte, défilée, une fiche choisie
    await ouvrirModule(page, NOM_MODULE);
    egal((await ligneCompte(page).textContent()).trim(), '150 éléments', 'fiches listées');
    const choisie = contenu(page).locator('tbody tr[data-ligne] input[type="checkbox"]').nth(3);
    const nomChoisie = await choisie.getAttribute('aria-label');
    await choisie.check();
    await page.evaluate(() => window.scrollTo({ top: 1500, behavior: 'instant' }));
    await attendre(async () => (await page.evaluate(() => window.scrollY)) === 1500, 'liste défilée');

    // le téléphone crée une fiche et en modifie une : la liste suit sans bouger
    await envoyer(port, jeton, { ...plan(900), id: randomUUID(), intitule_plan: 'Créé au téléphone', op_uuid: undefined }, undefined);
    await envoyer(port, jeton, { ...fiches[10], intitule_plan: 'Modifié au téléphone' }, 1);
    await attendre(async () => (await ligneCompte(page).textContent()).trim() === '151 éléments', 'fiche du téléphone dans la liste ouverte', 15000);
    await attendre(
      async () => (await lireTable(page, 'plans_retraite')).some((f) => f.intitule_plan === 'Modifié au téléphone'),
      'modification rangée',
    );
    egal(await page.evaluate(() => Math.round(window.scrollY)), 1500, 'défilement gardé');
    await contenu(page).getByRole('button', { name: 'Supprimer (1)' }).waitFor();
    await page.evaluate(() => window.scrollTo({ top: 0, behavior: 'instant' }));
    await contenu(page).getByText('Créé au téléphone').waitFor();
    verifier(await page.getByRole('checkbox', { name: nomChoisie }).isChecked(), 'sélection gardée');

    // formulaire ouvert sur une fiche que le téléphone change pendant la saisie
    const cible = fiches[149];
    await contenu(page).locator(`tr[data-ligne="${cible.id}"]`).getByRole('button', { name: 'Modifier' }).click();
    await page.getByRole('heading', { name: /^Modifier — / }).waitFor();
    await page.getByLabel('Intitulé du plan *').fill('Ma saisie');
    await envoyer(port, jeton, { ...cible, intitule_plan: 'Pendant la saisie' }, 1);
    const annonce = page.getByText('Cette fiche a été modifiée par ailleurs pendant votre saisie (version 2). « Mettre à jour » remplacera cette version.');
    await annonce.waitFor({ timeout: 15000 });
    egal(await page.getByLabel('Intitulé du plan *').inputValue(), 'Ma saisie', 'saisie gardée');
    await ctx.capture(page, 'formulaire-change-ailleurs');
    await page.getByRole('button', { name: 'Recharger la fiche' }).click();
    egal(await page.getByLabel('Intitulé du plan *').inputValue(), 'Pendant la saisie', 'version du téléphone reprise');
    await annonce.waitFor({ state: 'detached' });
  } finally {
    await hote.arreter();
  }
}, { delaiMs: 120000 });
