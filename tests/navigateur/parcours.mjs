// Parcours de la fenêtre du navigateur du système : l'hôte lance le chromium de Debian (par
// --navigateur, au travers d'un petit script qui ouvre son port DevTools sur 127.0.0.1), la page est
// pilotée par ce port. Mise en route du propriétaire, exemples enregistrés, fichier écrit par le pont,
// refus sans cookie et depuis une autre origine, second démarrage, fenêtre fermée puis programme
// relancé aussitôt (une fenêtre au bout) : les données sont toujours là.
//
// Usage : node tests/navigateur/parcours.mjs --programme CHEMIN --donnees DOSSIER --documents DOSSIER
//           [--chemin-navigateur windows --prefixe-wine DOSSIER]
//             le programme est celui de Windows, sous wine : le script du navigateur lui est donné en
//             Z:\…, et le profil qu'il passe (chemin Windows) est rendu en chemin Unix pour chromium.
// DOSSIER des données : là où l'hôte écrit fenetre.json (…/NAKORI/com.nakori.velorane) ; DOCUMENTS :
// …/Documents/NAKORI Velorane vu d'ici.
import { spawn } from 'node:child_process';
import { chmodSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer, request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';
import { chromium } from 'playwright-core';
import { chargerExemples, lireTable, mettreEnRoute } from '../e2e/parcours.mjs';
import { attendre, egal, verifier } from '../e2e/outils.mjs';

const { values: opt } = parseArgs({
  options: {
    programme: { type: 'string' },
    donnees: { type: 'string' },
    documents: { type: 'string' },
    'chemin-navigateur': { type: 'string', default: 'posix' },
    'prefixe-wine': { type: 'string' },
    delai: { type: 'string', default: '60000' },
  },
});
verifier(opt.programme && opt.donnees && opt.documents, 'usage : --programme, --donnees et --documents');
const DELAI = Number(opt.delai);

const tmp = mkdtempSync(join(tmpdir(), 'nakori-navigateur-'));
const portLibre = () =>
  new Promise((ok) => {
    const s = createServer().listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => ok(port));
    });
  });

// Le chromium de Debian avec son port DevTools sur la boucle locale seulement.
const portDevtools = await portLibre();
const script = join(tmp, 'chromium-pilote');
const sousWine = opt['chemin-navigateur'] === 'windows';
verifier(!sousWine || opt['prefixe-wine'], '--prefixe-wine attendu avec --chemin-navigateur windows');
const profilUnix = sousWine
  ? `for a; do
  shift
  case "$a" in
    --user-data-dir=[Cc]:*) a="--user-data-dir=$(printf '%s' "\${a#--user-data-dir=??}" | sed 's|\\\\|/|g' | sed 's|^|${opt['prefixe-wine']}/drive_c|')" ;;
  esac
  set -- "$@" "$a"
done
`
  : '';
writeFileSync(
  script,
  `#!/bin/sh\n${profilUnix}exec /usr/bin/chromium --no-sandbox --disable-gpu --remote-debugging-address=127.0.0.1 --remote-debugging-port=${portDevtools} "$@"\n`,
);
chmodSync(script, 0o755);
const cheminScript = sousWine ? `Z:${script.replaceAll('/', '\\')}` : script;

const processus = [];
function demarrer(nom) {
  const p = spawn(opt.programme, [`--navigateur=${cheminScript}`], { stdio: ['ignore', 'pipe', 'pipe'] });
  const sortie = [];
  p.stdout.on('data', (d) => sortie.push(d));
  p.stderr.on('data', (d) => sortie.push(d));
  p.fin = new Promise((ok) => p.on('exit', (code) => ok(code)));
  p.sortie = () => Buffer.concat(sortie).toString();
  p.nom = nom;
  processus.push(p);
  return p;
}

async function finDans(p, ms, message) {
  const code = await Promise.race([p.fin, new Promise((ok) => setTimeout(() => ok('délai'), ms))]);
  verifier(code === 0, `${message} : ${code} ; sortie : ${p.sortie()}`);
}

async function pageDeLaFenetre() {
  const navigateur = await attendre(
    () => chromium.connectOverCDP(`http://127.0.0.1:${portDevtools}`, { timeout: 2000 }),
    'port DevTools du navigateur lancé par l’hôte',
    DELAI,
  );
  const page = await attendre(
    () => navigateur.contexts().flatMap((c) => c.pages()).find((p) => p.url() === 'http://velorane.localhost/'),
    'fenêtre sur http://velorane.localhost/',
    DELAI,
  );
  return { navigateur, page };
}

