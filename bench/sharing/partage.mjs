// Coût du partage sur l'appareil maître (10 000 fiches) et délai d'un changement de collaborateur :
// Chromium fait la fenêtre, l'hôte construit tourne en mode sans fenêtre (serveur réel, boucle
// locale seulement). Imprime le temps processeur sans et avec partage, et le ratio ; puis médiane
// et p95 du délai « envoi du changement → fiche dans la base de l'appareil maître ».
//   node bench/sharing/partage.mjs [DUREE_S=60] [CHANGEMENTS=50]
import { randomUUID } from 'node:crypto';
import { appelWifi, rejoindreEtConnecter } from '../../tests/e2e/client-wifi.mjs';
import { readFileSync, readdirSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { demarrerServeur } from '../../tests/e2e/serveur-statique.mjs';
import { demarrerHoteHeadless } from '../../tests/e2e/hote-headless.mjs';

const DUREE_S = Number(process.argv[2] ?? 60);
const CHANGEMENTS = Number(process.argv[3] ?? 50);
const TICKS = 100; // jiffies par seconde sous Linux

/** Temps processeur (s) d'un processus et de ses descendants. */
function tempsArbre(racinePid) {
  const enfants = new Map();
  const temps = new Map();
  for (const n of readdirSync('/proc')) {
    if (!/^\d+$/.test(n)) continue;
    try {
      const champs = readFileSync(`/proc/${n}/stat`, 'utf8').replace(/^.*\) /, '').split(' ');
      const ppid = Number(champs[1]);
      temps.set(Number(n), (Number(champs[11]) + Number(champs[12])) / TICKS);
      enfants.set(ppid, [...(enfants.get(ppid) ?? []), Number(n)]);
    } catch {
      // processus disparu
    }
  }
  let total = 0;
  const pile = [racinePid];
  while (pile.length) {
    const p = pile.pop();
    total += temps.get(p) ?? 0;
    pile.push(...(enfants.get(p) ?? []));
  }
  return total;
}

const pause = (ms) => new Promise((ok) => setTimeout(ok, ms));

