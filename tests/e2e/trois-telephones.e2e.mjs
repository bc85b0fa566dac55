// Un après-midi d'équipe : l'appareil maître (vrai hôte sans fenêtre) et trois téléphones sur une
// adresse HTTP simple. Travail simultané, coupure d'un téléphone, maître rechargé pendant un
// tirage, hôte tué puis relancé, modification concurrente, révocation d'un téléphone hors ligne ;
// à la fin, la base du maître et son journal sont rapprochés du relevé de chaque changement.
import { chromium } from 'playwright-core';
import { mkdirSync, readFileSync, renameSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { attendre, dossierCaptures, egal, test, verifier } from './outils.mjs';
import { demarrerHoteHeadless } from './hote-headless.mjs';
import { lireTable, mettreEnRoute, ouvrirModule } from './parcours.mjs';
import { creerReleve, rapprocher, tableauMesures, texteDe } from './releve-changements.mjs';

const IP_DOC = '192.0.2.10';
const PROPRIETAIRE = 'patron';
const MOT_DE_PASSE_INITIAL = 'initial1';
const MOT_DE_PASSE_PERSONNEL = 'personnel2';
const COLLABORATEURS = [
  { cle: 'operateur', identifiant: 'ope', nom: 'Oumar Diallo', role: 'operateur', libelleRole: 'Opérateur', pin: '135790', nouveauPin: '246801' },
  { cle: 'lecteur', identifiant: 'lec', nom: 'Léa Mbemba', role: 'lecteur', libelleRole: 'Lecteur', pin: '975310', nouveauPin: '864202' },
  { cle: 'gestionnaire', identifiant: 'ges', nom: 'Grace Nzinga', role: 'gestionnaire', libelleRole: 'Gestionnaire', pin: '112358', nouveauPin: '314159' },
];
const PLAN_PARTAGE = { code: 'PLA-MAI-01', intitule: 'Plan partagé du maître' };

const espace = (page) => page.locator('.nk-espace');

// ——— appareil maître ———

async function ouvrirEquipe(page) {
  await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: /Équipe/ }).click();
  await page.getByRole('heading', { name: /Créer un collaborateur/ }).waitFor();
}

async function creerCollaborateur(page, c, codesVus) {
  await page.getByLabel('Nom complet *').fill(c.nom);
  await page.getByLabel('Identifiant *').fill(c.identifiant);
  await page.getByLabel('Mot de passe *').fill(MOT_DE_PASSE_INITIAL);
  await page.getByLabel('PIN (6 chiffres) *').fill(c.pin);
  await page.getByLabel('Rôle').selectOption(c.role);
  await page.getByRole('button', { name: 'Créer collaborateur & invitation 15 min' }).click();
  const message = page.getByText(/^Collaborateur créé \(premier accès protégé\)\. Invitation \d{6} valable 15 minutes prête\.$/);
  const code = await attendre(async () => {
    const m = (await message.textContent({ timeout: 1000 }))?.match(/\d{6}/)?.[0];
    return m && !codesVus.has(m) ? m : null;
  }, `invitation de ${c.identifiant}`, 30000);
  codesVus.add(code);
  return code;
}

async function demarrerPartage(page) {
  const arreter = page.getByRole('button', { name: 'Arrêter le partage Wi-Fi' });
  if (await arreter.isVisible()) {
    await arreter.click();
    await page.getByRole('button', { name: 'Activer le partage Wi-Fi local' }).waitFor();
  }
  await page.getByRole('button', { name: 'Activer le partage Wi-Fi local' }).click();
  const message = page.getByText(/^Partage Wi-Fi local actif sur http:\/\/[^ ]+:(\d+)\./);
  await message.waitFor({ timeout: 20000 });
  return Number((await message.textContent()).match(/:(\d+)\./)[1]);
}

async function remplirPlan(page, { code, intitule }) {
  if (code !== undefined) await page.getByLabel('Code plan *').fill(code);
  await page.getByLabel('Intitulé du plan *').fill(intitule);
  await page.getByLabel('Rente visée (FCFA) *').fill('150000');
  await page.getByLabel('Capital cible (FCFA) *').fill('3000000');
  await page.getByLabel('Déjà constitué (FCFA) *').fill('250000');
}

/** Fiche d'une table du maître qui porte ce texte (une seule attendue). */
async function ficheDuMaitre(page, table, texte) {
  const fiches = (await lireTable(page, table)).filter((f) => texteDe(f) === texte);
  return fiches.length === 1 ? fiches[0] : null;
}

