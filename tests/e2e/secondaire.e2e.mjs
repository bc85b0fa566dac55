// Appareil secondaire dans Chromium, sur une adresse IP en HTTP simple (page non sécurisée) que
// Chromium renvoie vers la boucle locale, face au vrai serveur de l'hôte (mode sans fenêtre) :
// adhésion par code, premier accès, changements, coupure, file rejouée une seule fois, révocation ;
// les deux onglets de connexion ; dialogue de conflit à 390 px ; changements d'un compte révoqué ;
// conflit gardé jusqu'à un choix (Échap, rechargement, déconnexion confirmée, révocation).
import { randomBytes } from 'node:crypto';
import { empreinte } from './client-wifi.mjs';
import { chromium } from 'playwright-core';
import { readFile } from 'node:fs/promises';
import { request } from 'node:http';
import { join } from 'node:path';
import { attendre, dossierCaptures, egal, test, verifier } from './outils.mjs';
import { demarrerHoteHeadless } from './hote-headless.mjs';
import { mettreEnRoute } from './parcours.mjs';

const IP_DOC = '192.0.2.10';

function instantane() {
  const sel = randomBytes(16).toString('hex');
  const maintenant = Date.now();
  return JSON.stringify({
    app_nom: 'NAKORI Velorane',
    app_version: '1.0.1',
    identifiant_paquet: 'com.nakori.velorane',
    structure: { nomOrganisme: 'Cabinet Essai' },
    comptes: [
      { id: 'c-patron', identifiant: 'Patron', role: 'proprietaire', actif: true, sel_hex: sel, pin_hash_hex: empreinte('999999', sel) },
      {
        id: 'c-awa',
        identifiant: 'awa',
        nom_affiche: 'awa',
        nom_complet: 'Awa Traoré',
        role: 'operateur',
        actif: true,
        premier_acces: true,
        sel_hex: sel,
        pin_hash_hex: empreinte('135790', sel),
        mot_de_passe_hash_hex: empreinte('initial1', sel),
      },
    ],
    invitations: [
      {
        code: '012345',
        collaborateur_id: 'c-awa',
        identifiant: 'awa',
        nom_complet: 'Awa Traoré',
        telephone_whatsapp: '',
        lien_local: '',
        cree_le: new Date(maintenant).toISOString(),
        expire_le: new Date(maintenant + 900000).toISOString(),
        expire_le_ms: maintenant + 900000,
        statut: 'active',
      },
    ],
    tables: {
      plans_retraite: [
        { id: 'p1', op_uuid: 'o1', version_enregistrement: 1, cree_le: '', modifie_le: '', est_formation: false, code_plan: 'PLA-2026-0001', intitule_plan: 'Plan du maître',
          profil_activite: 'Fonctionnaire', horizon_retraite: 'Dans 15 ans', date_cible: '31/12/2041', rente_mensuelle: 300000,
          montant_attendu: 50000000, montant_verse: 10000000, reste_a_payer: 40000000, statut: 'En cours' },
      ],
    },
    tombstones: [],
  });
}

/** Hôte réel sans fenêtre et Chromium qui envoie l'adresse de documentation vers la boucle locale. */
async function lancer() {
  const hote = demarrerHoteHeadless();
  const navigateur = await chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-quic', `--host-resolver-rules=MAP ${IP_DOC} 127.0.0.1`],
  });
  return { hote, navigateur };
}

async function creerPlan(page, intitule, observations = '') {
  await page.locator('.nk-espace').getByRole('button', { name: 'Ajouter Objectif retraite' }).click();
  await page.getByLabel('Intitulé du plan *').fill(intitule);
  await page.getByLabel('Rente visée (FCFA) *').fill('100000');
  await page.getByLabel('Capital cible (FCFA) *').fill('2000000');
  await page.getByLabel('Déjà constitué (FCFA) *').fill('500000');
  if (observations) await page.getByLabel('Stratégie et jalons').fill(observations);
  await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
}

/** Un parcours avec son hôte et son navigateur : pages capturées en cas d'échec, tout fermé à la fin. */
function parcours(nom, corps, options) {
  test(nom, async (ctx) => {
    const { hote, navigateur } = await lancer();
    try {
      await corps({ hote, navigateur, ctx });
    } catch (e) {
      await capturerEchec(navigateur);
      throw e;
    } finally {
      await navigateur.close();
      await hote.arreter();
    }
  }, options);
}

/** Capture des pages ouvertes quand un parcours échoue (ses contextes ne passent pas par le lanceur). */
async function capturerEchec(navigateur) {
  const pages = navigateur.contexts().flatMap((c) => c.pages());
  for (const [i, p] of pages.entries()) {
    await p.screenshot({ path: join(dossierCaptures(), `ECHEC-secondaire-${i}.png`) }).catch(() => undefined);
  }
}

/** Contexte de téléphone de 390 px. */
async function telephone(navigateur) {
  const contexte = await navigateur.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, locale: 'fr-FR' });
  const page = await contexte.newPage();
  page.setDefaultTimeout(20000);
  return { contexte, page };
}

