// Partage fiable avec le vrai serveur de l'hôte (mode sans fenêtre) : un changement d'un
// téléphone arrive une seule fois malgré un rechargement de l'appareil maître en plein échange ;
// une modification du propriétaire n'est jamais écrasée en silence ; une révocation tient.
// Le téléphone est un client HTTP simple sur la boucle locale ; le pont de la page laisse le
// test retenir ou perdre une commande précise.
import { randomUUID } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { appelWifi as appel, rejoindreEtConnecter } from './client-wifi.mjs';
import { demarrerHoteHeadless } from './hote-headless.mjs';
import { attendre, egal, test, verifier } from './outils.mjs';
import { lireTable, mettreEnRoute, ouvrirModule } from './parcours.mjs';

const T = 'plans_retraite';
const MODULE = 'Objectifs et plans retraite';
const SECRETS = { identifiant: 'awa', pin: '135790', motDePasse: 'initial1', nouveauPin: '246801', nouveauMotDePasse: 'personnel2' };

/**
 * Pont de la page enrobé : une règle {cmd, mode} s'applique une fois à la prochaine commande de
 * ce nom. « retarder » : envoyée seulement à `__liberer()` ; « taire » : envoyée, réponse jamais
 * rendue (pour un tirage, seulement s'il porte des changements) ; « perdre » : jamais envoyée.
 */
async function brancherAvecRetenues(hote, page) {
  await hote.brancher(page);
  await page.addInitScript(() => {
    const pont = window.nakoriHote;
    const regles = (window.__regles = []);
    window.__vues = [];
    const jamais = () => new Promise(() => undefined);
    window.nakoriHote = {
      invoke: async (cmd, args) => {
        const i = regles.findIndex((r) => r.cmd === cmd);
        if (i < 0) return pont.invoke(cmd, args);
        const { mode } = regles[i];
        if (mode === 'taire') {
          const reponse = await pont.invoke(cmd, args);
          if (cmd === 'tirer_mutations_wifi' && JSON.parse(reponse).mutations.length === 0) return reponse;
          regles.splice(i, 1);
          window.__vues.push(cmd);
          return jamais();
        }
        regles.splice(i, 1);
        window.__vues.push(cmd);
        if (mode === 'perdre') return jamais();
        await new Promise((ok) => (window.__liberer = ok));
        return pont.invoke(cmd, args);
      },
    };
  });
}

const regle = (page, cmd, mode) => page.evaluate((r) => window.__regles.push(r), { cmd, mode });
const attendreVue = (page, cmd) =>
  attendre(async () => (await page.evaluate(() => window.__vues)).includes(cmd), `commande ${cmd} arrêtée`, 10000);

/** Propriétaire, collaborateur créé par l'écran Équipe, partage démarré ; rend la page, le port, le code. */
async function preparer(ctx, hote) {
  const page = await ctx.nouvellePage({ largeur: 1280, hauteur: 900, ouvrir: false });
  await brancherAvecRetenues(hote, page);
  await page.goto(`${ctx.url}/index.html`);
  await mettreEnRoute(page, { identifiant: 'Patron' });
  await ouvrirEquipe(page);
  await page.getByLabel('Nom complet *').fill('Awa Traoré');
  await page.getByLabel('Identifiant *').fill('Awa');
  await page.getByLabel('Mot de passe *').fill(SECRETS.motDePasse);
  await page.getByLabel('PIN (6 chiffres) *').fill(SECRETS.pin);
  await page.locator('#equipe-role').selectOption('gestionnaire');
  await page.getByRole('button', { name: 'Créer collaborateur & invitation 15 min' }).click();
  const message = page.getByText(/^Collaborateur créé \(premier accès protégé\)\. Invitation \d{6} valable 15 minutes prête\.$/);
  await message.waitFor({ timeout: 30000 });
  const code = (await message.textContent()).match(/\d{6}/)[0];
  await page.getByRole('button', { name: 'Activer le partage Wi-Fi local' }).click();
  await page.getByText(/^Partage Wi-Fi local actif sur http:\/\//).waitFor({ timeout: 20000 });
  const { port } = JSON.parse((await hote.commande('etat_serveur_wifi')).value);
  return { page, port, code };
}

async function ouvrirEquipe(page) {
  await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: /Équipe/ }).click();
  await page.getByRole('heading', { name: /Créer un collaborateur/ }).waitFor();
}