async function maitreCreePlan(page, plan, releve) {
  await espace(page).getByRole('button', { name: /^(Ajouter Objectif retraite|Créer le premier élément)$/ }).first().click();
  await remplirPlan(page, plan);
  await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
  await page.getByText('Enregistrement créé avec succès.').waitFor();
  releve.noterProprietaire(await attendre(() => ficheDuMaitre(page, 'plans_retraite', plan.intitule), 'fiche du propriétaire'), 'plans_retraite');
}

/**
 * Le fichier d'état ne peut plus être remplacé (un dossier non vide prend sa place : même
 * root ne peut pas y renommer un fichier) jusqu'à `retablir`.
 */
function disqueRefuse(fichier) {
  const mis = `${fichier}.mis-de-cote`;
  renameSync(fichier, mis);
  mkdirSync(join(fichier, 'occupe'), { recursive: true });
  return {
    retablir() {
      rmSync(fichier, { recursive: true, force: true });
      renameSync(mis, fichier);
    },
  };
}

/** Port par défaut du partage : l'hôte essaie celui-ci puis les suivants. */
const PORT_PARTAGE_DEFAUT = 47820;

/**
 * Écoute sur les ports libres entre le port par défaut et `port` (exclu), pour que l'hôte relancé
 * retrouve le sien ; aucune connexion n'y est faite. Rend la fonction qui les libère.
 */
async function retenirPortsSous(port) {
  const retenus = [];
  for (let p = PORT_PARTAGE_DEFAUT; p < port; p++) {
    const s = createServer();
    if (await new Promise((ok) => s.once('error', () => ok(false)).listen(p, '0.0.0.0', () => ok(true)))) retenus.push(s);
  }
  return () => Promise.all(retenus.map((s) => new Promise((ok) => s.close(ok))));
}

/** Rechargement de la page ; dist/ peut être en reconstruction un instant (404) : on réessaie. */
async function recharger(page) {
  for (let essai = 0; ; essai++) {
    const r = await page.reload();
    if (r?.ok() || essai === 10) return;
    await page.waitForTimeout(1000);
  }
}

const ligneMaitre = (page, code) => espace(page).locator('table.nk-tableau tbody tr').filter({ hasText: code });

// ——— téléphones ———

async function ouvrirTelephone(navigateur, port, c, code, releve) {
  const contexte = await navigateur.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, locale: 'fr-FR' });
  const page = await contexte.newPage();
  page.setDefaultTimeout(20000);
  page.on('pageerror', (e) => console.log(`    [erreur de page ${c.identifiant}] ${e.message}`));
  releve.suivre(page, `téléphone ${c.identifiant}`, c.identifiant);
  await page.goto(`http://${IP_DOC}:${port}/rejoindre-equipe?invite=${code}`);
  await page.getByRole('heading', { name: "Rejoindre l'équipe" }).waitFor();
  egal(await page.getByLabel("Code d'invitation à 6 chiffres *").inputValue(), code, `code pré-rempli (${c.identifiant})`);
  await page.getByRole('button', { name: "Valider le code d'invitation" }).click();
  await page.getByText(`Invitation validée pour ${c.nom}.`, { exact: false }).waitFor();
  await page.getByLabel('Mot de passe initial (remis par le Propriétaire) *').fill(MOT_DE_PASSE_INITIAL);
  await page.getByLabel('Code PIN initial à 6 chiffres *').fill(c.pin);
  await page.getByLabel('Nouveau mot de passe personnel (6+ car.) *').fill(MOT_DE_PASSE_PERSONNEL);
  await page.getByLabel('Confirmer le nouveau mot de passe *').fill(MOT_DE_PASSE_PERSONNEL);
  await page.getByLabel('Nouveau PIN (6 chiffres) *').fill(c.nouveauPin);
  await page.getByLabel('Confirmer le nouveau PIN *').fill(c.nouveauPin);
  await page.getByRole('button', { name: "Enregistrer mes accès et ouvrir l'application" }).click();
  const bandeau = page.getByTestId('bandeau-wifi');
  await bandeau.getByText(`Connecté au Wi-Fi équipe · ${c.nom} (${c.libelleRole})`, { exact: false }).waitFor({ timeout: 90000 });
  return { c, contexte, page, bandeau };
}

async function telModule(t, nomCourt) {
  await t.page.getByRole('navigation', { name: 'Navigation mobile' }).getByRole('button', { name: nomCourt }).click();
}

