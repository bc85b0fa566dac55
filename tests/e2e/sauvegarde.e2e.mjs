// Journal, sauvegarde chiffrée et paquets de synchronisation dans Chromium (aperçu sans hôte :
// les fichiers arrivent en téléchargement) : vérification puis entrée falsifiée, sauvegarde
// restaurée sur un profil neuf, paquet importé sur un autre profil avec conflits réglés.
import { createDecipheriv, pbkdf2Sync } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { attendre, egal, test, verifier } from './outils.mjs';
import { lireTable, mettreEnRoute, PIN_PROPRIETAIRE, seConnecter } from './parcours.mjs';

const TABLES = ['plans_retraite', 'carriere_cnss', 'epargne_retraite', 'patrimoine_actifs', 'revenus_passifs'];

const parId = (lignes) => Object.fromEntries(lignes.map((l) => [l.id, l]));
const laterale = (page) => page.getByRole('navigation', { name: 'Navigation principale' });

async function profilAvecExemples(ctx) {
  const page = await ctx.nouvellePage({ largeur: 1280, hauteur: 900 });
  await mettreEnRoute(page);
  await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).click();
  await attendre(async () => (await lireTable(page, 'plans_retraite')).length > 0, 'exemples chargés');
  return page;
}

/** Lance une action qui produit un fichier et renvoie {nom, texte}. */
async function telecharger(page, action) {
  const [t] = await Promise.all([page.waitForEvent('download'), action()]);
  return { nom: t.suggestedFilename(), texte: readFileSync(await t.path(), 'utf8') };
}

async function importer(page, libelle, nom, texte) {
  await page.getByLabel(libelle).setInputFiles({ name: nom, mimeType: 'application/json', buffer: Buffer.from(texte, 'utf8') });
}

test('journal : chaîne intacte, puis entrée modifiée dans IndexedDB signalée à sa position', async (ctx) => {
  const page = await profilAvecExemples(ctx);
  await page.getByRole('button', { name: 'Paramètres', exact: true }).click();
  await page.getByRole('button', { name: 'Effacer les exemples' }).click();
  await page.getByText(/exemples supprimés/).waitFor();
  await page.getByRole('button', { name: 'Générer des exemples' }).click();
  await page.getByText('15 exemples créés.').waitFor();

  await laterale(page).getByRole('button', { name: "Journal d'audit" }).click();
  await page.getByRole('heading', { name: "Journal d'audit chaîné (SHA-256)" }).waitFor();
  await attendre(async () => (await page.locator('.journal-tableau tbody tr').count()) === 4, 'quatre lignes au tableau');
  egal(await page.locator('.journal-tableau tbody tr td').nth(2).textContent(), 'GENERATION_EXEMPLES', 'plus récente en tête');
  await page.getByRole('button', { name: "Vérifier l'intégrité SHA-256" }).click();
  await page.getByText('Chaîne SHA-256 intacte (4 entrées).').waitFor();

  const ordre = (await lireTable(page, 'journal')).sort((a, b) => (a.horodatage < b.horodatage ? -1 : a.horodatage > b.horodatage ? 1 : a.id < b.id ? -1 : 1));
  await lireTable(page, 'journal', [{ ...ordre[2], utilisateur: 'intrus' }]);
  await page.getByRole('button', { name: "Vérifier l'intégrité SHA-256" }).click();
  await page.getByText("Anomalie détectée à l'index 2.").waitFor();
  await ctx.capture(page, 'journal-anomalie');
});