const serveur = await demarrerServeur(new URL('../../dist', import.meta.url).pathname);
const hote = demarrerHoteHeadless();
const navigateur = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});
try {
  const page = await (await navigateur.newContext({ viewport: { width: 1280, height: 800 }, locale: 'fr-FR' })).newPage();
  page.setDefaultTimeout(60000);
  await hote.brancher(page);
  await page.goto(`${serveur.url}/index.html`);
  await page.getByLabel('Code PIN personnel (6 chiffres) *').fill('123456');
  await page.getByRole('button', { name: 'Créer le compte et démarrer' }).click();
  await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).waitFor();
  // 10 000 fiches, 2 000 par module, écrites directement dans la base
  await page.evaluate(async () => {
    const db = await new Promise((ok, ko) => {
      const r = indexedDB.open('nakori_com_nakori_velorane');
      r.onsuccess = () => ok(r.result);
      r.onerror = () => ko(r.error);
    });
    const tables = ['plans_retraite', ...[...db.objectStoreNames].filter((n) => !['comptes', 'parametres', 'journal', 'meta', 'formation', 'plans_retraite'].includes(n))].slice(0, 5);
    for (const t of tables) {
      await new Promise((ok, ko) => {
        const tx = db.transaction(t, 'readwrite');
        for (let i = 0; i < 2000; i++) {
          tx.objectStore(t).put({ id: `${t}-${i}`, op_uuid: `o-${i}`, version_enregistrement: 1, cree_le: '2026-01-01T00:00:00.000Z', modifie_le: '2026-01-01T00:00:00.000Z', est_exemple: false, est_formation: false, code_plan: `PLA-2026-${String(i).padStart(4, '0')}`, intitule_plan: `Plan de mesure numéro ${i}`, notes: 'x'.repeat(120) });
        }
        tx.oncomplete = ok;
        tx.onerror = () => ko(tx.error);
      });
    }
    db.close();
  });
  await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: /Équipe/ }).click();
  await page.getByRole('heading', { name: /Créer un collaborateur/ }).waitFor();

  // Chromium et l'hôte sont des descendants de ce processus, qui attend sans calculer
  const mesurer = async () => {
    const a = tempsArbre(process.pid);
    await pause(DUREE_S * 1000);
    return (tempsArbre(process.pid) - a) / DUREE_S;
  };
  const sans = await mesurer();
  await page.getByRole('button', { name: 'Activer le partage Wi-Fi local' }).click();
  await page.getByText(/^Partage Wi-Fi local actif sur/).waitFor();
  const avec = await mesurer();
  console.log(`partage au repos, 10 000 fiches, ${DUREE_S} s : sans partage ${(sans * 100).toFixed(2)} % d'un cœur, avec partage ${(avec * 100).toFixed(2)} % ; coût du partage ${((avec - sans) * 100).toFixed(2)} % d'un cœur (cible ≤ 5 %), ratio ${(avec / Math.max(sans, 1e-6)).toFixed(2)}×`);

  // collaborateur, adhésion et connexion comme un téléphone, puis changements un par un
  await page.getByLabel('Nom complet *').fill('Mesure Latence');
  await page.getByLabel('Identifiant *').fill('mesure');
  await page.getByLabel('Mot de passe *').fill('initial1');
  await page.getByLabel('PIN (6 chiffres) *').fill('135790');
  await page.getByRole('button', { name: 'Créer collaborateur & invitation 15 min' }).click();
  const message = page.getByText(/^Collaborateur créé/);
  await message.waitFor();
  const code = (await message.textContent()).match(/\d{6}/)[0];
  const { port } = JSON.parse((await hote.commande('etat_serveur_wifi')).value);
  const appel = async (chemin, corps, jeton) => (await appelWifi(port, chemin, { corps, jeton })).json;
  const { connexion } = await rejoindreEtConnecter(port, {
    code, identifiant: 'mesure', pin: '135790', motDePasse: 'initial1', nouveauPin: '246801', nouveauMotDePasse: 'personnel2', appareil: 'banc',
  });
  const token = connexion.json.token;
  const delais = [];
  const reponses = [];
  for (let i = 0; i < CHANGEMENTS; i++) {
    const id = randomUUID();
    const t0 = Date.now();
    const r = await appel('/api/wifi/mutate', { op_uuid: randomUUID(), type: 'upsert', table: 'plans_retraite', record: { id, code_plan: `LAT-${i}` } }, token);
    if (!r.ok) throw new Error(`changement refusé : ${JSON.stringify(r)}`);
    reponses.push(Date.now() - t0);
    // interrogé depuis Node : une fonction asynchrone passée à waitForFunction serait « vraie » d'emblée
    const present = (id) =>
      page.evaluate(async (id) => {
        const db = await new Promise((ok) => { const r = indexedDB.open('nakori_com_nakori_velorane'); r.onsuccess = () => ok(r.result); });
        const f = await new Promise((ok) => { const r = db.transaction('plans_retraite').objectStore('plans_retraite').get(id); r.onsuccess = () => ok(r.result); });
        db.close();
        return f !== undefined;
      }, id);
    const limite = Date.now() + 30000;
    while (!(await present(id))) {
      if (Date.now() > limite) throw new Error(`changement ${i} jamais arrivé`);
      await pause(25);
    }
    delais.push(Date.now() - t0);
    await pause(Math.random() * 500);
  }
  const q = (v, p) => [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.floor(p * v.length))];
  console.log(`changement d'un collaborateur → base de l'appareil maître (${CHANGEMENTS}) : médiane ${q(delais, 0.5)} ms, p95 ${q(delais, 0.95)} ms (cible p95 ≤ 2 500 ms, période du cycle 2 000 ms) ; réponse durable du serveur : médiane ${q(reponses, 0.5)} ms, p95 ${q(reponses, 0.95)} ms`);
} finally {
  await navigateur.close();
  await hote.arreter();
  await serveur.fermer();
}
