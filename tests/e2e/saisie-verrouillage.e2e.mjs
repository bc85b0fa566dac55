// Fiche existante en cours de modification quand la session se verrouille : la saisie revient au
// même compte après le PIN, et un autre compte qui se connecte ne la voit jamais.
import { egal, test, verifier } from './outils.mjs';
import {
  ajouterCompte,
  chargerExemples,
  lireTable,
  mettreEnRoute,
  ouvrirModule,
  PIN_PROPRIETAIRE,
  seConnecter,
  verrouiller,
} from './parcours.mjs';

const MODULE = 'Objectifs et plans retraite';
const contenu = (page) => page.locator('.nk-espace');
const intitule = (page) => page.getByLabel('Intitulé du plan *');
const titreModification = (page) => page.getByRole('heading', { name: 'Modifier — Objectif retraite' });
const tableauDeBord = (page) => page.getByRole('heading', { level: 1, name: /^Tableau de bord — / });
/** Liste ou formulaire : ce que le module montre une fois ouvert. */
const vueOuverte = (page) => contenu(page).locator('table.nk-tableau').or(titreModification(page)).first().waitFor();
const REPRISE = /^Vos modifications de cette fiche, non enregistrées au verrouillage, sont reprises/;

/** Exemples chargés, première fiche du module 1 ouverte en modification, intitulé changé sans enregistrer. */
async function modifierPuisVerrouiller(page) {
  await chargerExemples(page);
  await ouvrirModule(page, MODULE);
  const ligne = contenu(page).locator('table.nk-tableau tbody tr[data-ligne]').first();
  const id = await ligne.getAttribute('data-ligne');
  await ligne.getByRole('button', { name: 'Modifier' }).click();
  await titreModification(page).waitFor();
  await intitule(page).fill('Plan repris après le PIN');
  await verrouiller(page);
  return id;
}

const ficheStockee = async (page, id) => (await lireTable(page, 'plans_retraite')).find((f) => String(f.id) === id);

test('fiche en cours de modification : gardée au verrouillage, rendue après le PIN, enregistrée', async (ctx) => {
  const page = await ctx.nouvellePage({ largeur: 1280, hauteur: 900 });
  const boites = [];
  page.on('dialog', (d) => {
    boites.push(d.type());
    void d.dismiss();
  });
  await mettreEnRoute(page);
  const id = await modifierPuisVerrouiller(page);
  const avant = await ficheStockee(page, id);
  verifier(avant.intitule_plan !== 'Plan repris après le PIN', 'rien d’enregistré au verrouillage');
  // la saisie n'existe qu'en mémoire : recharger la page verrouillée demande confirmation
  await page.waitForTimeout(300);
  await page.reload({ timeout: 3000 }).catch(() => undefined);
  egal(boites, ['beforeunload'], 'verrouillée, le rechargement demande confirmation');

  await seConnecter(page, 'PROPRIETAIRE', PIN_PROPRIETAIRE);
  await tableauDeBord(page).waitFor();
  await ouvrirModule(page, MODULE);
  await titreModification(page).waitFor();
  egal(await intitule(page).inputValue(), 'Plan repris après le PIN', 'saisie rendue');
  await page.getByText(REPRISE).waitFor();
  egal(await page.getByTestId('changement-exterieur').count(), 0, 'aucun changement annoncé : la fiche n’a pas bougé');

  // toujours non enregistrée : recharger la page demande confirmation
  await page.waitForTimeout(300);
  await page.reload({ timeout: 3000 }).catch(() => undefined);
  egal(boites, ['beforeunload', 'beforeunload'], 'le rechargement demande confirmation');

  await page.getByRole('button', { name: 'Mettre à jour' }).click();
  await page.getByText('Modifications enregistrées.').waitFor();
  const apres = await ficheStockee(page, id);
  egal(apres.intitule_plan, 'Plan repris après le PIN', 'saisie enregistrée');
  egal(apres.version_enregistrement, Number(avant.version_enregistrement) + 1, 'une version de plus');
});

test('fiche en cours de modification au verrouillage : un autre compte ne la voit pas, et elle attend son auteur', async (ctx) => {
  const page = await ctx.nouvellePage({ largeur: 1280, hauteur: 900 });
  await mettreEnRoute(page);
  await ajouterCompte(page, { identifiant: 'gerant', role: 'gestionnaire', pin: '246810' });
  const id = await modifierPuisVerrouiller(page);
  // rendue au même compte, puis gardée de nouveau au verrouillage suivant
  await seConnecter(page, 'proprietaire', PIN_PROPRIETAIRE);
  await tableauDeBord(page).waitFor();
  await ouvrirModule(page, MODULE);
  await titreModification(page).waitFor();
  egal(await intitule(page).inputValue(), 'Plan repris après le PIN', 'saisie rendue au même compte');
  await verrouiller(page);

  await seConnecter(page, 'gerant', '246810');
  await tableauDeBord(page).waitFor();
  await ouvrirModule(page, MODULE);
  await vueOuverte(page);
  egal(await titreModification(page).count(), 0, 'le formulaire ne s’ouvre pas pour un autre compte');
  egal(await page.getByText('Plan repris après le PIN').count(), 0, 'la saisie n’est montrée nulle part');
  egal(await page.getByText(REPRISE).count(), 0, 'aucune annonce de reprise');

  // verrouillée pendant la session de l'autre compte : la page demande toujours avant de la perdre
  await verrouiller(page);
  const boites = [];
  page.on('dialog', (d) => {
    boites.push(d.type());
    void d.dismiss();
  });
  await page.waitForTimeout(300);
  await page.reload({ timeout: 3000 }).catch(() => undefined);
  egal(boites, ['beforeunload'], 'le rechargement demande confirmation');
  await seConnecter(page, 'proprietaire', PIN_PROPRIETAIRE);
  await tableauDeBord(page).waitFor();
  await ouvrirModule(page, MODULE);
  await titreModification(page).waitFor();
  egal(await intitule(page).inputValue(), 'Plan repris après le PIN', 'rendue à son auteur après la session de l’autre compte');
  await page.getByText(REPRISE).waitFor();
  verifier((await ficheStockee(page, id)).intitule_plan !== 'Plan repris après le PIN', 'jamais enregistrée');
});