async function telCreePlan(t, plan, delaiListeMs = 20000) {
  await espace(t.page).getByRole('button', { name: 'Ajouter Objectif retraite' }).click();
  await remplirPlan(t.page, plan);
  await t.page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
  await espace(t.page).getByText(plan.intitule).first().waitFor({ timeout: delaiListeMs });
}

async function telOuvreModification(t, code, intitule) {
  await espace(t.page).getByRole('button', { name: `Actions pour ${code}` }).click();
  await t.page.getByRole('button', { name: "Modifier l'enregistrement" }).click();
  await t.page.getByLabel('Intitulé du plan *').fill(intitule);
}

async function telSupprime(t, code) {
  await espace(t.page).getByRole('button', { name: `Actions pour ${code}` }).click();
  await t.page.getByRole('dialog', { name: `Actions — ${code}` }).getByRole('button', { name: 'Supprimer' }).click();
  const dialogue = t.page.getByRole('alertdialog', { name: 'Confirmer la suppression' });
  await dialogue.getByRole('button', { name: 'Confirmer la suppression' }).click();
  await dialogue.waitFor({ state: 'detached' });
}

async function telCreeEpargne(t, { etablissement, codePlan }) {
  await espace(t.page).getByRole('button', { name: 'Ajouter Versement épargne' }).click();
  await t.page.getByLabel('Code plan *').fill(codePlan);
  await t.page.getByLabel('Banque / Caisse *').fill(etablissement);
  await t.page.getByLabel('Mensualités *').fill('12');
  await t.page.getByLabel('Effort mensuel (FCFA) *').fill('50000');
  await t.page.getByLabel('Déjà épargné (FCFA) *').fill('100000');
  await t.page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
}

/** Tables que le serveur sert à ce téléphone (sa session). */
const instantaneDuTelephone = (t) =>
  t.page.evaluate(async () => {
    const jeton = sessionStorage.getItem('nakori-wifi-secondary-token');
    const r = await fetch('/api/wifi/snapshot', { headers: { authorization: `Bearer ${jeton}` }, cache: 'no-store' });
    return { statut: r.status, json: await r.json() };
  });

// ——— mesure : enregistrement sur un téléphone → base, puis liste ouverte, du maître ———

function sonderMaitre(page) {
  const attendus = new Map();
  let actif = true;
  const boucle = (async () => {
    while (actif) {
      const enAttente = [...attendus.values()].filter((a) => a.base === undefined || a.liste === undefined);
      if (enAttente.length > 0) {
        try {
          const textes = new Set((await lireTable(page, 'plans_retraite')).map(texteDe));
          const maintenant = Date.now();
          const liste = await espace(page).innerText({ timeout: 1000 });
          for (const a of enAttente) {
            if (a.base === undefined && textes.has(a.texte)) a.base = maintenant;
            if (a.liste === undefined && liste.includes(a.texte)) a.liste = Date.now();
          }
        } catch {
          // page en cours de rechargement
        }
      }
      await new Promise((r) => setTimeout(r, 40));
    }
  })();
  return {
    attendre(texte) {
      attendus.set(texte, { texte });
    },
    async arreter() {
      actif = false;
      await boucle;
      return [...attendus.values()];
    },
  };
}

// ——— les moments de l'après-midi ; `j` : la journée (hôte, maître, téléphones, relevé, défauts) ———

/** Défaut constaté en route : l'après-midi continue, il est rapporté avec le rapprochement. */
const signaler = (j, texte) => j.defauts.push(texte);

/** Une fiche attendue sur le maître ; absente au délai, le rapprochement final le dira. */
async function attendreSurMaitre(j, texte, delaiMs = 15000) {
  await attendre(() => ficheDuMaitre(j.maitre, 'plans_retraite', texte), texte, delaiMs).catch(() =>
    j.etape(`… « ${texte} » toujours absente du maître`),
  );
}