async function rejoindre(port, code) {
  const { connexion, nouveauSel } = await rejoindreEtConnecter(port, { code, ...SECRETS, identifiant: 'AWA', appareil: 'Téléphone de test' });
  egal(connexion.statut, 200, `connexion ${JSON.stringify(connexion.json)}`);
  return { jeton: connexion.json.token, nouveauSel };
}

const envoyer = async (port, jeton, corps) => {
  const r = await appel(port, '/api/wifi/mutate', { jeton, corps: { op_uuid: randomUUID(), cree_le: new Date().toISOString(), ...corps } });
  egal(r.statut, 200, `changement accepté ${JSON.stringify(r.json)}`);
  return r;
};

const changementsEnAttente = (hote) => {
  try {
    const etat = JSON.parse(readFileSync(hote.fichierEtat, 'utf8'));
    return Array.isArray(etat.pending) ? etat.pending.length : -1;
  } catch {
    return -1;
  }
};

const ecrituresDe = async (page, id) =>
  (await lireTable(page, 'journal')).filter((e) => e.cible === `${T}:${id}`).map((e) => `${e.action} ${e.utilisateur}`).sort();

test('appareil maître rechargé en plein échange : le changement du téléphone arrive une seule fois', async (ctx) => {
  const hote = demarrerHoteHeadless();
  try {
    const { page, port, code } = await preparer(ctx, hote);
    const { jeton } = await rejoindre(port, code);

    // 1. le serveur a livré le lot, la page se recharge avant de l'avoir reçu
    await regle(page, 'tirer_mutations_wifi', 'taire');
    const id1 = randomUUID();
    await envoyer(port, jeton, { type: 'upsert', table: T, record: { id: id1, code_plan: 'PLA-2026-0101', intitule_plan: 'Tiré puis perdu' } });
    await attendreVue(page, 'tirer_mutations_wifi');
    await page.reload();
    await attendre(async () => (await lireTable(page, T)).some((f) => f.id === id1), 'changement rangé après le rechargement', 15000);

    // 2. rangé, l'acquittement se perd, le propriétaire modifie la fiche, puis la page se recharge
    await regle(page, 'acquitter_mutations_wifi', 'perdre');
    const id2 = randomUUID();
    await envoyer(port, jeton, { type: 'upsert', table: T, record: { id: id2, code_plan: 'PLA-2026-0102', intitule_plan: 'Du téléphone' } });
    await attendreVue(page, 'acquitter_mutations_wifi');
    const rangee = (await lireTable(page, T)).find((f) => f.id === id2);
    egal([rangee?.version_enregistrement, rangee?.intitule_plan], [1, 'Du téléphone'], 'rangé avant la perte de l’acquittement');
    await lireTable(page, T, [{ ...rangee, op_uuid: randomUUID(), version_enregistrement: 2, intitule_plan: 'Repris par le propriétaire' }]);
    await page.reload();
    await attendre(async () => changementsEnAttente(hote) === 0, 'changements acquittés par la page rechargée', 15000);

    const fiches = await lireTable(page, T);
    egal(
      [id1, id2].map((id) => fiches.find((f) => f.id === id)).map((f) => [f.version_enregistrement, f.intitule_plan]),
      [[1, 'Tiré puis perdu'], [2, 'Repris par le propriétaire']],
      'chaque changement rangé une fois ; la modification du propriétaire tient',
    );
    egal([await ecrituresDe(page, id1), await ecrituresDe(page, id2)], [['CREATION awa'], ['CREATION awa']], 'une seule écriture par changement');
  } finally {
    await hote.arreter();
  }
}, { delaiMs: 120000 });

