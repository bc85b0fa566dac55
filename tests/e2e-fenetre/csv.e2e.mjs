// Export CSV enregistré par l'hôte dans le dossier des documents, sous le nom assaini, puis réimporté.
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { attendre, egal, verifier } from './fenetre.mjs';
import { chargerExemples, mettreEnRoute, ouvrirModule } from './parcours.mjs';
import { test } from './test.mjs';

const ESPACE = '.nk-espace';

test('export CSV dans les documents puis réimport du fichier', async (ctx) => {
  const f = await ctx.ouvrir();
  await mettreEnRoute(f);
  await chargerExemples(f);
  await ouvrirModule(f, 'Carrière, CNSS et trimestres');
  await f.bouton('CSV', { dans: ESPACE });
  await f.attendreDansPage('3 ligne(s) CSV exportée(s).', 20000);
  const fichiers = await attendre(() => {
    try {
      return readdirSync(ctx.documents).length ? readdirSync(ctx.documents) : null;
    } catch {
      return null;
    }
  }, 'fichier dans Documents/NAKORI Velorane');
  egal(fichiers.length, 1, 'un seul fichier écrit');
  verifier(/^module2-\d{2}-\d{2}-\d{4}\.csv$/.test(fichiers[0]), `nom du fichier : ${fichiers[0]}`);
  const chemin = join(ctx.documents, fichiers[0]);
  const texte = readFileSync(chemin, 'utf8');
  verifier(texte.startsWith('\uFEFFRéf. relevé;Code plan;Caisse / Régime;'), 'en-tête des libellés');
  egal(texte.trim().split(/\r?\n/).length, 4, 'en-tête et trois lignes');

  await f.session.taper(await f.element('css', '[data-testid="import-csv"]', { dans: ESPACE, visible: false }), chemin, { vider: false });
  await f.attendreDansPage('3 ligne(s) importée(s) depuis le fichier CSV.', 20000);
  await attendre(async () => (await f.texte('[data-testid="ligne-compte"]')) === '6 éléments', 'fiches importées en plus');
});
