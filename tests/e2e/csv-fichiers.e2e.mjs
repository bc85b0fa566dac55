// CSV tels que les tableurs les écrivent : fichier Windows-1252 lu avec ses accents et signalé,
// colonne qui ne désigne aucun champ nommée et rien d'importé, formule précédée d'espaces
// neutralisée à l'export puis rendue à l'identique à l'import.
import { readFileSync } from 'node:fs';
import { egal, test, verifier } from './outils.mjs';
import { lireTable, mettreEnRoute, ouvrirModule } from './parcours.mjs';

const contenu = (page) => page.locator('.nk-espace');
const importer = (page, nom, octets) =>
  contenu(page).getByTestId('import-csv').setInputFiles({ name: nom, mimeType: 'text/csv', buffer: Buffer.from(octets) });
/** Octets d'un texte en Windows-1252 (caractères de Latin-1 seulement ici). */
const windows1252 = (texte) => Uint8Array.from([...texte].map((c) => c.charCodeAt(0)));

test('import CSV : fichier Windows-1252 lu et signalé ; colonne sans champ nommée, rien d’importé', async (ctx) => {
  const page = await ctx.nouvellePage();
  await mettreEnRoute(page);
  await ouvrirModule(page, 'Objectifs et plans retraite');

  await importer(page, 'tableur.csv', windows1252('Code plan;Intitulé du plan;Capital cible;Déjà constitué\r\nA-1;Épargne été;1000;400'));
  await contenu(page).getByText(/^1 ligne\(s\) importée\(s\) depuis le fichier CSV\. Ce fichier n'était pas en UTF-8 : il a été lu en Windows-1252\./).waitFor();
  const [plan] = await lireTable(page, 'plans_retraite');
  egal([plan.intitule_plan, plan.montant_attendu, plan.reste_a_payer], ['Épargne été', 1000, 600], 'accents et colonnes accentuées lus');

  await importer(page, 'faute.csv', 'Code plan;Capital cibe\r\nA-2;5000');
  await contenu(page).getByText(/^Colonne sans champ correspondant dans le module « Objectifs et plans retraite » : « Capital cibe »\. Rien n'a été importé/).waitFor();
  egal((await lireTable(page, 'plans_retraite')).length, 1, 'rien d’importé');
});

test('export CSV : une formule précédée d’espaces est neutralisée, puis rendue telle quelle à l’import', async (ctx) => {
  const page = await ctx.nouvellePage();
  await mettreEnRoute(page);
  await ouvrirModule(page, 'Objectifs et plans retraite');
  await importer(page, 'source.csv', "Code plan;Intitulé du plan;Stratégie et jalons\r\nF-1;' =CMD();'  +33 6");
  await contenu(page).getByText('1 ligne(s) importée(s) depuis le fichier CSV.').waitFor();
  egal((await lireTable(page, 'plans_retraite')).map((p) => [p.intitule_plan, p.observations]), [[' =CMD()', '  +33 6']], 'textes lus');

  const [telechargement] = await Promise.all([page.waitForEvent('download'), contenu(page).getByRole('button', { name: 'CSV', exact: true }).click()]);
  const chemin = await telechargement.path();
  const ligne = readFileSync(chemin, 'utf8').split('\r\n')[1];
  verifier(ligne.startsWith("F-1;' =CMD();"), `cellule neutralisée : ${ligne}`);
  verifier(ligne.includes(";'  +33 6"), `cellule neutralisée : ${ligne}`);

  await contenu(page).getByTestId('import-csv').setInputFiles(chemin);
  await contenu(page).getByText('1 ligne(s) importée(s) depuis le fichier CSV.').waitFor();
  const textes = (await lireTable(page, 'plans_retraite')).map((p) => [p.intitule_plan, p.observations]);
  egal(textes, [[' =CMD()', '  +33 6'], [' =CMD()', '  +33 6']], 'aller-retour identique');
});
