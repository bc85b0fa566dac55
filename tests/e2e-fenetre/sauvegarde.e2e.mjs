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

  await f.bouton("Journal d'audit", { dans: NAV });
  await f.bouton("Vérifier l'intégrité SHA-256");
  await f.attendreDansPage('Chaîne SHA-256 intacte (', 20000);

  await f.bouton('Paramètres');
  await f.bouton('Exporter sauvegarde AES-256-GCM');
  await f.saisir('Phrase secrète *', PHRASE);
  await f.saisir('Confirmez la phrase secrète *', PHRASE);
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
  await f.cliquer('champ', 'Je remplace les fiches actuelles');
  await f.bouton('Déchiffrer et restaurer');
  await f.attendreDansPage('Sauvegarde restaurée : 5 module(s), 15 fiche(s).', 60000);
  await f.bouton('Tableau de bord', { dans: NAV });
  await attendre(async () => (await pastille(f, 'module1')) === '3', 'exemples revenus');
}, { delaiMs: 180000 });

/** Lit (ou remplace) les fiches d'une table dans la base de la fenêtre. */
const base = (f, table, fiches) =>
  f.async(
    `const [table, fiches] = arguments;
     const db = await new Promise((ok, ko) => { const r = indexedDB.open('nakori_com_nakori_velorane'); r.onsuccess = () => ok(r.result); r.onerror = () => ko(r.error); });
     const tx = db.transaction(table, fiches ? 'readwrite' : 'readonly');
     const magasin = tx.objectStore(table);
     let lignes = null;
     if (fiches) for (const x of fiches) magasin.put(x);
     else lignes = await new Promise((ok) => { const r = magasin.getAll(); r.onsuccess = () => ok(r.result); });
     await new Promise((ok, ko) => { tx.oncomplete = ok; tx.onerror = () => ko(tx.error); });
     db.close();
     return lignes;`,
    table,
    fiches ?? null,
  );

test('paquet exporté par une fenêtre, importé par un autre profil : conflit réglé dans le dialogue', async (ctx) => {
  let f = await ctx.ouvrir();
  await mettreEnRoute(f);
  await chargerExemples(f);
  const [plan] = (await base(f, 'plans_retraite')).sort((p, q) => (p.id < q.id ? -1 : 1));
  await base(f, 'plans_retraite', [{ ...plan, intitule_plan: 'Version du premier appareil', version_enregistrement: 2, op_uuid: 'a-1' }]);
  await f.bouton('Équipe & Wi-Fi', { dans: NAV });
  await f.bouton('Exporter paquet sync (.json)');
  const paquet = await attendre(() => {
    try {
      return readdirSync(ctx.documents).find((n) => /^sync-vlr-\d+\.json$/.test(n)) ?? null;
    } catch {
      return null;
    }
  }, 'paquet dans Documents/NAKORI Velorane', 30000);
  await ctx.fermer();

  rmSync(join(ctx.env.XDG_DATA_HOME, 'com.nakori.velorane'), { recursive: true, force: true });
  f = await ctx.ouvrir();
  await mettreEnRoute(f);
  await chargerExemples(f);
  await base(f, 'plans_retraite', [{ ...plan, intitule_plan: 'Version du second appareil', version_enregistrement: 2, op_uuid: 'b-1' }]);
  await f.bouton('Équipe & Wi-Fi', { dans: NAV });
  await f.session.taper(await f.element('css', 'input[type="file"][accept*="json"]', { visible: false }), join(ctx.documents, paquet), { vider: false });
  await f.attendreDansPage('Garder ma version locale', 30000);
  await f.bouton('Garder ma version locale');
  await attendre(async () => {
    const fiche = (await base(f, 'plans_retraite')).find((x) => x.id === plan.id);
    return fiche.intitule_plan === 'Version du second appareil' && fiche.version_enregistrement === 3;
  }, 'version locale gardée en version 3');
  const journal = await base(f, 'journal');
  verifier(journal.some((e) => e.action === 'CONFLIT_RESOLU_LOCAL' && e.cible === `plans_retraite:${plan.id}`), 'règlement journalisé');
}, { delaiMs: 180000 });