const lireInstance = () => JSON.parse(readFileSync(join(opt.donnees, 'fenetre.json'), 'utf8'));

// Appel du pont hors du navigateur, en-têtes choisis (Host compris) : rend le statut HTTP.
function appelDirect(port, entetes) {
  const corps = JSON.stringify({ cmd: 'etat_serveur_wifi', args: {} });
  return new Promise((ok, ko) => {
    const r = request(
      { host: '127.0.0.1', port, method: 'POST', path: '/__nakori/commande', setHost: false, timeout: 5000,
        headers: { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(corps), ...entetes } },
      (reponse) => {
        reponse.resume();
        reponse.on('end', () => ok(reponse.statusCode));
      },
    );
    r.on('error', ko);
    r.end(corps);
  });
}

// Page d'une autre origine, sur la boucle locale.
const autre = createServer((_, r) => r.writeHead(200, { 'Content-Type': 'text/html' }).end('<p>autre</p>'));
await new Promise((ok) => autre.listen(0, '127.0.0.1', ok));
const origineAutre = `http://127.0.0.1:${autre.address().port}`;

let reussi = false;
let pageCourante = null;
try {
  // 1. Premier démarrage : la mise en route, dans un contexte sûr.
  const hote = demarrer('premier');
  let { navigateur, page } = await pageDeLaFenetre();
  pageCourante = page;
  await page.getByText("Initialisation de l'appareil maître").waitFor({ timeout: DELAI });
  egal(
    await page.evaluate(() => [isSecureContext, typeof crypto.subtle?.digest, typeof window.nakoriHote?.invoke]),
    [true, 'function', 'function'],
    'contexte sûr, Web Crypto et pont',
  );
  await mettreEnRoute(page, { identifiant: 'awa' });
  await chargerExemples(page);
  const exemples = (await lireTable(page, 'plans_retraite')).length;
  verifier(exemples >= 3, `exemples enregistrés (${exemples})`);

  // 2. Le pont : état du serveur local, fichier écrit dans les documents.
  const etat = JSON.parse(await page.evaluate(() => window.nakoriHote.invoke('etat_serveur_wifi')));
  egal([etat.actif, etat.port], [false, 47820], 'état du serveur local par le pont');
  const chemin = await page.evaluate(() =>
    window.nakoriHote.invoke('enregistrer_fichier_local', {
      dossierApp: 'NAKORI Velorane',
      nomFichier: 'pont-fenetre.csv',
      contenuBase64: btoa('a;b\n1;2\n'),
      ouvrirApres: false,
    }),
  );
  verifier(String(chemin).endsWith('pont-fenetre.csv'), `chemin rendu : ${chemin}`);
  egal(readFileSync(join(opt.documents, 'pont-fenetre.csv'), 'utf8'), 'a;b\n1;2\n', 'fichier écrit par le pont');
  const refus = await page.evaluate(() => window.nakoriHote.invoke('commande_inconnue').then(() => 'accepté', (e) => typeof e));
  egal(refus, 'string', 'commande inconnue rejetée avec un texte');

  // 3. Refus : sans cookie (même hôte et origine), et depuis une page d'une autre origine.
  const { port } = lireInstance();
  const [cookie] = (await page.context().cookies('http://velorane.localhost')).filter((c) => c.name === 'nakori_fenetre');
  egal([cookie?.httpOnly, cookie?.sameSite], [true, 'Strict'], 'cookie de la fenêtre HttpOnly et SameSite=Strict');
  const fenetre = { Host: 'velorane.localhost', Origin: 'http://velorane.localhost' };
  const avecCookie = { Cookie: `nakori_fenetre=${cookie.value}` };
  egal(
    [
      await appelDirect(port, { ...fenetre, ...avecCookie }),
      await appelDirect(port, fenetre),
      await appelDirect(port, { ...fenetre, ...avecCookie, Origin: 'http://autre.localhost' }),
      await appelDirect(port, { ...fenetre, ...avecCookie, Host: `127.0.0.1:${port}` }),
      await appelDirect(port, { Host: 'velorane.localhost', ...avecCookie }),
    ],
    [200, 403, 403, 403, 403],
    'pont : la fenêtre ; sans cookie ; autre origine ; autre hôte ; sans origine',
  );
  const autrePage = await page.context().newPage();
  await autrePage.goto(origineAutre);
  const ecritDepuisAutre = await autrePage.evaluate(async () => {
    const corps = JSON.stringify({
      cmd: 'enregistrer_fichier_local',
      args: { dossierApp: 'NAKORI Velorane', nomFichier: 'intrus.csv', contenuBase64: btoa('x'), ouvrirApres: false },
    });
    await fetch('http://velorane.localhost/__nakori/commande', { method: 'POST', mode: 'no-cors', credentials: 'include', body: corps }).catch(() => null);
    const r = await fetch('http://velorane.localhost/', { credentials: 'include' }).then((x) => x.status, () => 'bloquée');
    return r;
  });
  verifier(ecritDepuisAutre === 'bloquée' || ecritDepuisAutre === 403, `lecture depuis une autre origine : ${ecritDepuisAutre}`);
  await new Promise((ok) => setTimeout(ok, 300));
  verifier(!existsSync(join(opt.documents, 'intrus.csv')), 'aucun fichier écrit depuis une autre origine');
  await autrePage.close();

  // 4. Second démarrage pendant que la fenêtre est ouverte : la fenêtre revient devant, rien d'autre.
  await page.evaluate(() => {
    window.__premierPlan = 0;
    window.focus = () => window.__premierPlan++;
  });
  const second = demarrer('second');
  await finDans(second, 20000, 'second démarrage fini aussitôt');
  await attendre(() => page.evaluate(() => window.__premierPlan > 0), 'évènement de premier plan reçu par la page');
  egal(navigateur.contexts().flatMap((c) => c.pages()).length, 1, 'une seule fenêtre');

  // 5. Fenêtre fermée, puis programme relancé une seconde après, pendant que l'instance finit encore :
  // une fenêtre au bout, une seule (l'instance la rouvre, ou elle finit et la relance démarre).
  await page.close();
  verifier(existsSync(join(opt.donnees, 'navigateur', 'Default')), 'profil du navigateur dans les données de l’application');
  await navigateur.close().catch(() => {});
  await new Promise((ok) => setTimeout(ok, 1000));
  const relance = demarrer('relance');
  const fini = await Promise.race([
    hote.fin.then((code) => ({ p: hote, code })),
    relance.fin.then((code) => ({ p: relance, code })),
    new Promise((ok) => setTimeout(() => ok({ code: 'délai' }), 30000)),
  ]);
  verifier(fini.code === 0, `un des deux hôtes fini (fermeture ou premier plan) : ${fini.code} ; ${hote.sortie()} ${relance.sortie()}`);
  const restant = fini.p === hote ? relance : hote;

  // 6. Même origine, mêmes données ; l'écran de connexion remplace la mise en route.
  ({ navigateur, page } = await pageDeLaFenetre());
  pageCourante = page;
  await page.getByRole('button', { name: "Déverrouiller l'application" }).waitFor({ timeout: DELAI });
  egal(navigateur.contexts().flatMap((c) => c.pages()).length, 1, 'une seule fenêtre après la relance');
  egal((await lireTable(page, 'plans_retraite')).length, exemples, 'fiches retrouvées au redémarrage');
  egal((await lireTable(page, 'comptes')).map((c) => c.identifiant), ['awa'], 'compte retrouvé');
  await page.close();
  await finDans(restant, 30000, 'hôte fini à la seconde fermeture');
  await navigateur.close().catch(() => {});
  reussi = true;
} catch (e) {
  // Ce que la fenêtre montrait, et ce que les hôtes ont écrit.
  const texte = await pageCourante?.evaluate(() => document.body?.innerText.slice(0, 500)).catch(() => null);
  console.error(`page : ${pageCourante?.url()}\n${texte ?? '(illisible)'}`);
  for (const p of processus) console.error(`hôte ${p.nom} : ${p.sortie()}`);
  console.error(e);
} finally {
  for (const p of processus) if (p.exitCode === null) p.kill('SIGKILL');
  autre.close();
  rmSync(tmp, { recursive: true, force: true });
}
console.log(reussi ? 'parcours de la fenêtre du navigateur : réussi' : 'parcours de la fenêtre du navigateur : ÉCHEC');
process.exit(reussi ? 0 : 1);