test('propriétaire et téléphone modifient la même fiche : le texte du propriétaire tient, le conflit lui est montré', async (ctx) => {
  const hote = demarrerHoteHeadless();
  try {
    const { page, port, code } = await preparer(ctx, hote);
    const { jeton } = await rejoindre(port, code);

    await ouvrirModule(page, MODULE);
    await page.getByRole('button', { name: 'Créer le premier élément' }).click();
    await page.getByLabel('Intitulé du plan *').fill('Texte de départ');
    await page.getByLabel('Rente visée (FCFA) *').fill('400000');
    await page.getByLabel('Capital cible (FCFA) *').fill('85000000');
    await page.getByLabel('Déjà constitué (FCFA) *').fill('21500000');
    await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
    await page.getByText('Enregistrement créé avec succès.').waitFor();
    let vue;
    await attendre(async () => {
      vue = (await appel(port, '/api/wifi/snapshot', { jeton })).json?.tables?.[T]?.[0];
      return vue?.intitule_plan === 'Texte de départ';
    }, 'fiche publiée au téléphone', 10000);

    // l'échange de l'appareil maître attend : les deux modifications partent presque ensemble
    await regle(page, 'tirer_mutations_wifi', 'retarder');
    await attendreVue(page, 'tirer_mutations_wifi');
    await page.getByRole('button', { name: 'Modifier' }).first().click();
    await page.getByLabel('Intitulé du plan *').fill('Texte du propriétaire');
    await page.getByRole('button', { name: 'Mettre à jour' }).click();
    await attendre(async () => (await lireTable(page, T))[0]?.version_enregistrement === 2, 'modification du propriétaire écrite');
    await envoyer(port, jeton, { type: 'upsert', table: T, base_version: vue.version_enregistrement, record: { ...vue, intitule_plan: 'Texte du téléphone' } });
    await page.evaluate(() => window.__liberer());

    const dialogue = page.getByRole('dialog', { name: 'Résolution de conflit de synchronisation' });
    await dialogue.waitFor({ timeout: 15000 });
    await dialogue.getByText('Texte du propriétaire').first().waitFor();
    await dialogue.getByText('Texte du téléphone').first().waitFor();
    await ctx.capture(page, 'partage-conflit-maitre');
    const [fiche] = await lireTable(page, T);
    egal([fiche.version_enregistrement, fiche.intitule_plan], [2, 'Texte du propriétaire'], 'fiche du propriétaire gardée');
    verifier((await lireTable(page, 'meta')).some((m) => m.cle === 'wifi_conflits'), 'conflit gardé dans la base');
    await attendre(
      async () => (await appel(port, '/api/wifi/snapshot', { jeton })).json?.tables?.[T]?.[0]?.intitule_plan === 'Texte du propriétaire',
      'le téléphone reçoit la version du propriétaire',
      10000,
    );

    // un rechargement ne perd pas le conflit
    await page.reload();
    await dialogue.waitFor({ timeout: 15000 });
    await dialogue.getByText('Texte du téléphone').first().waitFor();
    await dialogue.getByRole('button', { name: 'Garder ma version locale' }).click();
    await dialogue.waitFor({ state: 'detached' });
    egal((await lireTable(page, T))[0].intitule_plan, 'Texte du propriétaire', 'version du propriétaire après règlement');
    verifier(!(await lireTable(page, 'meta')).some((m) => m.cle === 'wifi_conflits'), 'conflit réglé retiré de la base');
    verifier((await lireTable(page, 'journal')).some((e) => e.action === 'CONFLIT_RESOLU_LOCAL' && e.cible === `${T}:${fiche.id}`), 'règlement journalisé');
  } finally {
    await hote.arreter();
  }
}, { delaiMs: 150000 });

test('révocation juste après le premier accès : le téléphone est refusé, le compte reste révoqué après les tirages', async (ctx) => {
  const hote = demarrerHoteHeadless();
  try {
    const { page, port, code } = await preparer(ctx, hote);
    // le tirage qui portera le premier accès attend que le propriétaire ait révoqué
    await regle(page, 'tirer_mutations_wifi', 'retarder');
    await attendreVue(page, 'tirer_mutations_wifi');
    const { jeton, nouveauSel } = await rejoindre(port, code);
    egal((await appel(port, '/api/wifi/snapshot', { jeton })).statut, 200, 'session ouverte');

    await page.getByRole('button', { name: 'Révoquer awa' }).click();
    const awa = async () => (await lireTable(page, 'comptes')).find((c) => c.identifiant === 'awa');
    await attendre(async () => (await awa())?.actif === false, 'révocation écrite');
    await page.evaluate(() => window.__liberer());
    await page.getByText('Accès de awa révoqué immédiatement.').waitFor({ timeout: 15000 });

    await attendre(async () => (await appel(port, '/api/wifi/snapshot', { jeton })).statut === 401, 'requête du téléphone refusée', 10000);
    // deux cycles de plus : le compte reste révoqué, le premier accès est rangé
    await page.waitForTimeout(4500);
    const compte = await awa();
    egal([compte.actif, compte.premier_acces, compte.sel_hex], [false, false, nouveauSel], 'révoqué, premier accès rangé');
    await page.getByRole('button', { name: 'Réactiver awa' }).waitFor();
    egal((await appel(port, '/api/wifi/snapshot', { jeton })).statut, 401, 'toujours refusé après les tirages');
  } finally {
    await hote.arreter();
  }
}, { delaiMs: 120000 });