test('sauvegarde exportée puis restaurée sur un profil neuf : toutes les fiches reviennent', async (ctx) => {
  const source = await profilAvecExemples(ctx);
  await source.getByRole('button', { name: 'Paramètres', exact: true }).click();
  await source.getByRole('button', { name: 'Exporter sauvegarde AES-256-GCM' }).click();
  const dialogue = source.getByRole('dialog', { name: 'Sauvegarde chiffrée AES-256-GCM' });
  await dialogue.getByRole('heading', { name: 'Exporter une sauvegarde chiffrée' }).waitFor();
  await dialogue.getByText("Personne, pas même l'assistance NAKORI, ne peut retrouver cette phrase secrète : sans elle, la sauvegarde restera illisible.").waitFor();
  const phrase = dialogue.getByLabel('Phrase secrète *', { exact: true });
  const confirmation = dialogue.getByLabel('Confirmez la phrase secrète *', { exact: true });
  await phrase.fill('court');
  await dialogue.getByRole('button', { name: 'Chiffrer et enregistrer' }).click();
  await dialogue.getByText('La phrase secrète doit contenir au moins 6 caractères.').waitFor();
  // force affichée pendant la saisie, décrite au lecteur d'écran
  egal((await dialogue.locator('#force-phrase-sauvegarde').textContent()).trim(), 'Force de la phrase : trop courte', 'force d’une phrase courte');
  await phrase.fill('phrase de famille 2026');
  egal((await dialogue.locator('#force-phrase-sauvegarde').textContent()).trim(), 'Force de la phrase : très bonne', 'force d’une longue phrase');
  verifier((await phrase.getAttribute('aria-describedby')).includes('force-phrase-sauvegarde'), 'force liée au champ');
  // une faute de frappe dans la seconde saisie : refusée, rien n'est téléchargé
  let telechargements = 0;
  source.on('download', () => telechargements++);
  await confirmation.fill('phrase de famile 2026');
  await dialogue.getByRole('button', { name: 'Chiffrer et enregistrer' }).click();
  await dialogue.getByText('Les deux phrases secrètes saisies sont différentes : retapez la même phrase dans les deux champs.').waitFor();
  egal(telechargements, 0, 'aucun fichier pour deux saisies différentes');
  await confirmation.fill('phrase de famille 2026');
  const fichier = await telecharger(source, () => dialogue.getByRole('button', { name: 'Chiffrer et enregistrer' }).click());
  verifier(/^vlr-sauvegarde-\d{13}\.nakori\.json$/.test(fichier.nom), `nom ${fichier.nom}`);
  await source.getByText(`Sauvegarde chiffrée AES-256-GCM créée. Fichier « ${fichier.nom} » téléchargé.`).waitFor();
  egal(await dialogue.count(), 0, 'dialogue fermé après succès');

  // le fichier se déchiffre sans l'application
  const e = JSON.parse(fichier.texte);
  const cle = pbkdf2Sync('phrase de famille 2026', Buffer.from(e.sel), e.iterations, 32, 'sha256');
  const d = createDecipheriv('aes-256-gcm', cle, Buffer.from(e.iv));
  const donnees = Buffer.from(e.donnees);
  d.setAuthTag(donnees.subarray(-16));
  const contenu = JSON.parse(Buffer.concat([d.update(donnees.subarray(0, -16)), d.final()]).toString('utf8'));
  egal(Object.keys(contenu), ['application', 'exporte_le', 'structure', ...TABLES], 'clés du contenu');

  const cible = await ctx.nouvellePage({ largeur: 390, hauteur: 844 });
  await mettreEnRoute(cible, { identifiant: 'nouveau' });
  // téléphone : les paramètres passent par le menu principal
  await cible.getByRole('button', { name: 'Menu principal' }).click();
  await cible.getByRole('navigation', { name: 'Menu principal' }).getByRole('button', { name: 'Paramètres' }).click();
  await importer(cible, 'Restaurer sauvegarde', fichier.nom, fichier.texte);
  const restaurer = cible.getByRole('dialog', { name: 'Sauvegarde chiffrée AES-256-GCM' });
  await restaurer.getByRole('heading', { name: 'Restaurer une sauvegarde chiffrée' }).waitFor();
  // le pas de retour ferme le dialogue d'abord
  await cible.evaluate(() => window.dispatchEvent(new Event('nakori-back')));
  await restaurer.waitFor({ state: 'detached' });
  verifier(await cible.getByRole('heading', { name: /Identité de votre entreprise/ }).isVisible(), 'toujours sur les paramètres');

  await importer(cible, 'Restaurer sauvegarde', fichier.nom, fichier.texte);
  await restaurer.getByText('La restauration remplace toutes les fiches actuelles de cet appareil.').waitFor();
  await restaurer.getByText(/identité de l'entreprise \(Paramètres\) est remplacée aussi/).waitFor();
  egal(await restaurer.getByLabel('Confirmez la phrase secrète *').count(), 0, 'phrase tapée une fois pour restaurer');
  await restaurer.getByLabel('Phrase secrète *', { exact: true }).fill('phrase de famille 2026');
  // sans la confirmation du remplacement, rien n'est déchiffré
  await restaurer.getByRole('button', { name: 'Déchiffrer et restaurer' }).click();
  await restaurer.getByText('Cochez « Je remplace les fiches actuelles » pour confirmer la restauration, ou annulez pour garder vos fiches.').waitFor();
  await restaurer.getByLabel('Je remplace les fiches actuelles').check();
  await restaurer.getByLabel('Phrase secrète *', { exact: true }).fill('mauvaise phrase');
  await restaurer.getByRole('button', { name: 'Déchiffrer et restaurer' }).click();
  await restaurer.getByText('Phrase secrète incorrecte ou fichier de sauvegarde invalide.').waitFor({ timeout: 30000 });
  egal((await lireTable(cible, 'plans_retraite')).length, 0, 'base intacte après l’échec');
  // après l'échec, le clavier reste dans le dialogue : focus rendu à la phrase
  await attendre(async () => (await cible.evaluate(() => document.activeElement?.id)) === 'phrase-sauvegarde', 'focus rendu à la phrase après l’échec', 5000);
  await restaurer.getByLabel('Phrase secrète *', { exact: true }).fill('phrase de famille 2026');
  await restaurer.getByRole('button', { name: 'Déchiffrer et restaurer' }).click();
  verifier(await restaurer.getByRole('button', { name: 'Annuler' }).isDisabled(), 'boutons désactivés pendant la dérivation');
  await cible.getByText('Sauvegarde restaurée : 5 module(s), 15 fiche(s).').waitFor({ timeout: 30000 });
  for (const t of TABLES) egal(parId(await lireTable(cible, t)), parId(await lireTable(source, t)), `table ${t} restaurée`);
  const journal = await lireTable(cible, 'journal');
  verifier(journal.some((x) => x.action === 'RESTAURATION_SAUVEGARDE' && x.details === 'tables=5;lignes=15'), 'restauration journalisée');
  await ctx.capture(cible, 'sauvegarde-restauree-390');
}, { delaiMs: 120000 });

test('retour ou verrouillage pendant une restauration : rien n’est fait à moitié ni en silence', async (ctx) => {
  const page = await profilAvecExemples(ctx);
  await page.getByRole('button', { name: 'Paramètres', exact: true }).click();
  await page.getByRole('button', { name: 'Exporter sauvegarde AES-256-GCM' }).click();
  const dialogue = page.getByRole('dialog', { name: 'Sauvegarde chiffrée AES-256-GCM' });
  const phrase = dialogue.getByLabel('Phrase secrète *', { exact: true });
  await phrase.fill('phrase de famille 2026');
  await dialogue.getByLabel('Confirmez la phrase secrète *', { exact: true }).fill('phrase de famille 2026');
  const fichier = await telecharger(page, () => dialogue.getByRole('button', { name: 'Chiffrer et enregistrer' }).click());
  const RESTAUREE = 'Sauvegarde restaurée : 5 module(s), 15 fiche(s).';
  const lancerRestauration = async () => {
    await page.getByRole('button', { name: 'Effacer les exemples' }).click();
    await page.getByText(/exemples supprimés/).waitFor();
    egal((await lireTable(page, 'plans_retraite')).length, 0, 'fiches effacées avant la restauration');
    await importer(page, 'Restaurer sauvegarde', fichier.nom, fichier.texte);
    await dialogue.getByLabel('Je remplace les fiches actuelles').check();
    await phrase.fill('phrase de famille 2026');
    await dialogue.getByRole('button', { name: 'Déchiffrer et restaurer' }).click();
  };

  // le pas de retour (ou Échap) pendant le travail ne ferme pas le dialogue : il va au bout, et le dit
  await lancerRestauration();
  await page.evaluate(() => window.dispatchEvent(new Event('nakori-back')));
  await page.keyboard.press('Escape');
  egal(await dialogue.count(), 1, 'dialogue ouvert jusqu’à la fin du travail');
  await page.getByText(RESTAUREE).waitFor({ timeout: 30000 });
  egal((await lireTable(page, 'plans_retraite')).length, 3, 'fiches restaurées');

  // verrouillé pendant le travail : ou rien n'est écrit, ou ce qui l'a été est dit au retour
  // (le voile du dialogue arrête la souris : le verrou vient d'ailleurs, comme l'inactivité)
  await lancerRestauration();
  await page.getByRole('button', { name: 'Verrouiller la session' }).evaluate((b) => b.click());
  await page.getByRole('button', { name: "Déverrouiller l'application" }).waitFor();
  await page.waitForTimeout(3000);
  const plans = (await lireTable(page, 'plans_retraite')).length;
  verifier(plans === 0 || plans === 3, `restauration entière ou nulle (${plans} plans)`);
  await seConnecter(page, 'proprietaire', PIN_PROPRIETAIRE);
  await page.getByRole('button', { name: 'Paramètres', exact: true }).click();
  await page.getByRole('heading', { name: /Identité de votre entreprise/ }).waitFor();
  egal(await page.getByText(RESTAUREE).count(), plans === 3 ? 1 : 0, `message de la restauration au retour (${plans} plans)`);
}, { delaiMs: 120000 });

test('fichier qui n’est pas une sauvegarde lisible : refusé dès son choix, sans phrase secrète ni attente', async (ctx) => {
  const page = await ctx.nouvellePage({ largeur: 1280, hauteur: 900 });
  await mettreEnRoute(page);
  await page.getByRole('button', { name: 'Paramètres', exact: true }).click();
  const enveloppe = { version: 1, algorithme: 'AES-256-GCM', kdf: 'PBKDF2-SHA-256', iterations: 600000, sel: Array(16).fill(1), iv: Array(12).fill(2), donnees: Array(16).fill(9) };
  const dialogue = page.getByRole('dialog', { name: 'Sauvegarde chiffrée AES-256-GCM' });
  for (const [nom, texte, message] of [
    ['notes.json', 'liste de courses', "Ce fichier n'est pas une sauvegarde NAKORI Velorane."],
    ['sync-vlr-1.json', JSON.stringify({ application: 'com.nakori.velorane', tables: {} }), "Ce fichier n'est pas une sauvegarde NAKORI Velorane."],
    ['future.nakori.json', JSON.stringify({ ...enveloppe, version: 99 }), /^Format de sauvegarde 99 inconnu de cette version de NAKORI Velorane/],
    ['autre.nakori.json', JSON.stringify({ ...enveloppe, algorithme: 'ChaCha20' }), /^Chiffrement « ChaCha20 » non pris en charge/],
    ['faible.nakori.json', JSON.stringify({ ...enveloppe, iterations: 1000 }), /^Protection trop faible : 1 000 itérations/],
  ]) {
    await importer(page, 'Restaurer sauvegarde', nom, texte);
    await dialogue.getByRole('alert').getByText(message).waitFor();
    egal(await dialogue.getByLabel('Phrase secrète *', { exact: true }).count(), 0, `${nom} : aucune phrase demandée`);
    await dialogue.getByRole('button', { name: 'Fermer' }).click();
    await dialogue.waitFor({ state: 'detached' });
  }
});

test('paquet exporté sur un profil, importé sur un autre ; conflits réglés dans le dialogue', async (ctx) => {
  const a = await profilAvecExemples(ctx);
  const equipe = async (page) => {
    await laterale(page).getByRole('button', { name: /Équipe/ }).click();
    await page.getByRole('button', { name: 'Exporter paquet sync (.json)' }).waitFor();
  };
  await equipe(a);
  const p0 = await telecharger(a, () => a.getByRole('button', { name: 'Exporter paquet sync (.json)' }).click());
  verifier(/^sync-vlr-\d{13}\.json$/.test(p0.nom), `nom ${p0.nom}`);
  await a.getByText(/^Paquet de synchronisation exporté \(incluant 0 suppression\(s\)\)\. Fichier « sync-vlr-/).waitFor();

  const b = await ctx.nouvellePage({ largeur: 1280, hauteur: 900 });
  await mettreEnRoute(b, { identifiant: 'second' });
  await equipe(b);
  await importer(b, 'Importer paquet sync (.json)', p0.nom, p0.texte);
  await b.getByText('Synchronisation : 15 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer.').waitFor();

  // changements parallèles : deux fiches des deux côtés, une seulement sur A
  const [x1, x2, y] = (await lireTable(a, 'plans_retraite')).sort((p, q) => (p.id < q.id ? -1 : 1));
  const changer = (f, texte) => ({ ...f, intitule_plan: texte, version_enregistrement: 2, op_uuid: `${texte}-${f.id}` });
  await lireTable(a, 'plans_retraite', [changer(x1, 'Version A1'), changer(x2, 'Version A2'), changer(y, 'Seulement A')]);
  await lireTable(b, 'plans_retraite', [changer(x1, 'Version B1'), changer(x2, 'Version B2')]);
  const p1 = await telecharger(a, () => a.getByRole('button', { name: 'Exporter paquet sync (.json)' }).click());

  await importer(b, 'Importer paquet sync (.json)', p1.nom, p1.texte);
  await b.getByText('Synchronisation : 0 ajouté(s), 1 mis à jour, 0 supprimé(s), 2 conflit(s) à arbitrer.').waitFor();
  const dialogue = b.getByRole('dialog', { name: 'Résolution de conflit de synchronisation' });
  await dialogue.getByRole('heading', { name: 'Conflit de synchronisation (2 restants)' }).waitFor();
  await dialogue.getByText('Conflit paquet local (.json)').waitFor();
  egal(await dialogue.locator('tr.conflit-differe').count(), 1, 'une ligne différente surlignée');
  await ctx.capture(b, 'conflit-paquet');
  await dialogue.getByRole('button', { name: 'Prendre la version distante' }).click();
  await dialogue.getByRole('heading', { name: 'Conflit de synchronisation (1 restant)' }).waitFor();
  await b.getByText(`Conflit résolu sur ${x1.id.slice(0, 10)} (version distante appliquée).`).waitFor();
  await dialogue.getByRole('button', { name: 'Garder ma version locale' }).click();
  await dialogue.waitFor({ state: 'detached' });

  const fiches = parId(await lireTable(b, 'plans_retraite'));
  egal([fiches[x1.id].intitule_plan, fiches[x1.id].version_enregistrement], ['Version A1', 3], 'version distante prise');
  egal([fiches[x2.id].intitule_plan, fiches[x2.id].version_enregistrement], ['Version B2', 3], 'version locale gardée');
  egal(fiches[y.id].intitule_plan, 'Seulement A', 'fiche changée d’un seul côté mise à jour');
  const actions = (await lireTable(b, 'journal')).map((e) => `${e.action} ${e.cible} ${e.details}`);
  verifier(actions.includes(`CONFLIT_RESOLU_DISTANT plans_retraite:${x1.id} version=3`), 'règlement distant journalisé');
  verifier(actions.includes(`CONFLIT_RESOLU_LOCAL plans_retraite:${x2.id} version=3`), 'règlement local journalisé');

  // « Reporter » et le pas de retour oublient les conflits sans rien écrire
  await lireTable(b, 'plans_retraite', [changer({ ...fiches[y.id] }, 'Encore B')]);
  await importer(b, 'Importer paquet sync (.json)', p1.nom, p1.texte);
  await dialogue.getByRole('heading', { name: 'Conflit de synchronisation (1 restant)' }).waitFor();
  await b.evaluate(() => window.dispatchEvent(new Event('nakori-back')));
  await dialogue.waitFor({ state: 'detached' });
  egal(parId(await lireTable(b, 'plans_retraite'))[y.id].intitule_plan, 'Encore B', 'rien d’écrit en reportant');
  verifier(await b.getByRole('button', { name: 'Exporter paquet sync (.json)' }).isVisible(), 'toujours sur l’écran Équipe');
}, { delaiMs: 120000 });