async function travailSimultane(j) {
  const { maitre, releve, ope, lec, ges } = j;
  const sonde = sonderMaitre(maitre);
  const serie = async (t, prefixe, n) => {
    await telModule(t, 'Objectifs');
    await espace(t.page).getByText(PLAN_PARTAGE.intitule).first().waitFor();
    for (let i = 1; i <= n; i++) {
      const plan = { code: `PLA-${prefixe}-${String(i).padStart(2, '0')}`, intitule: `Plan ${prefixe} numéro ${i}` };
      sonde.attendre(plan.intitule);
      await telCreePlan(t, plan);
      egal((await releve.reponseA(plan.intitule)).statut, 200, `création ${plan.intitule} acquittée`);
    }
  };
  const lecteurEssaie = async () => {
    await telModule(lec, 'Objectifs');
    const liste = espace(lec.page);
    await liste.getByText(PLAN_PARTAGE.intitule).first().waitFor();
    egal(await liste.getByRole('button', { name: 'Ajouter Objectif retraite' }).count(), 0, 'pas d’ajout proposé au lecteur');
    await liste.getByRole('button', { name: `Actions pour ${PLAN_PARTAGE.code}` }).click();
    const actions = lec.page.getByRole('dialog', { name: `Actions — ${PLAN_PARTAGE.code}` });
    await actions.getByRole('button', { name: 'Ouvrir la fiche détaillée' }).waitFor();
    egal(await actions.getByRole('button', { name: "Modifier l'enregistrement" }).count(), 0, 'pas de modification proposée au lecteur');
    await actions.getByRole('button', { name: 'Fermer' }).click();
    await actions.waitFor({ state: 'detached' });
    // le lecteur force un envoi avec sa session : le serveur refuse
    const refus = { id: 'fiche-du-lecteur', texte: 'Plan glissé par le lecteur', pourquoi: 'rôle Lecteur' };
    j.refuses.push(refus);
    const r = await lec.page.evaluate(async ({ id, texte }) => {
      const jeton = sessionStorage.getItem('nakori-wifi-secondary-token');
      const mutation = { op_uuid: `op-${id}`, type: 'upsert', table: 'plans_retraite', record: { id, intitule_plan: texte }, cree_le: new Date().toISOString() };
      const rep = await fetch('/api/wifi/mutate', {
        method: 'POST',
        headers: { 'content-type': 'application/json', authorization: `Bearer ${jeton}` },
        body: JSON.stringify(mutation),
      });
      return { statut: rep.status, json: await rep.json() };
    }, refus);
    egal([r.statut, r.json.erreur], [403, 'Rôle Lecteur : accès strictement en lecture seule.'], 'envoi du lecteur refusé');
  };
  await Promise.all([serie(ope, 'OPE', 5), serie(ges, 'GES', 5), lecteurEssaie()]);

  // le propriétaire travaille aussi pendant que la gestionnaire saisit de l'épargne
  await Promise.all([
    maitreCreePlan(maitre, { code: 'PLA-MAI-02', intitule: 'Plan du maître pendant l’épargne' }, releve),
    (async () => {
      await telModule(ges, 'Épargne');
      await telCreeEpargne(ges, { etablissement: 'Caisse des Grace', codePlan: PLAN_PARTAGE.code });
      egal((await releve.reponseA('Caisse des Grace')).statut, 200, 'épargne acquittée');
    })(),
    (async () => {
      await telOuvreModification(ope, 'PLA-OPE-02', 'Plan OPE numéro 2 revu');
      await ope.page.getByRole('button', { name: 'Mettre à jour' }).click();
      egal((await releve.reponseA('Plan OPE numéro 2 revu')).statut, 200, 'modification de l’opérateur acquittée');
    })(),
  ]);
  await telModule(ges, 'Objectifs');
  await espace(ges.page).getByText('Plan OPE numéro 2 revu').first().waitFor();
  await telSupprime(ges, 'PLA-GES-05');
  await attendre(() => releve.changements.find((c) => c.type === 'delete' && c.statut === 200), 'suppression acquittée');
  await attendre(async () => (await lireTable(maitre, 'plans_retraite')).every((f) => f.code_plan !== 'PLA-GES-05'),
    'suppression tirée par le maître', 15000);
  return sonde.arreter();
}

