// Mesures dans Chromium : un appel du moteur wasm (10 000 chemins, 240 mois d'épargne puis 300
// de retraite) et premier dessin de la carte « Projection retraite » du tableau de bord avec
// 5 000 fiches par module.
//   node bench/projection/mesurer.mjs WASM_BASE64_FICHIER
import { readFileSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { demarrerServeur } from '../../tests/e2e/serveur-statique.mjs';
import { mettreEnRoute } from '../../tests/e2e/parcours.mjs';

const TOURS = Number(process.env.TOURS ?? 9);
const FICHES = Number(process.env.FICHES ?? 5000);
const base64 = readFileSync(process.argv[2], 'utf8').match(/'([A-Za-z0-9+/=]+)'/)[1];
const mediane = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

const navigateur = await chromium.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', args: ['--no-sandbox', '--disable-gpu'] });
const serveur = await demarrerServeur(new URL('../../dist', import.meta.url).pathname);
try {
  const page = await navigateur.newPage({ viewport: { width: 1280, height: 800 } });
  await page.goto(`${serveur.url}/index.html`);

  // 1. moteur wasm seul, dans la page
  const wasm = await page.evaluate(async ({ base64, tours }) => {
    const octets = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const { instance } = await WebAssembly.instantiate(octets);
    const e = instance.exports;
    const durees = [];
    for (let t = 0; t <= tours; t++) {
      const m = new Float64Array(e.memory.buffer);
      m.fill(150000, e.nkp_versements() / 8, e.nkp_versements() / 8 + 1440);
      [85000000, 21500000, 650000, 145000, 650000, 240, 300, 0, 0.05, 0.03, 0.12, 10000, 1 + t, 1440].forEach((v, k) => (m[e.nkp_entrees() / 8 + k] = v));
      const debut = performance.now();
      e.nkp_projeter();
      if (t > 0) durees.push(performance.now() - debut);
    }
    return durees;
  }, { base64, tours: TOURS });
  console.log(`wasm Chromium : ${mediane(wasm).toFixed(2)} ms (médiane de ${TOURS})`);

  // 2. carte du tableau de bord avec FICHES fiches par module, écrites dans la base de la page
  await mettreEnRoute(page);
  await page.evaluate(async (n) => {
    const db = await new Promise((ok, ko) => {
      const r = indexedDB.open('nakori_com_nakori_velorane');
      r.onsuccess = () => ok(r.result);
      r.onerror = () => ko(r.error);
    });
    const tables = ['plans_retraite', 'carriere_cnss', 'epargne_retraite', 'patrimoine_actifs', 'revenus_passifs'];
    const tx = db.transaction(tables, 'readwrite');
    const date = (k) => `${String(1 + (k % 28)).padStart(2, '0')}/${String(1 + (k % 12)).padStart(2, '0')}/${2026 - (k % 2)}`;
    const commun = (t, k) => ({ id: `banc-${t}-${k}`, op_uuid: `op-${t}-${k}`, version_enregistrement: 1, cree_le: new Date().toISOString(), modifie_le: new Date().toISOString(), est_exemple: false, est_formation: false });
    for (let k = 0; k < n; k++) {
      const plan = `BANC-${String(k % 50).padStart(4, '0')}`;
      tx.objectStore('plans_retraite').put({ ...commun('p', k), code_plan: `BANC-${String(k).padStart(4, '0')}`, intitule_plan: `Plan ${k}`, date_cible: '31/12/2046', montant_attendu: 85000000, montant_verse: 1000 * k, statut: 'En cours' });
      tx.objectStore('carriere_cnss').put({ ...commun('c', k), reference_releve: `C-${k}`, code_plan: plan, quantite: 12, prix_unitaire: 40000, montant_verse: 1000, statut: 'Validé' });
      tx.objectStore('epargne_retraite').put({ ...commun('e', k), reference_epargne: `E-${k}`, date_versement: date(k), code_plan: plan, support_epargne: ['DAT bancaire', 'Tontine patrimoniale', 'Épargne Mobile Money'][k % 3], quantite: 1, prix_unitaire: 50000, montant_verse: 50000, statut: 'Encaissé' });
      tx.objectStore('patrimoine_actifs').put({ ...commun('a', k), reference_actif: `A-${k}`, code_plan: plan, quantite_stock: 1, prix_unitaire: 1000000, statut: 'Actif productif' });
      tx.objectStore('revenus_passifs').put({ ...commun('r', k), reference_flux: `R-${k}`, code_plan: plan, type_flux: k % 2 ? 'Charge future' : 'Revenu passif', poste_flux: 'Loyers immobiliers', frequence: 'Mensuel', montant_flux: 10000, statut: 'Actif' });
    }
    await new Promise((ok, ko) => {
      tx.oncomplete = ok;
      tx.onerror = () => ko(tx.error);
    });
    db.close();
  }, FICHES);

  const nav = page.getByRole('navigation', { name: 'Navigation principale' });
  // du clic reçu par la page (instant de l'événement) au graphique peint ; à part, depuis l'ordre
  // donné au pilote (sa recherche du bouton et son envoi comptés, ce que l'utilisateur ne voit pas)
  const cartes = [];
  const pilote = [];
  let premier = 0;
  for (let t = 0; t <= Math.min(TOURS, 7); t++) {
    await nav.getByRole('button', { name: 'Aide', exact: true }).click();
    await page.getByTestId('ecran-aide').waitFor();
    const debut = await page.evaluate(() => {
      window.__finCarte = null;
      window.__clic = null;
      addEventListener('click', (ev) => (window.__clic = ev.timeStamp), { capture: true, once: true });
      const veiller = () => {
        if (document.querySelector('[data-testid="carte-projection"] .graphique-zone canvas')) {
          requestAnimationFrame(() => (window.__finCarte = performance.now()));
        } else requestAnimationFrame(veiller);
      };
      requestAnimationFrame(veiller);
      return performance.now();
    });
    await nav.getByRole('button', { name: 'Tableau de bord', exact: true }).click();
    await page.waitForFunction(() => window.__finCarte !== null, null, { timeout: 60000 });
    const { fin, clic } = await page.evaluate(() => ({ fin: window.__finCarte, clic: window.__clic }));
    // premier passage : morceaux chargés, moteur compilé, fiches lues et calcul complet ; les
    // suivants reprennent les fiches gardées (révision inchangée) et le calcul déjà rendu
    if (t === 0) premier = fin - clic;
    else {
      cartes.push(fin - clic);
      pilote.push(fin - debut);
    }
  }
  console.log(`carte du tableau de bord (${FICHES} fiches × 5 modules) : ${mediane(cartes).toFixed(1)} ms du clic au graphique peint (médiane de ${cartes.length}) ; ${mediane(pilote).toFixed(1)} ms depuis l'ordre du pilote`);
  console.log(`  premier passage (morceaux, moteur, lecture et calcul complets) : ${premier.toFixed(1)} ms`);
  // où passe le temps de la carte : lecture des fiches, calcul (travailleur), le reste étant le dessin
  const etapes = await page.evaluate(() =>
    Object.fromEntries(['lecture', 'calcul'].map((e) => [e, performance.getEntriesByName(`projection:carte:${e}`).map((m) => m.duration)])),
  );
  // premier passage : vraie lecture et vrai calcul ; retours : fiches et calcul repris, la mesure
  // ne compte plus que le reste du rendu du tableau de bord avant la reprise
  const [l0 = 0, ...lRetours] = etapes.lecture;
  const [c0 = 0, ...cRetours] = etapes.calcul;
  console.log(`  premier passage : lecture des fiches ${l0.toFixed(1)} ms, calcul (10 000 chemins, hors du fil) ${c0.toFixed(1)} ms ; retours : fiches et calcul repris en ${mediane(lRetours.length ? lRetours : [0]).toFixed(1)} et ${mediane(cRetours.length ? cRetours : [0]).toFixed(1)} ms (rendu du tableau de bord compris)`);
  // après un rechargement : démarrage de l'application et déverrouillage compris
  const debutRechargement = Date.now();
  await page.reload();
  const pin = page.getByLabel('Code PIN (6 chiffres) *');
  if (await pin.waitFor({ timeout: 8000 }).then(() => true, () => false)) {
    await pin.fill('123456');
    await page.getByRole('button', { name: "Déverrouiller l'application" }).click();
  }
  await page.locator('[data-testid="carte-projection"] .graphique-zone canvas').waitFor({ timeout: 60000 });
  const apresRechargement = Date.now() - debutRechargement;
  const e2 = await page.evaluate(() =>
    Object.fromEntries(['lecture', 'calcul'].map((e) => [e, performance.getEntriesByName(`projection:carte:${e}`).map((m) => m.duration)])),
  );
  console.log(`carte après rechargement (déverrouillage compris) : ${apresRechargement} ms ; lecture ${(e2.lecture[0] ?? 0).toFixed(1)} ms, calcul ${(e2.calcul[0] ?? 0).toFixed(1)} ms`);
  console.log(`RESULTAT ${JSON.stringify({ wasm: mediane(wasm), carte: mediane(cartes) })}`);
} finally {
  await navigateur.close();
  serveur.fermer?.();
}
