// Une fiche créée au formulaire, modifiée, retrouvée par la recherche puis supprimée.
import { attendre, egal, verifier } from './fenetre.mjs';
import { chargerExemples, mettreEnRoute, nombreLignes, ouvrirModule } from './parcours.mjs';
import { test } from './test.mjs';

const ESPACE = '.nk-espace';
const compte = (f) => f.texte('[data-testid="ligne-compte"]');

test('fiche créée, modifiée, cherchée et supprimée', async (ctx) => {
  const f = await ctx.ouvrir();
  await mettreEnRoute(f);
  await chargerExemples(f);
  await ouvrirModule(f, 'Objectifs et plans retraite');
  await f.bouton('Ajouter Objectif retraite', { dans: ESPACE });
  await f.attendreTexte('h2', 'Enregistrer — Objectif retraite');
  const code = await f.valeur('Code plan *');
  verifier(/^PLA-\d{4}-\d{4}$/.test(code), `code proposé : ${code}`);
  await f.saisir('Intitulé du plan *', 'Retraite à Pointe-Noire');
  await f.saisir('Rente visée (FCFA) *', '400000');
  await f.saisir('Capital cible (FCFA) *', '85000000');
  await f.saisir('Déjà constitué (FCFA) *', '21500000');
  await attendre(async () => (await f.valeur('Écart à combler (FCFA)')) === '63 500 000 FCFA', 'écart calculé à la frappe');
  await f.bouton('Enregistrer');
  await f.attendreDansPage('Enregistrement créé avec succès.');
  await attendre(async () => (await compte(f)) === '4 éléments', 'la fiche s’ajoute aux exemples');

  await f.cliquer('bouton', 'Modifier', { dans: `${ESPACE} tbody tr:has(input[aria-label="Sélectionner ${code}"])` });
  await f.attendreTexte('h2', 'Modifier — Objectif retraite');
  await f.saisir('Déjà constitué (FCFA) *', '30000000');
  await attendre(async () => (await f.valeur('Écart à combler (FCFA)')) === '55 000 000 FCFA', 'écart recalculé');
  await f.bouton('Mettre à jour');
  await f.attendreDansPage('Modifications enregistrées.');

  await f.session.taper(await f.element('css', `${ESPACE} input[type="search"]`), 'Pointe-Noire');
  await attendre(async () => (await nombreLignes(f)) === 1, 'une seule fiche trouvée');
  const ligne = await f.texte(`${ESPACE} table.nk-tableau tbody tr`);
  verifier(ligne.includes(code) && ligne.includes('55 000 000 FCFA'), `fiche modifiée trouvée : ${ligne}`);

  await f.cliquer('css', `input[aria-label="Sélectionner ${code}"]`);
  await f.bouton('Supprimer (1)', { dans: ESPACE });
  await f.bouton('Confirmer la suppression', { dans: '[role="alertdialog"]' });
  await f.attendreDansPage('1 élément(s) supprimé(s) définitivement.');
  await attendre(async () => (await nombreLignes(f)) === 0, 'plus rien ne répond à la recherche');
  await f.session.taper(await f.element('css', `${ESPACE} input[type="search"]`), '');
  await attendre(async () => (await nombreLignes(f)) === 3, 'les exemples restent');
  egal(await f.executer('return document.body.innerText.includes(arguments[0])', code), false, 'fiche disparue de la liste');
});