async function coupureEtRejeu(j) {
  const { releve, ope, ges } = j;
  await ges.contexte.setOffline(true);
  for (const i of [1, 2]) {
    const plan = { code: `PLA-HL-0${i}`, intitule: `Plan hors ligne ${i}` };
    const depuis = Date.now();
    await telCreePlan(ges, plan, 60000);
    // un changement mis en file s'affiche tout de suite
    const delai = Date.now() - depuis;
    if (delai > 4000) {
      signaler(j, `hors ligne, « ${plan.intitule} » n'apparaît dans la liste du téléphone qu'après ${(delai / 1000).toFixed(1)} s (bandeau déjà à jour)`);
    }
  }
  await ges.bandeau.getByText('Hors ligne (brouillons locaux actifs)', { exact: false }).waitFor();
  await ges.bandeau.getByText('· 2 opération(s) en attente').waitFor();
  await telCreePlan(ope, { code: 'PLA-OPE-06', intitule: 'Plan OPE pendant la coupure' });
  egal((await releve.reponseA('Plan OPE pendant la coupure')).statut, 200, 'l’opérateur continue pendant la coupure');
  await ges.contexte.setOffline(false);
  await ges.bandeau.getByText('Connecté au Wi-Fi équipe', { exact: false }).waitFor({ timeout: 20000 });
  await attendre(async () => !(await ges.bandeau.textContent()).includes('en attente'), 'file de la gestionnaire vidée', 20000);
  for (const i of [1, 2]) egal((await releve.reponseA(`Plan hors ligne ${i}`, { statut: 200 })).statut, 200, `rejeu ${i} acquitté`);
}

/** Le lot tiré par l'hôte n'est pas encore rendu à la page quand elle se recharge. */
async function rechargementPendantUnTirage(j) {
  const { hote, maitre, releve, ope } = j;
  const texte = 'Plan OPE pendant le rechargement';
  let rechargement = null;
  hote.relayer(async (cmd, args, envoyer) => {
    const r = await envoyer();
    if (cmd !== 'tirer_mutations_wifi' || rechargement || !r.ok || !String(r.value).includes(texte)) return r;
    j.etape(`tirage de « ${texte} » retenu, maître rechargé`);
    rechargement = recharger(maitre);
    await rechargement.catch(() => undefined);
    return r;
  });
  try {
    await telCreePlan(ope, { code: 'PLA-OPE-07', intitule: texte });
    egal((await releve.reponseA(texte)).statut, 200, 'création acquittée avant le rechargement');
    await attendre(() => rechargement !== null, 'tirage du changement par le maître', 15000);
    await rechargement;
  } finally {
    hote.relayer(null);
  }
  await maitre.getByRole('heading', { level: 1, name: /^Tableau de bord — / }).waitFor({ timeout: 30000 });
  await attendreSurMaitre(j, texte);
}

/** Un changement acquitté n'existe que dans l'hôte (le maître ne tire plus) quand il est tué. */
async function hoteTueEtRelance(j) {
  const { hote, maitre, releve, ges } = j;
  const texte = 'Plan acquitté avant l’arrêt';
  hote.relayer(async (cmd, args, envoyer) => {
    if (cmd === 'tirer_mutations_wifi') throw new Error('tirage retenu');
    return envoyer();
  });
  try {
    await telCreePlan(ges, { code: 'PLA-GES-06', intitule: texte });
    egal((await releve.reponseA(texte)).statut, 200, 'changement acquitté avant l’arrêt');
    await hote.redemarrer({ brutal: true });
  } finally {
    hote.relayer(null);
  }
  await ouvrirEquipe(maitre);
  // d'autres essais de la machine occupent parfois un port plus bas : retenus le temps du départ
  const rendrePorts = await retenirPortsSous(j.port);
  try {
    egal(await demarrerPartage(maitre), j.port, 'partage relancé sur le même port');
  } finally {
    await rendrePorts();
  }
  await attendreSurMaitre(j, texte);
  for (const t of [j.ope, j.lec, ges]) {
    await t.bandeau.getByText('Connecté au Wi-Fi équipe', { exact: false }).waitFor({ timeout: 20000 });
  }
}

/** Le fichier d'état ne peut plus être remplacé : 503, le changement attend sur le téléphone. */
async function panneDuDisque(j) {
  const { hote, releve, ges } = j;
  const texte = 'Plan pendant la panne du disque';
  const disque = disqueRefuse(hote.fichierEtat);
  try {
    await telCreePlan(ges, { code: 'PLA-GES-07', intitule: texte });
    egal((await releve.reponseA(texte)).statut, 503, 'changement refusé tant que l’hôte ne peut pas l’écrire');
    await ges.bandeau.getByText('· 1 opération(s) en attente').waitFor();
  } finally {
    disque.retablir();
  }
  egal((await releve.reponseA(texte, { statut: 200, delaiMs: 30000 })).statut, 200, 'changement renvoyé une fois le disque revenu');
  await attendre(async () => !(await ges.bandeau.textContent()).includes('en attente'), 'file vidée après la panne', 10000);
}

