// Documents A4 depuis la vraie fenêtre : le PDF exporté arrive dans les documents (qpdf --check),
// puis, le programme relancé sans pilote (WebKit refuse print() à une page pilotée) sur les mêmes
// données, « Imprimer » écrit la fiche dans le fichier donné par --impression-fichier.
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { egal, verifier } from './fenetre.mjs';
import { chargerExemples, mettreEnRoute, ouvrirModule } from './parcours.mjs';
import { test } from './test.mjs';

const ESPACE = '.nk-espace';
const MESSAGE = `${ESPACE} .nk-message span`;

/** Rapport de qpdf --check (rejette si abîmé) et texte de la première page. */
function lirePdf(chemin) {
  execFileSync('qpdf', ['--check', chemin], { stdio: 'pipe' });
  return execFileSync('pdftotext', ['-layout', '-enc', 'UTF-8', chemin, '-'], { encoding: 'utf8' }).replace(/[ \t]+/g, ' ');
}

test('fiche exportée en PDF dans les documents, puis imprimée dans un fichier', async (ctx) => {
  const f = await ctx.ouvrir();
  await mettreEnRoute(f);
  await chargerExemples(f);
  await ouvrirModule(f, 'Objectifs et plans retraite');
  await f.bouton('Ouvrir', { dans: `${ESPACE} tbody tr:has(input[aria-label="Sélectionner VLR-2026-001"])` });
  await f.bouton('Exporter PDF', { dans: '.nk-actions-fiche' });
  const message = await f.attendreTexte(MESSAGE, /^(Fichier|Erreur)/, 30000);
  const pdfs = readdirSync(ctx.documents).filter((n) => n.endsWith('.pdf'));
  egal(pdfs.length, 1, `un PDF dans les documents (${message})`);
  verifier(/^module1-portrait-\d{13}\.pdf$/.test(pdfs[0]), `nom du PDF : ${pdfs[0]}`);
  verifier(message.includes(pdfs[0]), `le message nomme le fichier : ${message}`);
  const texte = lirePdf(join(ctx.documents, pdfs[0]));
  for (const attendu of ['OBJECTIF RETRAITE', 'Réf. : VLR-2026-001', 'Capital cible', 'A4 Portrait · Page 1 sur 1'])
    verifier(texte.includes(attendu), `« ${attendu} » dans le PDF exporté`);

  await ctx.fermer();

  const imprime = join(ctx.dossier, 'impression.pdf');
  // la sonde est précédée des outils communs des sondes de l'hôte
  const sondeImpression = join(ctx.dossier, 'sonde-impression.js');
  const lire = (...chemin) => readFileSync(join(import.meta.dirname, ...chemin), 'utf8');
  writeFileSync(sondeImpression, lire('..', 'hote', 'outils-sonde.js') + lire('sonde-impression.js'));
  const sortie = execFileSync(ctx.binaire, ['--impression-fichier', imprime, '--sonde', sondeImpression], {
    env: ctx.env,
    encoding: 'utf8',
    timeout: 90000,
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  const sonde = sortie.split('\n').find((l) => l.startsWith('SONDE'));
  verifier(sonde?.includes("Aperçu d'impression A4 envoyé vers l'imprimante."), `impression lancée : ${sonde}`);
  verifier(existsSync(imprime), 'PDF imprimé');
  const imprimeTexte = lirePdf(imprime);
  verifier(imprimeTexte.includes('Réf. : VLR-2026-001'), 'la fiche est imprimée');
  verifier(!imprimeTexte.includes('Tableau de bord'), 'pas la page de l’interface');
});
