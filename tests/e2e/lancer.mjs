#!/usr/bin/env node
// Tests de bout en bout dans Chromium : sert dist/ en fichiers statiques (navigateur sans pont
// vers l'hôte : aperçu navigateur) et lance chaque tests/e2e/*.e2e.mjs. Code de sortie non nul
// au moindre échec.
//   node tests/e2e/lancer.mjs [filtre]   — filtre : partie du nom d'un test ou d'un fichier
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { demarrerServeur } from './serveur-statique.mjs';
import { dossierCaptures, nomCapture, RACINE, tests } from './outils.mjs';

const ARGUMENTS_CHROMIUM = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  '--disable-quic',
];

const filtre = process.argv[2] ?? '';
const dist = join(RACINE, 'dist');
if (!existsSync(join(dist, 'index.html'))) {
  console.log('dist/ absent : construction de l’interface…');
  execFileSync('npx', ['vite', 'build'], { cwd: RACINE, stdio: 'inherit' });
}

const ici = import.meta.dirname;
for (const nom of readdirSync(ici).filter((f) => f.endsWith('.e2e.mjs')).sort()) {
  process.env.NAKORI_E2E_FICHIER = nom;
  await import(pathToFileURL(join(ici, nom)).href);
}
const choisis = tests.filter((t) => !filtre || t.nom.includes(filtre) || t.fichier.includes(filtre));

const serveur = await demarrerServeur(dist);
const profil = mkdtempSync(join(tmpdir(), 'nakori-e2e-'));
const navigateur = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: ARGUMENTS_CHROMIUM,
});

const resultats = [];
for (const t of choisis) {
  const contextes = [];
  const debut = Date.now();
  const ctx = {
    url: serveur.url,
    /** Nouveau contexte isolé (base, stockages) et sa page, ouverte sur l'application. */
    async nouvellePage({ largeur = 1280, hauteur = 800, tactile = false, ouvrir = true } = {}) {
      const contexte = await navigateur.newContext({
        viewport: { width: largeur, height: hauteur },
        hasTouch: tactile,
        isMobile: tactile,
        locale: 'fr-FR',
      });
      contextes.push(contexte);
      const page = await contexte.newPage();
      page.setDefaultTimeout(15000);
      page.on('pageerror', (e) => console.log(`    [erreur de page] ${e.message}`));
      if (ouvrir) await page.goto(`${serveur.url}/index.html`);
      return page;
    },
    async capture(page, nom) {
      await page.screenshot({ path: join(dossierCaptures(), nomCapture(nom)), fullPage: false });
    },
  };
  let erreur = null;
  try {
    await Promise.race([
      t.fn(ctx),
      new Promise((_, ko) => setTimeout(() => ko(new Error(`délai de ${t.delaiMs / 1000} s dépassé`)), t.delaiMs)),
    ]);
  } catch (e) {
    erreur = e;
    const page = contextes.at(-1)?.pages().at(-1);
    if (page) await ctx.capture(page, `ECHEC-${t.nom}`).catch(() => undefined);
  }
  for (const c of contextes) await c.close().catch(() => undefined);
  const duree = ((Date.now() - debut) / 1000).toFixed(1);
  resultats.push({ t, erreur });
  console.log(`${erreur ? '✗' : '✓'} ${t.fichier} › ${t.nom} (${duree} s)`);
  if (erreur) console.log(`    ${String(erreur.stack ?? erreur).split('\n').slice(0, 6).join('\n    ')}`);
}

await navigateur.close();
await serveur.fermer();
rmSync(profil, { recursive: true, force: true });

const echecs = resultats.filter((r) => r.erreur);
console.log(`\n${resultats.length - echecs.length} réussi(s), ${echecs.length} échoué(s) sur ${resultats.length} test(s) de bout en bout.`);
for (const r of echecs) console.log(`  ÉCHEC : ${r.t.fichier} › ${r.t.nom}`);
if (choisis.length === 0) console.log(filtre ? `Aucun test ne correspond à « ${filtre} ».` : 'Aucun test trouvé.');
process.exit(echecs.length > 0 || choisis.length === 0 ? 1 : 0);