async function retourParConnexionDirecte(j) {
  const { lec } = j;
  const c = lec.c;
  await lec.bandeau.getByRole('button', { name: 'Déconnexion' }).click();
  await lec.page.getByText("Vous avez été déconnecté de l'équipe.").waitFor();
  await lec.page.getByRole('button', { name: 'Connexion directe' }).click();
  const identifiant = lec.page.getByLabel('Identifiant collaborateur *');
  await identifiant.fill(c.identifiant);
  egal(await identifiant.inputValue(), c.identifiant, 'identifiant saisi en entier');
  await lec.page.getByLabel('Mot de passe personnel *').fill(MOT_DE_PASSE_PERSONNEL);
  await lec.page.getByLabel('Code PIN personnel à 6 chiffres *').fill(c.nouveauPin);
  await lec.page.getByRole('button', { name: "Se connecter à l'équipe" }).click();
  await lec.bandeau.getByText(`Connecté au Wi-Fi équipe · ${c.nom}`, { exact: false }).waitFor({ timeout: 60000 });
}

/** Propriétaire et gestionnaire enregistrent la même fiche presque ensemble ; rend où le dialogue s'est montré. */
async function modificationConcurrente(j) {
  const { maitre, releve, ges } = j;
  const versionMaitre = 'Plan partagé — version du propriétaire';
  const versionGes = 'Plan partagé — version de la gestionnaire';
  await ouvrirModule(maitre, 'Objectifs et plans retraite');
  await telModule(ges, 'Objectifs');
  await ligneMaitre(maitre, PLAN_PARTAGE.code).getByRole('button', { name: 'Modifier' }).click();
  await maitre.getByLabel('Intitulé du plan *').fill(versionMaitre);
  await telOuvreModification(ges, PLAN_PARTAGE.code, versionGes);
  await Promise.all([
    maitre.getByRole('button', { name: 'Mettre à jour' }).click(),
    ges.page.getByRole('button', { name: 'Mettre à jour' }).click(),
  ]);
  const dialogues = [
    { ou: 'maître', page: maitre, garde: versionMaitre },
    { ou: 'téléphone ges', page: ges.page, garde: versionGes },
  ];
  const vu = await Promise.any(
    dialogues.map((d) => d.page.getByRole('dialog', { name: /conflit/i }).waitFor({ timeout: 20000 }).then(() => d)),
  ).catch(() => null);
  const fiche = await attendre(async () => (await lireTable(maitre, 'plans_retraite')).find((f) => f.code_plan === PLAN_PARTAGE.code), 'fiche partagée');
  const cle = `plans_retraite:${fiche.id}`;
  if (!vu) {
    signaler(j, `modification concurrente sans dialogue de conflit : la base du maître porte « ${texteDe(fiche)} » en version ${fiche.version_enregistrement}, l'autre version a disparu sans qu'une personne la voie`);
    return 'aucun appareil';
  }
  await maitre.waitForTimeout(2500); // l'autre appareil pourrait montrer le sien aussi
  // la version du propriétaire est entrée dans la base : elle entre au relevé
  const journal = await lireTable(maitre, 'journal');
  if (vu.ou !== 'maître' || journal.some((e) => e.utilisateur === PROPRIETAIRE && e.action === 'MODIFICATION' && e.cible === cle)) {
    releve.noterProprietaire({ ...fiche, intitule_plan: versionMaitre, op_uuid: 'saisie-maitre' }, 'plans_retraite');
  }
  for (const d of dialogues) {
    const dialogue = d.page.getByRole('dialog', { name: /conflit/i });
    if (!(await dialogue.isVisible())) continue;
    await dialogue.getByRole('button', { name: 'Garder ma version locale' }).click();
    await dialogue.waitFor({ state: 'detached' });
    releve.conflits.push({ ou: d.ou, table: 'plans_retraite', id: fiche.id, texteGarde: d.garde, regle: Date.now() });
    // le changement de la gestionnaire, tiré puis écarté au règlement, n'a pas d'entrée à son nom
    if (d.ou === 'maître' && releve.changements.some((c) => c.texte === versionGes && c.statut === 200)) {
      j.arbitresMaitre.push({ cle, utilisateur: ges.c.identifiant });
    }
  }
  const garde = releve.conflits.at(-1).texteGarde;
  await attendre(async () => texteDe(await ficheDuMaitre(maitre, 'plans_retraite', garde)) === garde, `« ${garde} » dans la base du maître`, 20000);
  // les téléphones reçoivent la version gardée (trois cycles du maître au plus)
  let vue;
  const recue = await attendre(async () => {
    const r = await instantaneDuTelephone(ges);
    vue = (r.json.tables?.plans_retraite ?? []).find((f) => f.id === fiche.id);
    return texteDe(vue) === garde;
  }, 'version gardée servie aux téléphones', 8000).catch(() => false);
  if (!recue) {
    const base = await ficheDuMaitre(maitre, 'plans_retraite', garde);
    signaler(j, `conflit réglé sur ${vu.ou} (« ${garde} » gardée, v${base?.version_enregistrement} sur le maître) : les téléphones reçoivent encore « ${texteDe(vue)} » v${vue?.version_enregistrement} 8 s plus tard`);
  }
  return vu.ou;
}

