// Mesures des sauvegardes dans Chromium, chaque chiffre à côté de sa référence et en rapport.
//   node bench/sauvegarde/mesurer.mjs DOSSIER_CONSTRUIT
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { demarrerServeur } from '../../tests/e2e/serveur-statique.mjs';

const N = Number(process.env.NB_FICHES ?? 10000);
const TOURS = Number(process.env.TOURS ?? 5);
const NB_ENTREES = 100_000;
const dossier = process.argv[2];
if (!dossier) throw new Error('dossier construit attendu');

/** Processus de rendu de Chromium présents (pour isoler ceux de ce banc). */
const rendus = () =>
  readdirSync('/proc')
    .filter((p) => /^\d+$/.test(p))
    .filter((p) => {
      try {
        return readFileSync(`/proc/${p}/cmdline`, 'utf8').includes('--type=renderer');
      } catch {
        return false;
      }
    });
const pic = (pids) =>
  Math.max(0, ...pids.map((p) => {
    try {
      return Number(/VmHWM:\s+(\d+)/.exec(readFileSync(`/proc/${p}/status`, 'utf8'))?.[1] ?? 0);
    } catch {
      return 0;
    }
  }));
/** Remet à zéro le pic de mémoire résidente (clear_refs 5). */
const remettrePic = (pids) => pids.forEach((p) => { try { writeFileSync(`/proc/${p}/clear_refs`, '5'); } catch { /* processus fini */ } });

const mediane = (t) => [...t].sort((a, b) => a - b)[Math.floor(t.length / 2)];
const ligne = (libelle, ms, refMs, refLibelle) =>
  console.log(`${libelle.padEnd(46)} ${ms.toFixed(1).padStart(8)} ms   ${refLibelle.padEnd(30)} ${refMs.toFixed(1).padStart(8)} ms   rapport ${(refMs / ms).toFixed(2)}×`);

