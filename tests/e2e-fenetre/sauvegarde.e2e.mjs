// Journal vérifié, sauvegarde chiffrée exportée dans les documents puis restaurée sur un profil neuf.
import { readdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { attendre, verifier } from './fenetre.mjs';
import { chargerExemples, mettreEnRoute, NAV, pastille } from './parcours.mjs';
import { test } from './test.mjs';

const PHRASE = 'phrase de sauvegarde 2026';

test('journal vérifié, sauvegarde chiffrée restaurée sur un profil neuf', async (ctx) => {
  let f = await ctx.ouvrir();
  await mettreEnRoute(f);
  await chargerExemples(f);

  await f.bouton('Audit', { dans: NAV });
  await f.bouton("Vérifier l'intégrité SHA-256");
  await f.attendreDansPage('Chaîne SHA-256 intacte (', 20000);

  await f.bouton('Paramètres');
  await f.bouton('Exporter sauvegarde AES-256-GCM');
  await f.saisir('Phrase secrète *', PHRASE);
  await f.bouton('Chiffrer et enregistrer');
  const fichier = await attendre(() => {
    try {
      return readdirSync(ctx.documents).find((n) => /^vlr-sauvegarde-\d+\.nakori\.json$/.test(n)) ?? null;
    } catch {
      return null;
    }
  }, 'sauvegarde dans Documents/NAKORI Velorane', 60000);
  await ctx.fermer();

  // profil neuf : base et préférences effacées, documents gardés
  rmSync(join(ctx.env.XDG_DATA_HOME, 'com.nakori.velorane'), { recursive: true, force: true });
  f = await ctx.ouvrir();
  await mettreEnRoute(f);
  verifier((await pastille(f, 'module1')) === '0', 'profil neuf sans fiche');
  await f.bouton('Paramètres');
  await f.session.taper(await f.element('css', 'input[type="file"][accept*="json"]', { visible: false }), join(ctx.documents, fichier), { vider: false });
  await f.saisir('Phrase secrète *', PHRASE);
  await f.bouton('Déchiffrer et restaurer');
  await f.attendreDansPage('Sauvegarde restaurée : 5 module(s), 15 fiche(s).', 60000);
  await f.bouton('Accueil', { dans: NAV });
  await attendre(async () => (await pastille(f, 'module1')) === '3', 'exemples revenus');
}, { delaiMs: 180000 });
