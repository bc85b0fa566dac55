#!/usr/bin/env node
// Parcours de bout en bout dans la vraie fenêtre (WebKitGTK), pilotée par WebKitWebDriver.
// À lancer sous un affichage (xvfb-run -a). Chaque test a son dossier personnel, donc ses
// données (XDG_DATA_HOME) et ses documents, et son propre pilote sur la boucle locale.
//   node tests/e2e-fenetre/lancer.mjs [filtre]        NAKORI_BINAIRE : programme à piloter
import { mkdirSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { Fenetre } from './fenetre.mjs';
import { demarrerPilote, ouvrirSession } from './webdriver.mjs';
import { tests } from './test.mjs';

const RACINE = resolve(import.meta.dirname, '../..');
const BINAIRE = resolve(process.env.NAKORI_BINAIRE ?? join(RACINE, 'build', 'nakori-velorane'));
const CAPTURES = join(RACINE, 'test-results', 'e2e-fenetre');
const filtre = process.argv[2] ?? '';

if (!process.env.DISPLAY && !process.env.WAYLAND_DISPLAY) {
  console.error('Aucun affichage : lancer sous xvfb-run -a');
  process.exit(2);
}

for (const nom of readdirSync(import.meta.dirname).filter((f) => f.endsWith('.e2e.mjs')).sort()) {
  process.env.NAKORI_E2E_FICHIER = nom;
  await import(pathToFileURL(join(import.meta.dirname, nom)).href);
}

/** Environnement d'un test : tout sous un dossier neuf ; rien hérité qui désigne un autre dossier. */
function environnement(dossier) {
  const env = { ...process.env };
  for (const v of ['XDG_DOCUMENTS_DIR', 'USERPROFILE', 'LOCALAPPDATA', 'NAKORI_IMPRESSION_FICHIER', 'WEBKIT_INSPECTOR_SERVER']) delete env[v];
  return {
    ...env,
    HOME: dossier,
    XDG_DATA_HOME: join(dossier, 'donnees'),
    XDG_CONFIG_HOME: join(dossier, 'config'),
    XDG_CACHE_HOME: join(dossier, 'cache'),
    NO_AT_BRIDGE: '1',
  };
}

const resultats = [];
const debutSuite = Date.now();
for (const t of tests.filter((t) => !filtre || t.nom.includes(filtre) || t.fichier.includes(filtre))) {
  const dossier = mkdtempSync(join(tmpdir(), 'nakori-fenetre-'));
  const env = environnement(dossier);
  const pilote = await demarrerPilote(env);
  let session = null;
  const ctx = {
    dossier,
    binaire: BINAIRE,
    env,
    documents: join(dossier, 'Documents', 'NAKORI Velorane'),
    /** Lance le programme (--automation ajouté) ; une fenêtre à la fois. */
    async ouvrir(args = []) {
      if (session) throw new Error('fenêtre déjà ouverte');
      session = await ouvrirSession(pilote, BINAIRE, ['--automation', ...args]);
      return new Fenetre(session);
    },
    /** Ferme la fenêtre : le programme sort. */
    async fermer() {
      const s = session;
      session = null;
      await s?.fermer();
    },
  };
  const debut = Date.now();
  let erreur = null;
  try {
    await Promise.race([
      t.fn(ctx),
      new Promise((_, ko) => setTimeout(() => ko(new Error(`délai de ${t.delaiMs / 1000} s dépassé`)), t.delaiMs)),
    ]);
  } catch (e) {
    erreur = e;
    if (session) {
      try {
        mkdirSync(CAPTURES, { recursive: true });
        const chemin = join(CAPTURES, `${t.nom.normalize('NFD').replace(/[^A-Za-z0-9]+/g, '-')}.png`);
        writeFileSync(chemin, await session.capture());
        console.log(`    capture : ${chemin}`);
      } catch {
        // fenêtre déjà partie
      }
    }
  }
  await ctx.fermer().catch(() => {});
  await pilote.arreter();
  rmSync(dossier, { recursive: true, force: true });
  const duree = ((Date.now() - debut) / 1000).toFixed(1);
  console.log(`${erreur ? '✗' : '✓'} ${t.nom} (${duree} s)`);
  if (erreur) {
    console.log(`    ${erreur.stack ?? erreur}`);
    const journal = pilote.journal().trim();
    if (journal) console.log(`    pilote : ${journal.slice(-1500)}`);
  }
  resultats.push({ nom: t.nom, erreur });
}

const echecs = resultats.filter((r) => r.erreur);
console.log(`\n${resultats.length - echecs.length}/${resultats.length} parcours réussis dans la fenêtre en ${((Date.now() - debutSuite) / 1000).toFixed(0)} s`);
if (resultats.length === 0) console.log('aucun parcours choisi');
process.exit(echecs.length || resultats.length === 0 ? 1 : 0);