const avant = new Set(rendus());
const serveur = await demarrerServeur(dossier);
const navigateur = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--enable-precise-memory-info'],
});
try {
  const page = await navigateur.newPage();
  page.on('pageerror', (e) => console.error('erreur de la page :', e.message));
  await page.goto(`${serveur.url}/cablage.html`);
  await page.waitForFunction(() => 'bancSauvegarde' in globalThis);
  const pids = rendus().filter((p) => !avant.has(p));

  // 10 000 fiches réparties sur les cinq tables, champs du module 1 comme le banc du moteur
  const octetsClair = await page.evaluate(async (n) => {
    const { base } = globalThis.bancSauvegarde;
    const tables = ['plans_retraite', 'carriere_cnss', 'epargne_retraite', 'patrimoine_actifs', 'revenus_passifs'];
    for (const [k, t] of tables.entries()) {
      const lot = [];
      for (let i = k; i < n; i += tables.length) {
        lot.push({
          id: crypto.randomUUID(), op_uuid: crypto.randomUUID(), version_enregistrement: 1 + (i % 7),
          cree_le: new Date(1767225600000 + i).toISOString(), modifie_le: new Date(1767225600000 + 2 * i).toISOString(),
          est_exemple: false, est_formation: false, code_plan: `PLA-2026-${String(i).padStart(5, '0')}`,
          intitule_plan: `Plan de retraite n° ${i}`, profil_activite: 'Salarié privé', horizon_retraite: 'Dans 20 ans',
          date_cible: '31/12/2046', rente_mensuelle: 650000, montant_attendu: 85000000, montant_verse: 21500000 + i,
          reste_a_payer: 63500000 - i, statut: 'En cours', observations: 'Épargne mensuelle régulière, tontine et mobile money.',
        });
      }
      await base.table(t).bulkPut(lot);
    }
    const { construireContenu } = globalThis.bancSauvegarde;
    return new TextEncoder().encode(JSON.stringify(await construireContenu({ nomOrganisme: 'Banc' }))).length;
  }, N);
  console.log(`— Sauvegarde de ${N} fiches (clair ${(octetsClair / 1e6).toFixed(2)} Mo), Chromium, médiane de ${TOURS} tours`);

  // Export complet (dérivation comprise) et restauration du même fichier, pic mémoire de la page
  remettrePic(pids);
  const exportRes = await page.evaluate(async () => {
    const b = globalThis.bancSauvegarde;
    let base64 = '';
    const t0 = performance.now();
    const issue = await b.exporterSauvegarde({ phrase: 'phrase du banc', structure: { nomOrganisme: 'Banc' }, enregistrer: async (_n, _t, x) => { base64 = x; return { ok: true, message: 'ok' }; } });
    const ms = performance.now() - t0;
    globalThis.fichierBanc = new TextDecoder().decode(Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)));
    return { ms, issue, taille: base64.length };
  });
  const picExport = pic(pids);
  if (!exportRes.issue?.fermer) throw new Error(`export : ${JSON.stringify(exportRes.issue)}`);
  remettrePic(pids);
  const restRes = await page.evaluate(async () => {
    const b = globalThis.bancSauvegarde;
    const t0 = performance.now();
    const issue = await b.restaurerSauvegarde({ texteFichier: globalThis.fichierBanc, phrase: 'phrase du banc', utilisateur: 'banc' });
    return { ms: performance.now() - t0, issue };
  });
  const picRest = pic(pids);
  if (!restRes.issue?.fermer) throw new Error(`restauration : ${JSON.stringify(restRes.issue)}`);
  const derivation = await page.evaluate(async () => {
    const t0 = performance.now();
    await globalThis.bancSauvegarde.deriverCleAes('phrase du banc', new Uint8Array(16), 600000, 'encrypt');
    return performance.now() - t0;
  });
  console.log(`export complet (lecture, PBKDF2, chiffrement, fichier ${(exportRes.taille / 1e6).toFixed(1)} Mo base64)  ${exportRes.ms.toFixed(0)} ms, pic RSS de la page ${(picExport / 1024).toFixed(0)} Mio`);
  console.log(`restauration du même fichier (relecture, PBKDF2, écriture)        ${restRes.ms.toFixed(0)} ms, pic RSS de la page ${(picRest / 1024).toFixed(0)} Mio`);
  console.log(`  dont dérivation PBKDF2 600 000 seule : ${derivation.toFixed(0)} ms — ${restRes.issue.message}`);

  // Débit à clé dérivée : notre chemin contre AES-GCM Web Crypto seul sur les mêmes octets
  const debit = await page.evaluate(async (tours) => {
    const b = globalThis.bancSauvegarde;
    const contenu = await b.construireContenu({ nomOrganisme: 'Banc' });
    const clair = new TextEncoder().encode(JSON.stringify(contenu));
    const cleC = await b.deriverCleAes('x'.repeat(8), new Uint8Array(16), 1000, 'encrypt');
    const cleD = await b.deriverCleAes('x'.repeat(8), new Uint8Array(16), 1000, 'decrypt');
    const iv = new Uint8Array(12);
    const t = { brutC: [], notreC: [], brutD: [], notreD: [], chiffreC: [] };
    let texte = '';
    let chiffre;
    for (let i = 0; i < tours; i++) {
      let t0 = performance.now();
      chiffre = new Uint8Array(await crypto.subtle.encrypt({ name: 'AES-GCM', iv }, cleC, clair));
      t.brutC.push(performance.now() - t0);
      t0 = performance.now();
      const donnees = await b.chiffrerAvecCle(cleC, iv, new TextEncoder().encode(JSON.stringify(contenu)));
      t.chiffreC.push(performance.now() - t0);
      const octets = b.enveloppeEnOctets({ version: 1, algorithme: 'AES-256-GCM', kdf: 'PBKDF2-SHA-256', iterations: 600000, sel: new Uint8Array(16), iv, donnees });
      b.octetsEnBase64(octets);
      t.notreC.push(performance.now() - t0);
      texte = new TextDecoder().decode(octets);
      t0 = performance.now();
      await crypto.subtle.decrypt({ name: 'AES-GCM', iv }, cleD, chiffre);
      t.brutD.push(performance.now() - t0);
      t0 = performance.now();
      const e = b.lireEnveloppe(texte);
      JSON.parse(new TextDecoder().decode(await b.dechiffrerAvecCle(cleD, e.iv, e.donnees)));
      t.notreD.push(performance.now() - t0);
    }
    return t;
  }, TOURS);
  ligne('chiffrement : JSON + AES-GCM', mediane(debit.chiffreC), mediane(debit.brutC), 'AES-GCM Web Crypto seul');
  ligne('chiffrement : JSON + AES-GCM + enveloppe + base64', mediane(debit.notreC), mediane(debit.brutC), 'AES-GCM Web Crypto seul');
  ligne('déchiffrement : enveloppe + AES-GCM + JSON', mediane(debit.notreD), mediane(debit.brutD), 'AES-GCM Web Crypto seul');

  // Journal de 100 000 entrées : vérification dans la fenêtre contre le hachage seul (référence)
  const journal = await page.evaluate(async (n) => {
    const b = globalThis.bancSauvegarde;
    await b.base.journal.clear();
    const t0ms = Date.parse('2026-01-01T00:00:00.000Z');
    let precedent = b.GENESE;
    const lot = [];
    for (let i = 0; i < n; i++) {
      const c = { horodatage: new Date(t0ms + i).toISOString(), utilisateur: 'proprietaire', action: 'MODIFICATION', cible: `plans_retraite:${i}`, details: `version=${i}` };
      const h = b.empreinteSha256Sync(b.texteChaine(precedent, c));
      lot.push({ id: `e${String(i).padStart(6, '0')}`, ...c, hash_precedent: precedent, hash_courant: h });
      precedent = h;
    }
    for (let i = 0; i < n; i += 10000) await b.base.journal.bulkAdd(lot.slice(i, i + 10000));
    let t0 = performance.now();
    const r = await b.verifierJournal();
    const verif = performance.now() - t0;
    t0 = performance.now();
    for (const e of lot) b.empreinteSha256Sync(b.texteChaine(e.hash_precedent, e));
    const hachage = performance.now() - t0;
    return { r, verif, hachage };
  }, NB_ENTREES);
  if (!journal.r.intact || journal.r.total !== NB_ENTREES) throw new Error(`journal : ${JSON.stringify(journal.r)}`);
  console.log(`— Journal de ${NB_ENTREES} entrées dans Chromium`);
  ligne('verifierJournal() (lecture + hachage)', journal.verif, journal.hachage, 'hachage seul, en mémoire');
} finally {
  await navigateur.close();
  await serveur.fermer();
}
