// Appareil secondaire dans Chromium, sur une adresse IP en HTTP simple (page non sécurisée) que
// Chromium renvoie vers la boucle locale, face au vrai serveur de l'hôte (mode sans fenêtre) :
// adhésion par code, premier accès, changements, coupure, file rejouée une seule fois, révocation.
import { randomBytes } from 'node:crypto';
import { empreinte } from './client-wifi.mjs';
import { chromium } from 'playwright-core';
import { join } from 'node:path';
import { attendre, dossierCaptures, egal, test, verifier } from './outils.mjs';
import { demarrerHoteHeadless } from './hote-headless.mjs';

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

/** Contexte de téléphone de 390 px. */
async function telephone(navigateur) {
  const contexte = await navigateur.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, locale: 'fr-FR' });
  const page = await contexte.newPage();
  page.setDefaultTimeout(20000);
  return { contexte, page };
}

test('téléphone en HTTP simple : rejoindre, premier accès, hors ligne puis rejeu unique, révocation', async () => {
  const { hote, navigateur } = await lancer();
  const tires = [];
  const tirer = async () => {
    const lot = JSON.parse((await hote.commande('tirer_mutations_wifi')).value);
    tires.push(...lot.mutations);
    return lot;
  };
  try {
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
    const creer = async (intitule) => {
      await page.locator('.nk-espace').getByRole('button', { name: 'Ajouter Objectif retraite' }).click();
      await page.getByLabel('Intitulé du plan *').fill(intitule);
      await page.getByLabel('Rente visée (FCFA) *').fill('100000');
      await page.getByLabel('Capital cible (FCFA) *').fill('2000000');
      await page.getByLabel('Déjà constitué (FCFA) *').fill('500000');
      await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
    };
    await creer('Plan en ligne');
    await page.getByText('Plan en ligne').first().waitFor();
    await tirer();
    verifier(tires.some((m) => m.record?.intitule_plan === 'Plan en ligne' && m.utilisateur === 'awa'), 'changement reçu au nom du collaborateur');

    // coupure : le changement s'affiche, le bandeau passe hors ligne et compte
    await hote.commande('arreter_serveur_wifi');
    await creer('Plan hors ligne');
    await page.getByText('Plan hors ligne').first().waitFor();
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
  } finally {
    await navigateur.close();
    await hote.arreter();
  }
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

test('téléphone : code puis connexion directe, déconnexion puis retour par connexion directe', async () => {
  const { hote, navigateur } = await lancer();
  try {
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
    await contexte.close();
  } finally {
    await navigateur.close();
    await hote.arreter();
  }
}, { delaiMs: 180000 });