/** L'opérateur est révoqué pendant que son téléphone, hors ligne, garde un changement. */
async function revocationHorsLigne(j) {
  const { maitre, ope } = j;
  const nonEnvoye = { code: 'PLA-OPE-08', intitule: 'Plan de l’opérateur jamais envoyé' };
  await ope.contexte.setOffline(true);
  await telModule(ope, 'Objectifs');
  j.refuses.push({ texte: nonEnvoye.intitule, pourquoi: 'compte révoqué' });
  await telCreePlan(ope, nonEnvoye);
  await ope.bandeau.getByText('· 1 opération(s) en attente').waitFor();
  await ouvrirEquipe(maitre);
  await maitre.getByRole('button', { name: `Révoquer ${ope.c.identifiant}` }).click();
  await maitre.getByText(`Accès de ${ope.c.identifiant} révoqué immédiatement.`).waitFor();
  await ope.contexte.setOffline(false);
  await ope.page.getByRole('heading', { name: /^(Rejoindre l'équipe|Connexion collaborateur)$/ }).waitFor({ timeout: 20000 });
  const nonEnvoyes = ope.page.getByText(/\b1 (changement|opération)\(s\)[^.]*(n'ont pas été envoyés|non envoyé)/);
  if (!(await nonEnvoyes.waitFor({ timeout: 10000 }).then(() => true, () => false))) {
    const vu = (await ope.page.locator('main').innerText()).replace(/\s+/g, ' ').slice(0, 300);
    signaler(j, `écran Rejoindre après révocation : pas de compte des changements non envoyés (texte vu : « ${vu} »)`);
    return;
  }
  const [telechargement] = await Promise.all([
    ope.page.waitForEvent('download'),
    ope.page.getByRole('button', { name: /^Exporter/ }).click(),
  ]);
  verifier(readFileSync(await telechargement.path(), 'utf8').includes(nonEnvoye.intitule), 'le changement non envoyé est dans le fichier exporté');
}

/** Tout est tiré : le téléphone de la gestionnaire voit la base du maître, puis rapprochement. */
async function finDeJournee(j) {
  const { maitre, ges, releve } = j;
  const cles = (fiches) => fiches.map((f) => `${f.code_plan}@${f.version_enregistrement}:${texteDe(f)}`).sort();
  let ecart = null;
  const aligne = await attendre(async () => {
    const r = await instantaneDuTelephone(ges);
    const serveur = cles(r.json.tables?.plans_retraite ?? []);
    const base = cles(await lireTable(maitre, 'plans_retraite'));
    ecart = { serveur: serveur.filter((x) => !base.includes(x)), base: base.filter((x) => !serveur.includes(x)) };
    return r.statut === 200 && ecart.serveur.length === 0 && ecart.base.length === 0;
  }, 'téléphone de la gestionnaire aligné sur la base du maître', 20000).catch(() => false);
  if (!aligne) {
    signaler(j, `le téléphone de la gestionnaire ne voit pas la base du maître : serveur seul ${JSON.stringify(ecart?.serveur)}, maître seul ${JSON.stringify(ecart?.base)}`);
  }
  await releve.fin();
  const tables = {};
  for (const t of ['plans_retraite', 'epargne_retraite']) tables[t] = await lireTable(maitre, t);
  const journal = await lireTable(maitre, 'journal');
  const meta = await lireTable(maitre, 'meta');
  const tombstones = meta.find((l) => l.cle === 'tombstones_sync')?.valeur ?? [];
  const conflitsGardes = meta.find((l) => l.cle === 'wifi_conflits')?.valeur ?? [];
  if (conflitsGardes.length > 0) signaler(j, `${conflitsGardes.length} conflit(s) encore gardé(s) sur le maître, jamais réglé(s) par une personne`);
  for (const [nom, page] of [['maître', maitre], ['ges', ges.page], ['lec', j.lec.page]]) {
    if (await page.getByRole('dialog', { name: /conflit/i }).isVisible()) signaler(j, `dialogue de conflit encore ouvert sur ${nom}`);
  }
  if (journal.some((e) => e.utilisateur === j.lec.c.identifiant && /^(CREATION|MODIFICATION|SUPPRESSION)/.test(e.action))) {
    signaler(j, 'écriture au journal au nom du lecteur');
  }
  return [...j.defauts, ...rapprocher(releve, { tables, journal, tombstones }, { refuses: j.refuses, arbitresMaitre: j.arbitresMaitre })];
}

test('après-midi d’équipe : maître et trois téléphones, rapprochés du relevé de chaque changement', async (ctx) => {
  const debut = Date.now();
  const etape = (nom) => console.log(`    [${((Date.now() - debut) / 1000).toFixed(1)} s] ${nom}`);
  const hote = demarrerHoteHeadless();
  const navigateur = await chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--disable-quic', `--host-resolver-rules=MAP ${IP_DOC} 127.0.0.1`],
  });
  const releve = creerReleve(PROPRIETAIRE);
  const telephones = [];
  try {
    // le maître : propriétaire, partage, trois collaborateurs, une fiche partagée
    const maitre = await ctx.nouvellePage({ largeur: 1280, hauteur: 1000, ouvrir: false });
    maitre.setDefaultTimeout(20000);
    await hote.brancher(maitre);
    await maitre.goto(`${ctx.url}/index.html`);
    await mettreEnRoute(maitre, { identifiant: PROPRIETAIRE });
    await ouvrirEquipe(maitre);
    const port = await demarrerPartage(maitre);
    const codes = new Set();
    const invitations = [];
    for (const c of COLLABORATEURS) invitations.push(await creerCollaborateur(maitre, c, codes));
    await ouvrirModule(maitre, 'Objectifs et plans retraite');
    await maitreCreePlan(maitre, PLAN_PARTAGE, releve);
    etape(`maître prêt (port ${port})`);

    // trois téléphones rejoignent avec leur code et leur premier accès
    telephones.push(...(await Promise.all(COLLABORATEURS.map((c, i) => ouvrirTelephone(navigateur, port, c, invitations[i], releve)))));
    const [ope, lec, ges] = telephones;
    await attendre(async () => (await lireTable(maitre, 'comptes')).filter((c) => c.premier_acces === false).length === 3,
      'premiers accès rangés sur le maître', 20000);
    etape('trois téléphones connectés');

    const j = { hote, maitre, port, releve, ope, lec, ges, etape, defauts: [], refuses: [], arbitresMaitre: [] };
    const mesures = await travailSimultane(j);
    etape('travail simultané terminé');
    await coupureEtRejeu(j);
    etape('coupure et rejeu terminés');
    await rechargementPendantUnTirage(j);
    etape('rechargement du maître pendant un tirage terminé');
    await hoteTueEtRelance(j);
    etape('hôte tué puis relancé');
    await panneDuDisque(j);
    etape('panne du disque terminée');
    await retourParConnexionDirecte(j);
    etape('lecteur revenu par la connexion directe');
    etape(`modification concurrente : dialogue sur ${await modificationConcurrente(j)}`);
    await revocationHorsLigne(j);
    etape('révocation terminée');
    const defauts = await finDeJournee(j);

    const acquittes = releve.changements.filter((c) => c.statut === 200 && !c.idempotent).length;
    console.log(`    relevé : ${releve.changements.length} envoi(s) ou enregistrement(s), ${acquittes} acquitté(s) par le serveur, ${releve.conflits.length} conflit(s) montré(s)`);
    tableauMesures(mesures, releve.changements);
    verifier(defauts.length === 0, `rapprochement avec le relevé :\n      ${defauts.join('\n      ')}`);
  } catch (e) {
    // l'état de chaque téléphone au moment de l'échec
    for (const t of telephones) {
      await t.page.screenshot({ path: join(dossierCaptures(), `ECHEC-trois-telephones-${t.c.identifiant}.png`) }).catch(() => undefined);
    }
    throw e;
  } finally {
    hote.relayer(null);
    await navigateur.close();
    await hote.arreter();
  }
}, { delaiMs: 300000 });
