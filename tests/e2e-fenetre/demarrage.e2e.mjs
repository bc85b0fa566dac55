// Premier démarrage, propriétaire, exemples, verrouillage ; après redémarrage du programme,
// les données et le PIN sont toujours là (base gardée dans le dossier de données).
import { attendre, egal, verifier } from './fenetre.mjs';
import { chargerExemples, mettreEnRoute, pastille, PIN } from './parcours.mjs';
import { test } from './test.mjs';

test('premier démarrage, exemples, verrouillage ; redémarrage : données et PIN gardés', async (ctx) => {
  let f = await ctx.ouvrir();
  egal([f.session.capacites.browserName, f.session.capacites.browserVersion], ['NAKORI Velorane', '1.0.1'], 'programme annoncé au pilote');
  egal(await f.executer('return location.href'), 'nakori://localhost/index.html', 'page servie par le schéma de l’hôte');
  const proprietaire = await mettreEnRoute(f);
  verifier(proprietaire, 'identifiant du propriétaire proposé');
  await chargerExemples(f);
  egal(await pastille(f, 'module5'), '3', 'exemples du module 5');
  await f.bouton('Verrouiller la session');
  await f.element('bouton', "Déverrouiller l'application");
  await ctx.fermer();

  f = await ctx.ouvrir();
  await f.element('bouton', "Déverrouiller l'application", { delaiMs: 30000 });
  const compte = await f.element('champ', 'Compte *');
  if ((await f.executer('return arguments[0].tagName', compte)) === 'SELECT')
    egal(await f.executer('return arguments[0].value', compte), proprietaire, 'compte proposé');
  else await f.session.taper(compte, proprietaire);
  // Un PIN faux est refusé, le bon ouvre le tableau de bord.
  await f.saisir('Code PIN (6 chiffres) *', '000000');
  await f.bouton("Déverrouiller l'application");
  await f.attendreDansPage('Code PIN incorrect. Veuillez réessayer.');
  verifier(!(await f.present('css', '[data-module="module1"]')), 'rien d’ouvert avec un PIN faux');
  await f.saisir('Code PIN (6 chiffres) *', PIN);
  await f.bouton("Déverrouiller l'application");
  await f.attendreTexte('h1', /^Tableau de bord — /, 30000);
  await attendre(async () => (await pastille(f, 'module1')) === '3', 'exemples gardés après redémarrage');
});
