// Équipe et partage avec le vrai serveur de l'hôte (mode sans fenêtre) : création d'un
// collaborateur, invitation et QR Code, partage démarré, adhésion et connexion par un client HTTP
// simple sur la boucle locale, changement envoyé puis visible dans la liste et le journal.
import { randomUUID } from 'node:crypto';
import { appelWifi as appel, rejoindreEtConnecter } from './client-wifi.mjs';
import { attendre, egal, test, verifier } from './outils.mjs';
import { lireTable, mettreEnRoute } from './parcours.mjs';
import { demarrerHoteHeadless } from './hote-headless.mjs';


test('collaborateur créé, partage démarré, changement envoyé par HTTP visible dans la liste et le journal', async (ctx) => {
  const hote = demarrerHoteHeadless();
  try {
    const page = await ctx.nouvellePage({ largeur: 1280, hauteur: 900, ouvrir: false });
    await hote.brancher(page);
    await page.goto(`${ctx.url}/index.html`);
    await mettreEnRoute(page, { identifiant: 'Patron' });
    await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: /Équipe/ }).click();
    await page.getByRole('heading', { name: /Créer un collaborateur/ }).waitFor();

    // collaborateur et invitation
    await page.getByLabel('Nom complet *').fill('Awa Traoré');
    await page.getByLabel('Identifiant *').fill('Awa');
    await page.getByLabel('Mot de passe *').fill('initial1');
    await page.getByLabel('PIN (6 chiffres) *').fill('135790');
    await page.getByRole('button', { name: 'Créer collaborateur & invitation 15 min' }).click();
    const message = page.getByText(/^Collaborateur créé \(premier accès protégé\)\. Invitation \d{6} valable 15 minutes prête\.$/);
    await message.waitFor({ timeout: 30000 });
    const code = (await message.textContent()).match(/\d{6}/)[0];
    await page.getByTestId('qr-invitation').waitFor();
    egal(await page.getByTestId('qr-invitation').getAttribute('alt'), `QR Code invitation ${code}`, 'texte de remplacement du QR');

    // partage : le lien affiché suit l'adresse du serveur
    await page.getByRole('button', { name: 'Activer le partage Wi-Fi local' }).click();
    await page.getByText(/^Partage Wi-Fi local actif sur http:\/\//).waitFor({ timeout: 20000 });
    const statut = JSON.parse((await hote.commande('etat_serveur_wifi')).value);
    verifier(statut.actif === true && statut.port >= 47820, `serveur actif : ${JSON.stringify(statut)}`);
    const lien = await page.getByTestId('lien-invitation').textContent();
    egal(lien, `${statut.url_base}/rejoindre-equipe?invite=${code}`, 'lien reconstruit sur le serveur');
    await ctx.capture(page, 'equipe-partage-actif');
    const port = statut.port;
    const accueil = await appel(port, '/');
    verifier(accueil.statut === 200 && accueil.texte.includes('nakori-wifi-host'), 'la page servie est l’interface marquée');

    // adhésion, premier accès et connexion comme le ferait un téléphone
    const { adhesion, connexion, nouveauSel } = await rejoindreEtConnecter(port, {
      code, identifiant: 'AWA', pin: '135790', motDePasse: 'initial1', nouveauPin: '246801', nouveauMotDePasse: 'personnel2', appareil: 'Téléphone de test',
    });
    egal(adhesion.statut, 200, `adhésion ${JSON.stringify(adhesion.json)}`);
    egal([adhesion.json.identifiant, adhesion.json.premier_acces], ['awa', true], 'compte de l’invitation');
    egal(connexion.statut, 200, `connexion ${JSON.stringify(connexion.json)}`);
    const jeton = connexion.json.token;

    const id = randomUUID();
    const envoi = await appel(port, '/api/wifi/mutate', {
      jeton,
      corps: {
        op_uuid: randomUUID(),
        type: 'upsert',
        table: 'plans_retraite',
        record: { id, code_plan: 'PLA-2026-0042', intitule_plan: 'Plan envoyé par le téléphone', montant_attendu: 1000000 },
        cree_le: new Date().toISOString(),
      },
    });
    egal(envoi.statut, 200, `changement accepté ${JSON.stringify(envoi.json)}`);

    // l'appareil maître le tire, l'écrit sous l'identifiant du collaborateur et le liste
    await page.getByText('Appareils secondaires connectés (1)').waitFor({ timeout: 10000 });
    await attendre(async () => (await lireTable(page, 'plans_retraite')).some((f) => f.id === id), 'fiche tirée par l’appareil maître', 10000);
    const journal = await lireTable(page, 'journal');
    verifier(
      journal.some((e) => e.action === 'CREATION' && e.cible === `plans_retraite:${id}` && e.utilisateur === 'awa'),
      'création journalisée au nom du collaborateur',
    );
    const compte = (await lireTable(page, 'comptes')).find((c) => c.identifiant === 'awa');
    egal([compte.premier_acces, compte.sel_hex], [false, nouveauSel], 'premier accès rangé sur l’appareil maître');
    // le tableau des comptes de l'écran ouvert suit le premier accès rangé par le cycle
    await page.getByRole('cell', { name: 'Personnalisé', exact: true }).waitFor();
    await page.locator('button[data-module="module1"]').click().catch(async () => {
      await page.getByRole('button', { name: 'Tableau de bord', exact: true }).first().click();
      await page.locator('button[data-module="module1"]').click();
    });
    await page.getByText('Plan envoyé par le téléphone').waitFor();

    // révocation du compte : la session du téléphone cesse
    await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: /Équipe/ }).click();
    await page.getByRole('button', { name: 'Révoquer awa' }).click();
    await page.getByText('Accès de awa révoqué immédiatement.').waitFor();
    await attendre(async () => (await appel(port, '/api/wifi/snapshot', { jeton })).statut === 401, 'session du compte révoqué refusée', 10000);
  } finally {
    await hote.arreter();
  }
}, { delaiMs: 120000 });