// Comme le principal : tire le lot, le garde, puis l'acquitte (sinon il revient au tirage suivant).
const tirerEtAcquitter = async (hote, tires) => {
  const lot = JSON.parse((await hote.commande('tirer_mutations_wifi')).value);
  tires.push(...lot.mutations);
  if (lot.mutations.length > 0) await hote.commande('acquitter_mutations_wifi', { opUuids: lot.mutations.map((m) => m.op_uuid) });
  return lot;
};

parcours('téléphone en HTTP simple : rejoindre, premier accès, hors ligne puis rejeu unique, révocation', async ({ hote, navigateur }) => {
  const tires = [];
  const tirer = () => tirerEtAcquitter(hote, tires);
  const snapshot = instantane();
  const statut = JSON.parse((await hote.commande('demarrer_serveur_wifi', { port: 0, snapshotJson: snapshot })).value);
  verifier(statut.actif, 'serveur démarré');
  const { contexte, page } = await telephone(navigateur);
  await page.goto(`http://${IP_DOC}:${statut.port}/rejoindre-equipe?invite=012345`);
  egal(await page.evaluate(() => [window.isSecureContext, typeof crypto.subtle, typeof crypto.randomUUID]), [false, 'undefined', 'undefined'], 'page non sécurisée');

  // adhésion : code pré-rempli avec son zéro de tête
  await page.getByRole('heading', { name: "Rejoindre l'équipe" }).waitFor();
  egal(await page.getByLabel("Code d'invitation à 6 chiffres *").inputValue(), '012345', 'code pré-rempli');
  await page.getByRole('button', { name: "Valider le code d'invitation" }).click();
  await page.getByText('Invitation validée pour Awa Traoré. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.').waitFor();
  await page.screenshot({ path: join(dossierCaptures(), 'secondaire-premier-acces-390.png') });
  await page.getByLabel('Mot de passe initial (remis par le Propriétaire) *').fill('initial1');
  await page.getByLabel('Code PIN initial à 6 chiffres *').fill('135790');
  await page.getByLabel('Nouveau mot de passe personnel (6+ car.) *').fill('initial1');
  await page.getByLabel('Confirmer le nouveau mot de passe *').fill('initial1');
  await page.getByLabel('Nouveau PIN (6 chiffres) *').fill('246801');
  await page.getByLabel('Confirmer le nouveau PIN *').fill('246801');
  await page.getByRole('button', { name: "Enregistrer mes accès et ouvrir l'application" }).click();
  await page.getByText('Choisissez un mot de passe différent du mot de passe initial.').waitFor();
  await page.getByLabel('Nouveau mot de passe personnel (6+ car.) *').fill('personnel2');
  await page.getByLabel('Confirmer le nouveau mot de passe *').fill('personnel2');
  await page.getByRole('button', { name: "Enregistrer mes accès et ouvrir l'application" }).click();
  await page.getByRole('button', { name: 'Authentification sécurisée...' }).waitFor({ timeout: 5000 }).catch(() => undefined);
  const bandeau = page.getByTestId('bandeau-wifi');
  await bandeau.getByText(/^Connecté au Wi-Fi équipe · Awa Traoré \(Opérateur/).waitFor({ timeout: 60000 });
  const lot0 = await tirer();
  verifier(lot0.comptes_maj?.some((c) => c.identifiant === 'awa' && c.premier_acces === false), 'premier accès remonté au maître');

  // création en ligne
  await page.getByRole('navigation', { name: 'Navigation mobile' }).getByRole('button', { name: 'Objectifs' }).click();
  await page.getByText('Plan du maître').first().waitFor();
  const creer = (intitule) => creerPlan(page, intitule);
  await creer('Plan en ligne');
  await page.getByText('Plan en ligne').first().waitFor();
  await tirer();
  verifier(tires.some((m) => m.record?.intitule_plan === 'Plan en ligne' && m.utilisateur === 'awa'), 'changement reçu au nom du collaborateur');

  // coupure : le changement s'affiche, le bandeau passe hors ligne et compte
  await hote.commande('arreter_serveur_wifi');
  await creer('Plan hors ligne');
  // affiché tout de suite, sans attendre le tour suivant de la boucle
  await page.getByText('Plan hors ligne').first().waitFor({ timeout: 3000 });
  await bandeau.getByText('Hors ligne (brouillons locaux actifs)', { exact: false }).waitFor();
  await bandeau.getByText('· 1 opération(s) en attente').waitFor();
  await page.screenshot({ path: join(dossierCaptures(), 'secondaire-hors-ligne-390.png') });
  const couleur = await bandeau.evaluate((el) => getComputedStyle(el).backgroundColor);
  egal(couleur, 'rgb(180, 83, 9)', 'bandeau orange hors ligne');

  // retour : la file part une seule fois
  await hote.commande('demarrer_serveur_wifi', { port: statut.port, snapshotJson: snapshot });
  await bandeau.getByText(/^Connecté au Wi-Fi équipe/).waitFor({ timeout: 20000 });
  await attendre(async () => (await bandeau.textContent()).includes('en attente') === false, 'file vidée', 15000);
  await page.waitForTimeout(4500); // une boucle de plus : rien ne repart
  await tirer();
  egal(tires.filter((m) => m.record?.intitule_plan === 'Plan hors ligne').length, 1, 'changement hors ligne appliqué une seule fois');

  // conflit : la fiche a changé sur le maître pendant la saisie ; la version locale est gardée
  await page.locator('.nk-espace').getByRole('button', { name: 'Actions pour PLA-2026-0001' }).click();
  await page.getByRole('button', { name: "Modifier l'enregistrement" }).click();
  await page.getByLabel('Intitulé du plan *').fill('Plan modifié sur le téléphone');
  const maitre = JSON.parse(snapshot);
  maitre.tables.plans_retraite[0] = { ...maitre.tables.plans_retraite[0], version_enregistrement: 3, intitule_plan: 'Plan modifié sur le maître' };
  await hote.commande('maj_snapshot_wifi', { snapshotJson: JSON.stringify(maitre) });
  await page.getByRole('button', { name: 'Mettre à jour' }).click();
  const dialogue = page.getByRole('dialog', { name: /conflit/i });
  await dialogue.waitFor().catch(async (e) => {
    await page.screenshot({ path: join(dossierCaptures(), 'ECHEC-secondaire-conflit.png') });
    throw e;
  });
  await dialogue.getByRole('button', { name: 'Garder ma version locale' }).click();
  await dialogue.waitFor({ state: 'detached' });
  await attendre(async () => {
    await tirer();
    return tires.some((m) => m.record?.id === 'p1' && m.record.intitule_plan === 'Plan modifié sur le téléphone' && m.record.version_enregistrement === 4);
  }, 'version locale forcée sur le maître', 10000);

  // révocation de l'appareil : retour à l'écran Rejoindre avec le message du serveur
  const jeton = await page.evaluate(() => sessionStorage.getItem('nakori-wifi-secondary-token'));
  await hote.commande('revoquer_session_wifi', { token: jeton });
  await page.getByRole('heading', { name: "Rejoindre l'équipe" }).waitFor({ timeout: 15000 });
  await page.getByText('Session révoquée par le Propriétaire.').waitFor();
  await contexte.close();
}, { delaiMs: 180000 });

/** Instantané d'un collaborateur déjà installé (PIN et mot de passe personnels) et d'une fiche. */
function instantaneInstalle() {
  const sel = randomBytes(16).toString('hex');
  const maitre = JSON.parse(instantane());
  maitre.comptes.push({
    id: 'c-kofi', identifiant: 'kofi', nom_complet: 'Kofi Mensah', role: 'gestionnaire', actif: true, premier_acces: false,
    sel_hex: sel, pin_hash_hex: empreinte('246801', sel), mot_de_passe_hash_hex: empreinte('personnel2', sel),
  });
  return maitre;
}

/** Saisie touche par touche : les bornes de longueur du champ s'appliquent comme pour une personne. */
async function taper(page, libelle, texte) {
  const champ = page.getByLabel(libelle, { exact: true });
  await champ.fill('');
  await champ.pressSequentially(texte);
  egal(await champ.inputValue(), texte, `saisie de « ${libelle} »`);
}

async function connexionDirecte(page) {
  await page.getByRole('button', { name: 'Connexion directe' }).click();
  await page.getByRole('heading', { name: 'Connexion collaborateur' }).waitFor();
  egal(await page.getByLabel('Identifiant collaborateur *').getAttribute('maxlength'), null, 'identifiant sans borne de longueur');
  await taper(page, 'Identifiant collaborateur *', 'kofi');
  await taper(page, 'Mot de passe personnel *', 'personnel2');
  await taper(page, 'Code PIN personnel à 6 chiffres *', '246801');
  await page.getByRole('button', { name: "Se connecter à l'équipe" }).click();
  await page.getByTestId('bandeau-wifi').getByText(/^Connecté au Wi-Fi équipe · Kofi Mensah \(Gestionnaire/).waitFor({ timeout: 60000 });
}

parcours('téléphone : code puis connexion directe, déconnexion puis retour par connexion directe, changement trop volumineux exporté', async ({ hote, navigateur }) => {
  const statut = JSON.parse((await hote.commande('demarrer_serveur_wifi', { port: 0, snapshotJson: JSON.stringify(instantaneInstalle()) })).value);
  const { contexte, page } = await telephone(navigateur);
  await page.goto(`http://${IP_DOC}:${statut.port}/rejoindre-equipe`);
  await page.getByRole('heading', { name: "Rejoindre l'équipe" }).waitFor();
  const code = page.getByLabel("Code d'invitation à 6 chiffres *");
  egal(await code.getAttribute('maxlength'), '6', 'code borné à 6');
  await code.pressSequentially('12a3');
  egal(await code.inputValue(), '123', 'code : chiffres seulement');

  // l'onglet direct après l'onglet du code : identifiant saisissable
  await page.getByRole('button', { name: 'Connexion directe' }).click();
  await taper(page, 'Identifiant collaborateur *', 'kofi');
  egal(await page.getByLabel('Code PIN personnel à 6 chiffres *').getAttribute('maxlength'), '6', 'PIN borné à 6');
  egal(await page.getByLabel('Mot de passe personnel *').getAttribute('maxlength'), null, 'mot de passe sans borne');
  await page.getByRole('button', { name: "Code d'invitation (15 min)" }).click();
  egal(await code.getAttribute('maxlength'), '6', 'code toujours borné après un aller-retour');
  await connexionDirecte(page);

  // déconnexion, puis retour sans nouvelle invitation
  await page.getByTestId('bandeau-wifi').getByRole('button', { name: 'Déconnexion' }).click();
  await page.getByRole('heading', { name: "Rejoindre l'équipe" }).waitFor();
  await page.getByText("Vous avez été déconnecté de l'équipe.").waitFor();
  await page.screenshot({ path: join(dossierCaptures(), 'secondaire-deconnecte-390.png') });
  await connexionDirecte(page);

  // changements en file que l'appareil maître refuse au rejeu : plus de 4 Mio (413) et objet trop
  // profond (400) ; le formulaire ne permet ni l'un ni l'autre, ils sont posés dans la file comme
  // une file laissée par une version antérieure. Gardés de côté avec leur raison, exportés, jamais perdus.
  await page.evaluate(() => {
    let profond = 'fond';
    for (let i = 0; i < 40; i++) profond = { v: profond };
    const change = (id, intitule, observations) => ({
      op_uuid: `op-${id}`,
      type: 'upsert',
      table: 'plans_retraite',
      record: { id, op_uuid: `op-${id}`, version_enregistrement: 1, code_plan: id, intitule_plan: intitule, observations },
      cree_le: new Date().toISOString(),
      compte: 'kofi',
    });
    localStorage.setItem('nakori-wifi-offline-queue', JSON.stringify([change('enorme', 'Plan énorme', 'x'.repeat(4_300_000)), change('profond', 'Plan profond', profond)]));
  });
  const bloc = page.getByTestId('bandeau-wifi').getByRole('group', { name: 'Changements non envoyés' });
  await bloc.getByText(/^2 changement\(s\) refusé\(s\) par l'appareil maître n'ont pas été enregistrés : .+ ; .+\. Exportez-les/).waitFor({ timeout: 30000 });
  egal(await page.evaluate(() => localStorage.getItem('nakori-wifi-offline-queue')), '[]', 'file vidée');
  await bloc.scrollIntoViewIfNeeded();
  await page.screenshot({ path: join(dossierCaptures(), 'secondaire-trop-volumineux-390.png') });
  const [telechargement] = await Promise.all([
    page.waitForEvent('download'),
    bloc.getByRole('button', { name: 'Exporter pour le Propriétaire (.json)' }).click(),
  ]);
  const paquet = JSON.parse(await readFile(await telechargement.path(), 'utf8'));
  const enorme = paquet.tables.plans_retraite.find((f) => f.intitule_plan === 'Plan énorme');
  egal(enorme?.observations.length, 4_300_000, 'changement refusé entier dans le paquet');
  verifier(paquet.tables.plans_retraite.some((f) => f.intitule_plan === 'Plan profond'), 'changement refusé (400) dans le paquet');
  await bloc.getByRole('button', { name: 'Supprimer ces changements' }).click();
  await bloc.getByRole('button', { name: 'Confirmer la suppression' }).click();
  await bloc.waitFor({ state: 'detached' });
  await contexte.close();
}, { delaiMs: 180000 });

/** Appel à l'API depuis une autre adresse de la boucle locale (un autre appareil du réseau). */
function appelDepuis(port, source, chemin, corps) {
  return new Promise((ok, ko) => {
    const texte = JSON.stringify(corps);
    const req = request(
      { host: '127.0.0.1', port, path: chemin, method: 'POST', localAddress: source, timeout: 10000,
        headers: { 'content-type': 'application/json', 'content-length': Buffer.byteLength(texte) } },
      (r) => {
        let recu = '';
        r.setEncoding('utf8');
        r.on('data', (m) => (recu += m));
        r.on('end', () => ok({ statut: r.statusCode, json: JSON.parse(recu) }));
      },
    );
    req.on('timeout', () => req.destroy(new Error(`${chemin} sans réponse`)));
    req.on('error', ko);
    req.end(texte);
  });
}

parcours('téléphone connu : chassé par une connexion de trop, il rentre avec son jeton d’appareil malgré deux adresses hostiles', async ({ hote, navigateur }) => {
  const maitre = instantaneInstalle();
  const statut = JSON.parse((await hote.commande('demarrer_serveur_wifi', { port: 0, snapshotJson: JSON.stringify(maitre) })).value);
  const { contexte, page } = await telephone(navigateur);
  await page.goto(`http://${IP_DOC}:${statut.port}/rejoindre-equipe`);
  await page.getByRole('heading', { name: "Rejoindre l'équipe" }).waitFor();
  await connexionDirecte(page);
  const gardes = await page.evaluate(() => JSON.parse(localStorage.getItem('nakori-wifi-jetons-appareil-v1') ?? '[]'));
  egal(gardes.map((j) => j.identifiant), ['kofi'], 'jeton d’appareil gardé pour kofi');
  const sessionTel = await page.evaluate(() => sessionStorage.getItem('nakori-wifi-secondary-token'));
  verifier(gardes[0].jeton !== sessionTel, 'le jeton d’appareil n’est pas le jeton de session');

  // dix connexions du compte ailleurs : la session du téléphone est fermée, sans parler de révocation
  const kofi = maitre.comptes.find((c) => c.identifiant === 'kofi');
  const login = (source, pin, jeton_appareil = '') =>
    appelDepuis(statut.port, source, '/api/wifi/login', {
      identifiant: 'kofi', pin_hash_hex: pin, mot_de_passe_hash_hex: kofi.mot_de_passe_hash_hex, jeton_appareil,
    });
  // l'autre appareil présente le jeton reçu à sa première connexion, comme le ferait un navigateur
  let autre = '';
  for (let i = 0; i < 10; i++) {
    const r = await login('127.0.0.9', kofi.pin_hash_hex, autre);
    egal(r.statut, 200, `connexion ailleurs ${i}`);
    autre = r.json.jeton_appareil;
  }
  await page.getByRole('heading', { name: 'Connexion collaborateur' }).waitFor({ timeout: 15000 });
  await page.getByText("Session fermée : ce compte s'est connecté sur un autre appareil.").waitFor();
  egal(await page.getByLabel('Identifiant collaborateur *').inputValue(), 'kofi', 'identifiant proposé pour se reconnecter');

  // deux adresses hostiles épuisent le frein du compte : un appareil inconnu est refusé, même avec le bon PIN
  for (const source of ['127.0.0.66', '127.0.0.67']) for (let i = 0; i < 5; i++) await login(source, '0'.repeat(64));
  egal((await login('127.0.0.9', kofi.pin_hash_hex)).json.erreur, 'Trop de tentatives : réessayez dans 30 secondes.', 'appareil inconnu freiné');
  await taper(page, 'Mot de passe personnel *', 'personnel2');
  await taper(page, 'Code PIN personnel à 6 chiffres *', '246801');
  await page.getByRole('button', { name: "Se connecter à l'équipe" }).click();
  await page.getByTestId('bandeau-wifi').getByText(/^Connecté au Wi-Fi équipe · Kofi Mensah \(Gestionnaire/).waitFor({ timeout: 60000 });
  await contexte.close();
}, { delaiMs: 180000 });

parcours('codes faux de deux adresses : l’écran Équipe le signale et le téléphone rejoint par le QR d’une invitation nouvelle', async ({ hote, navigateur, ctx }) => {
  const maitre = await ctx.nouvellePage({ largeur: 1280, hauteur: 900, ouvrir: false });
  await hote.brancher(maitre);
  await maitre.goto(`${ctx.url}/index.html`);
  await mettreEnRoute(maitre, { identifiant: 'Patron' });
  await maitre.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: /Équipe/ }).click();
  await maitre.getByLabel('Nom complet *').fill('Ali Diallo');
  await maitre.getByLabel('Identifiant *').fill('ali');
  await maitre.getByLabel('Mot de passe *').fill('initial1');
  await maitre.getByLabel('PIN (6 chiffres) *').fill('135790');
  await maitre.getByRole('button', { name: 'Créer collaborateur & invitation 15 min' }).click();
  const creation = maitre.getByText(/^Collaborateur créé \(premier accès protégé\)\. Invitation \d{6} valable 15 minutes prête\.$/);
  await creation.waitFor({ timeout: 30000 });
  const ancien = (await creation.textContent()).match(/\d{6}/)[0];
  await maitre.getByRole('button', { name: 'Activer le partage Wi-Fi local' }).click();
  await maitre.getByText(/^Partage Wi-Fi local actif sur http:\/\//).waitFor({ timeout: 20000 });
  const { port } = JSON.parse((await hote.commande('etat_serveur_wifi')).value);

  // dix codes faux depuis chacune de deux adresses : le budget commun est épuisé
  const rejoindre = (source, code) => appelDepuis(port, source, '/api/wifi/rejoindre', { code });
  for (const source of ['127.0.0.66', '127.0.0.67']) {
    for (let i = 0; i < 10; i++) egal((await rejoindre(source, String(100000 + i))).statut, 404, `code faux depuis ${source}`);
  }
  egal((await rejoindre('127.0.0.68', ancien)).json.erreur, 'Trop de tentatives : réessayez dans une minute.', 'invitation d’avant la rafale freinée');
  const alerte = maitre.getByTestId('alerte-codes');
  await alerte.getByText('Tentatives de code refusées : 20 dans la dernière minute — un appareil du réseau essaie des codes.').waitFor({ timeout: 10000 });
  await ctx.capture(maitre, 'equipe-codes-refuses');

  // nouvelle invitation : le téléphone l'ouvre par le lien du QR Code et la valide dans la minute
  await maitre.getByRole('button', { name: 'Inviter (15 min)' }).click();
  const nouvelle = maitre.getByText(/^Nouvelle invitation 15 minutes générée pour Ali Diallo : code \d{6}\.$/);
  await nouvelle.waitFor();
  const code = (await nouvelle.textContent()).match(/\d{6}/)[0];
  const lien = new URL(await maitre.getByTestId('lien-invitation').textContent());
  egal(lien.search, `?invite=${code}`, 'lien du QR Code sur la nouvelle invitation');
  const { contexte, page } = await telephone(navigateur);
  // l'adresse du réseau affichée est remplacée par celle que Chromium renvoie vers la boucle locale
  await page.goto(`http://${IP_DOC}:${port}${lien.pathname}${lien.search}`);
  egal(await page.getByLabel("Code d'invitation à 6 chiffres *").inputValue(), code, 'code pré-rempli par le lien');
  await page.getByRole('button', { name: "Valider le code d'invitation" }).click();
  await page.getByText('Invitation validée pour Ali Diallo. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.').waitFor();
  await contexte.close();
}, { delaiMs: 180000 });

/**
 * Mots coupés dans les cellules du dialogue : un mot plus large que sa cellule d'en-tête, ou un
 * mot (code, date, montant groupé) réparti sur deux lignes.
 */
function motsCoupes(dialogue) {
  const mesure = document.createElement('canvas').getContext('2d');
  const fautes = [];
  for (const cellule of dialogue.querySelectorAll('th, td')) {
    const st = getComputedStyle(cellule);
    const largeur = cellule.clientWidth - parseFloat(st.paddingLeft) - parseFloat(st.paddingRight);
    const marcheur = document.createTreeWalker(cellule, NodeFilter.SHOW_TEXT);
    for (let n = marcheur.nextNode(); n; n = marcheur.nextNode()) {
      const sp = getComputedStyle(n.parentElement);
      mesure.font = `${sp.fontStyle} ${sp.fontWeight} ${sp.fontSize} ${sp.fontFamily}`;
      for (const m of n.textContent.matchAll(/\S+/g)) {
        const w = mesure.measureText(m[0]).width;
        if (cellule.tagName === 'TH' && w > largeur + 0.5) fautes.push(`en-tête « ${m[0]} » ${w.toFixed(1)} px > ${largeur.toFixed(1)} px`);
        const r = document.createRange();
        r.setStart(n, m.index);
        r.setEnd(n, m.index + m[0].length);
        const lignes = new Set([...r.getClientRects()].filter((x) => x.width > 0).map((x) => Math.round(x.top)));
        if (lignes.size > 1) fautes.push(`« ${m[0]} » coupé sur ${lignes.size} lignes`);
      }
    }
  }
  if (dialogue.scrollWidth > dialogue.clientWidth + 1) fautes.push(`dialogue plus large que l'écran (${dialogue.scrollWidth} > ${dialogue.clientWidth})`);
  return fautes;
}

/** Chaque choix est entièrement à l'écran et rien ne le recouvre. */
async function choixVisibles(page, dialogue, noms) {
  for (const nom of noms) {
    const bouton = dialogue.getByRole('button', { name: nom, exact: true });
    const b = await bouton.boundingBox();
    verifier(b && b.x >= 0 && b.y >= 0 && b.x + b.width <= 390 && b.y + b.height <= 844, `« ${nom} » à l'écran sans défiler`);
    const dessus = await bouton.evaluate((el) => {
      const r = el.getBoundingClientRect();
      return el.contains(document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2));
    });
    verifier(dessus, `« ${nom} » non recouvert`);
  }
}

const texteDe = async (loc) => (await loc.textContent()).replace(/\s+/g, ' ');

parcours('téléphone 390 px : dialogue de conflit lisible dans les deux thèmes, fiche supprimée recréée, changements d’un compte révoqué exportés', async ({ hote, navigateur }) => {
  const tires = [];
  const tirer = () => tirerEtAcquitter(hote, tires);
  const maitre = instantaneInstalle();
  const publier = () => hote.commande('maj_snapshot_wifi', { snapshotJson: JSON.stringify(maitre) });
  const statut = JSON.parse((await hote.commande('demarrer_serveur_wifi', { port: 0, snapshotJson: JSON.stringify(maitre) })).value);
  const { contexte, page } = await telephone(navigateur);
  await page.goto(`http://${IP_DOC}:${statut.port}/rejoindre-equipe`);
  await connexionDirecte(page);
  await page.getByRole('navigation', { name: 'Navigation mobile' }).getByRole('button', { name: 'Objectifs' }).click();
  const modifier = async (avant, intitule, changerMaitre) => {
    await page.getByText(avant).first().waitFor();
    await page.locator('.nk-espace').getByRole('button', { name: 'Actions pour PLA-2026-0001' }).click();
    await page.getByRole('button', { name: "Modifier l'enregistrement" }).click();
    await page.getByLabel('Intitulé du plan *').fill(intitule);
    changerMaitre();
    await publier();
    await page.getByRole('button', { name: 'Mettre à jour' }).click();
  };
  const dialogue = page.getByRole('dialog', { name: 'Résolution de conflit de synchronisation' });

  // modifiée des deux côtés
  await modifier('Plan du maître', 'Plan modifié sur le téléphone', () => {
    maitre.tables.plans_retraite[0] = { ...maitre.tables.plans_retraite[0], version_enregistrement: 3, intitule_plan: 'Plan modifié sur le maître', montant_attendu: 52500000 };
  });
  await dialogue.waitFor();
  const tete = await texteDe(dialogue);
  verifier(tete.includes('Fiche PLA-2026-0001'), `fiche nommée par son code : ${tete.slice(0, 160)}`);
  verifier(tete.includes('52 500 000 FCFA') && tete.includes('Capital cible (FCFA)'), 'montant et libellé au format de l’espace de travail');
  verifier(tete.includes('par Kofi Mensah'), 'auteur de la version locale');
  for (const theme of ['clair', 'sombre']) {
    await page.evaluate((t) => (document.documentElement.dataset.theme = t), theme);
    egal(await dialogue.evaluate(motsCoupes), [], `aucun mot coupé (${theme})`);
    await choixVisibles(page, dialogue, ['Prendre la version distante', 'Garder ma version locale']);
    await page.screenshot({ path: join(dossierCaptures(), `secondaire-conflit-390-${theme}.png`) });
  }
  await page.evaluate(() => (document.documentElement.dataset.theme = 'clair'));
  await dialogue.getByRole('button', { name: 'Prendre la version distante' }).click();
  await dialogue.waitFor({ state: 'detached' });

  // supprimée sur l'appareil maître pendant la modification : recréée avec la version du téléphone
  await modifier('Plan modifié sur le maître', 'Plan repris sur le téléphone', () => {
    maitre.tables.plans_retraite = [];
    maitre.tombstones = [{ table: 'plans_retraite', id: 'p1', deleted_at: new Date().toISOString(), deleted_by: 'Patron', version: 3 }];
  });
  await dialogue.getByText('Cette fiche a été supprimée par Patron pendant votre modification.').waitFor();
  egal(await dialogue.evaluate(motsCoupes), [], 'aucun mot coupé (suppression)');
  await choixVisibles(page, dialogue, ['Abandonner ma modification', 'Recréer la fiche']);
  await page.screenshot({ path: join(dossierCaptures(), 'secondaire-conflit-suppression-390.png') });
  await dialogue.getByRole('button', { name: 'Recréer la fiche' }).click();
  await dialogue.waitFor({ state: 'detached' });
  await attendre(async () => {
    await tirer();
    return tires.some((m) => m.record?.id === 'p1' && m.record.intitule_plan === 'Plan repris sur le téléphone' && m.record.version_enregistrement === 4);
  }, 'fiche recréée à la version 4 sur le maître', 10000);

  // hors ligne, puis compte révoqué : le changement en attente est signalé et exporté
  await hote.commande('arreter_serveur_wifi');
  await creerPlan(page, 'Plan hors ligne de Kofi');
  await page.getByTestId('bandeau-wifi').getByText('· 1 opération(s) en attente').waitFor();
  maitre.comptes.find((c) => c.identifiant === 'kofi').actif = false;
  await hote.commande('demarrer_serveur_wifi', { port: statut.port, snapshotJson: JSON.stringify(maitre) });
  await page.getByRole('heading', { name: "Rejoindre l'équipe" }).waitFor({ timeout: 30000 });
  const bloc = page.getByRole('group', { name: 'Changements non envoyés' });
  await bloc.getByText(/^1 changement\(s\) de Kofi Mensah n'ont pas été envoyés/).waitFor();
  await page.screenshot({ path: join(dossierCaptures(), 'secondaire-non-envoyes-390.png') });
  const [telechargement] = await Promise.all([
    page.waitForEvent('download'),
    bloc.getByRole('button', { name: 'Exporter pour le Propriétaire (.json)' }).click(),
  ]);
  verifier(/^sync-vlr-\d+\.json$/.test(telechargement.suggestedFilename()), `nom du paquet : ${telechargement.suggestedFilename()}`);
  const paquet = JSON.parse(await readFile(await telechargement.path(), 'utf8'));
  egal(paquet.version_format, 1, 'format du paquet');
  verifier(paquet.tables.plans_retraite.some((f) => f.intitule_plan === 'Plan hors ligne de Kofi'), 'changement dans le paquet');
  await page.getByText(/^1 changement\(s\) exporté\(s\)\./).waitFor();
  // un téléchargement annulé ne se voit pas : les changements restent jusqu'à leur suppression voulue
  await bloc.getByText(/^1 changement\(s\) de Kofi Mensah/).waitFor();
  await bloc.getByRole('button', { name: 'Supprimer ces changements' }).click();
  await bloc.getByRole('button', { name: 'Confirmer la suppression' }).click();
  await bloc.waitFor({ state: 'detached' });
  const file = await page.evaluate(() => JSON.parse(localStorage.getItem('nakori-wifi-offline-queue') ?? '[]'));
  egal(file.filter((m) => m.compte === 'kofi').length, 0, 'changements exportés retirés du téléphone');
  await contexte.close();
}, { delaiMs: 240000 });

parcours('téléphone : conflit gardé jusqu’à un choix malgré Échap, rechargement, déconnexion confirmée et révocation ; exporté comme changement', async ({ hote, navigateur }) => {
  const maitre = instantaneInstalle();
  const statut = JSON.parse((await hote.commande('demarrer_serveur_wifi', { port: 0, snapshotJson: JSON.stringify(maitre) })).value);
  const { contexte, page } = await telephone(navigateur);
  await page.goto(`http://${IP_DOC}:${statut.port}/rejoindre-equipe`);
  await connexionDirecte(page);
  const objectifs = () => page.getByRole('navigation', { name: 'Navigation mobile' }).getByRole('button', { name: 'Objectifs' }).click();
  await objectifs();
  await page.getByText('Plan du maître').first().waitFor();
  await page.locator('.nk-espace').getByRole('button', { name: 'Actions pour PLA-2026-0001' }).click();
  await page.getByRole('button', { name: "Modifier l'enregistrement" }).click();
  await page.getByLabel('Intitulé du plan *').fill('Longue saisie de Kofi');
  maitre.tables.plans_retraite[0] = { ...maitre.tables.plans_retraite[0], version_enregistrement: 3, intitule_plan: 'Plan changé deux fois sur le maître' };
  await hote.commande('maj_snapshot_wifi', { snapshotJson: JSON.stringify(maitre) });
  await page.getByRole('button', { name: 'Mettre à jour' }).click();
  const dialogue = page.getByRole('dialog', { name: 'Résolution de conflit de synchronisation' });
  const bandeau = page.getByTestId('bandeau-wifi');
  await dialogue.getByText('Longue saisie de Kofi').waitFor();

  // Échap ne fait que cacher : le bandeau le compte, « Synchroniser » le remontre
  await page.keyboard.press('Escape');
  await dialogue.waitFor({ state: 'detached' });
  await bandeau.getByText('· 1 conflit(s) à arbitrer', { exact: false }).waitFor();
  await bandeau.getByRole('button', { name: 'Synchroniser' }).click();
  await dialogue.getByText('Longue saisie de Kofi').waitFor();

  // page rechargée : la session revient, le conflit aussi
  await page.reload();
  await dialogue.getByText('Longue saisie de Kofi').waitFor({ timeout: 30000 });
  await page.keyboard.press('Escape');

  // déconnexion voulue : confirmation qui compte ce qui reste ; Annuler garde la session
  await bandeau.getByRole('button', { name: 'Déconnexion' }).click();
  const confirmation = page.getByRole('alertdialog', { name: "Se déconnecter de l'équipe ?" });
  await confirmation.getByText(/^1 changement\(s\) de Kofi Mensah n'ont pas été reçus par l'appareil maître, dont 1 conflit/).waitFor();
  egal(await page.evaluate(() => document.activeElement?.textContent), 'Annuler', 'focus sur « Annuler »');
  await page.screenshot({ path: join(dossierCaptures(), 'secondaire-deconnexion-confirmee-390.png') });
  await page.keyboard.press('Escape');
  await confirmation.waitFor({ state: 'detached' });
  await bandeau.getByRole('button', { name: 'Déconnexion' }).click();
  await confirmation.getByRole('button', { name: 'Se déconnecter quand même' }).click();
  await page.getByRole('heading', { name: "Rejoindre l'équipe" }).waitFor();
  const bloc = page.getByRole('group', { name: 'Changements non envoyés' });
  await bloc.getByText(/^1 changement\(s\) de Kofi Mensah n'ont pas été envoyés à l'appareil maître, dont 1 conflit/).waitFor();

  // retour du compte : le conflit revient ; révoqué pendant que le dialogue est ouvert, il reste
  await connexionDirecte(page);
  await dialogue.getByText('Longue saisie de Kofi').waitFor();
  const jeton = await page.evaluate(() => sessionStorage.getItem('nakori-wifi-secondary-token'));
  await hote.commande('revoquer_session_wifi', { token: jeton });
  await page.getByRole('heading', { name: "Rejoindre l'équipe" }).waitFor({ timeout: 15000 });
  await bloc.getByText(/^1 changement\(s\) de Kofi Mensah/).waitFor();
  const [telechargement] = await Promise.all([
    page.waitForEvent('download'),
    bloc.getByRole('button', { name: 'Exporter pour le Propriétaire (.json)' }).click(),
  ]);
  const paquet = JSON.parse(await readFile(await telechargement.path(), 'utf8'));
  egal(paquet.changements_non_envoyes, true, 'paquet marqué comme changements non envoyés');
  egal(paquet.collaborateur, 'Kofi Mensah', 'auteur des changements');
  egal(paquet.base_versions, { plans_retraite: { p1: 1 } }, 'version vue avant la modification');
  egal(paquet.tables.plans_retraite.map((f) => f.intitule_plan), ['Longue saisie de Kofi'], 'version du collaborateur exportée');
  verifier((await page.evaluate(() => localStorage.getItem('nakori-wifi-conflits-v1')))?.includes('Longue saisie de Kofi'), 'conflit gardé après export');
  await bloc.getByRole('button', { name: 'Supprimer ces changements' }).click();
  await bloc.getByRole('button', { name: 'Confirmer la suppression' }).click();
  await bloc.waitFor({ state: 'detached' });
  egal(await page.evaluate(() => localStorage.getItem('nakori-wifi-conflits-v1')), null, 'conflit retiré après la suppression voulue');
  await contexte.close();
}, { delaiMs: 240000 });
