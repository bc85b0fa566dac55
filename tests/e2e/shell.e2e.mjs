// Parcours du shell dans un navigateur ordinaire (aperçu navigateur, sans pont vers l'hôte).
import { attendre, egal, test, verifier } from './outils.mjs';
import { ajouterCompte, attendreTitre, mettreEnRoute, nombreDuModule, PIN_PROPRIETAIRE, seConnecter, verrouiller } from './parcours.mjs';

const MODULES = ['module1', 'module2', 'module3', 'module4', 'module5'];

test('premier démarrage, session gardée au rechargement, verrou et déverrouillage par PIN', async ({ nouvellePage, capture }) => {
  const page = await nouvellePage();
  await page.getByText('Chargement de NAKORI Velorane...').or(page.getByText("Initialisation de l'appareil maître")).first().waitFor();
  // lettres et signes tapés dans le PIN : seuls les chiffres restent
  await page.getByLabel('Code PIN personnel (6 chiffres) *').pressSequentially('12a3-45 6 7');
  egal(await page.getByLabel('Code PIN personnel (6 chiffres) *').inputValue(), '123456', 'PIN filtré');
  await page.getByRole('button', { name: 'Créer le compte et démarrer' }).click();
  await attendreTitre(page, 'Tableau de bord — Mon Entreprise');
  await page.getByText('République du Congo · FCFA ·').waitFor(); // 'ligne des faits'
  await capture(page, 'large-tableau-de-bord');

  await page.reload();
  await attendreTitre(page, 'Tableau de bord — Mon Entreprise');

  await verrouiller(page);
  await page.getByText('Session verrouillée manuellement.').waitFor();
  // après un verrou à la main, le rechargement redemande le PIN
  await page.reload();
  await page.getByText('Saisissez votre code PIN à 6 chiffres pour accéder à vos données locales.').waitFor();
  egal(await page.getByLabel('Compte *').inputValue(), 'proprietaire', 'compte pré-rempli');
  await capture(page, 'large-connexion');

  await page.getByLabel('Code PIN (6 chiffres) *').fill('65432');
  await page.getByText('5 / 6 chiffres saisis').waitFor();
  await page.getByLabel('Code PIN (6 chiffres) *').fill('654321');
  await page.getByText('PIN complet — prêt à déverrouiller').waitFor();
  await page.getByRole('button', { name: "Déverrouiller l'application" }).click();
  await page.getByText('Code PIN incorrect. Veuillez réessayer.').waitFor({ timeout: 30000 });
  egal(await page.getByLabel('Code PIN (6 chiffres) *').inputValue(), '', 'PIN vidé après un échec');
  egal(await page.locator('.point-pin.rempli').count(), 0, 'points vides');

  await seConnecter(page, 'PROPRIETAIRE', PIN_PROPRIETAIRE);
  await attendreTitre(page, 'Tableau de bord — Mon Entreprise');
});

test('exemples : trois par module, puis effacés depuis les paramètres', async ({ nouvellePage }) => {
  const page = await nouvellePage();
  await mettreEnRoute(page);
  egal(await page.getByTestId('total-enregistrements').textContent(), '0', 'total initial');
  await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).click();
  await attendre(async () => (await page.getByTestId('total-enregistrements').textContent()) === '15', 'total 15');
  for (const m of MODULES) egal(await nombreDuModule(page, m), '3', `exemples de ${m}`);
  egal(await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).count(), 0, 'bouton caché dès qu’il y a des fiches');

  await page.getByRole('button', { name: 'Paramètres' }).click();
  await page.getByRole('button', { name: 'Effacer les exemples' }).click();
  await page.getByText('15 exemples supprimés (vos fiches réelles sont préservées).').waitFor();
  await page.getByRole('button', { name: 'Générer des exemples' }).click();
  await page.getByText('15 exemples créés.').waitFor();
  await page.getByRole('button', { name: 'Fermer' }).click();
  egal(await page.getByText('15 exemples créés.').count(), 0, 'message fermé');
  await page.locator('#contenu').getByRole('button', { name: 'Tableau de bord' }).click();
  await attendre(async () => (await page.getByTestId('total-enregistrements').textContent()) === '15', 'recompte à l’arrivée');
});

test('un lecteur ne voit ni paramètres, ni équipe, ni audit, ni exemples', async ({ nouvellePage }) => {
  const page = await nouvellePage();
  await mettreEnRoute(page);
  await ajouterCompte(page, { identifiant: 'lecteur1', role: 'lecteur', pin: '246810', nomComplet: 'Léa Lecture' });
  await verrouiller(page);
  await page.reload();
  await page.getByLabel('Compte *').selectOption({ label: 'Léa Lecture (lecteur1)' });
  await seConnecter(page, 'lecteur1', '246810');
  await attendreTitre(page, 'Tableau de bord — Mon Entreprise');
  await page.getByText('Léa Lecture').waitFor(); // 'nom du compte connecté'
  await page.getByText('(Lecteur)').waitFor(); // 'rôle affiché'
  const interdits = /Paramètres|Équipe|Journal|Audit/;
  egal(await page.getByRole('button', { name: 'Paramètres' }).count(), 0, 'bouton Paramètres');
  egal(await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: interdits }).count(), 0, 'barre latérale');
  egal(await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).count(), 0, 'exemples');

  await page.setViewportSize({ width: 800, height: 900 });
  await page.getByRole('button', { name: 'Menu principal' }).click();
  const menu = page.getByRole('navigation', { name: 'Menu principal' });
  await menu.waitFor();
  verifier((await menu.getByRole('button', { name: 'Verrouiller la session' }).count()) === 1, 'menu ouvert');
  egal(await menu.getByRole('button', { name: interdits }).count(), 0, 'menu principal');

  await page.setViewportSize({ width: 390, height: 844 });
  await page.getByRole('button', { name: 'Plus' }).click();
  const plus = page.getByRole('navigation', { name: 'Menu Plus' });
  await plus.waitFor();
  egal(await plus.getByRole('button', { name: interdits }).count(), 0, 'menu Plus');
});

test('dispositions : téléphone, tablette, large ; thème sombre mémorisé', async ({ nouvellePage, capture }) => {
  const page = await nouvellePage({ largeur: 390, hauteur: 844, tactile: true });
  await mettreEnRoute(page);
  const barreInferieure = page.getByRole('navigation', { name: 'Navigation mobile' });
  const barreLaterale = page.getByRole('navigation', { name: 'Navigation principale' });
  await barreInferieure.waitFor(); // 'barre inférieure visible sur téléphone'
  egal(await barreLaterale.count(), 0, 'barre latérale absente sur téléphone');
  verifier(await page.evaluate(() => document.documentElement.classList.contains('nakori-apk-phone')), 'classe téléphone');
  egal(await page.getByRole('button', { name: 'Changer de thème' }).count(), 0, 'thème caché sur téléphone');
  await page.locator('.puces-faits').waitFor(); // 'puces des faits'
  await capture(page, 'telephone-tableau-de-bord');
  // le champ texte focalisé fait croire à un clavier : la barre se cache
  await page.getByRole('button', { name: 'Plus' }).click();
  await page.getByRole('navigation', { name: 'Menu Plus' }).getByRole('button', { name: 'Paramètres' }).click();
  await page.getByLabel('Entreprise *').focus();
  await attendre(() => page.evaluate(() => document.documentElement.classList.contains('nakori-kb-open')), 'classe clavier');
  egal(await page.getByText('Hauteur (40 dp)').count(), 1, 'unités du téléphone');
  await capture(page, 'telephone-parametres');

  const tablette = await nouvellePage({ largeur: 800, hauteur: 1000 });
  await mettreEnRoute(tablette);
  await tablette.getByRole('navigation', { name: 'Navigation principale' }).waitFor(); // 'barre latérale en tablette'
  egal(await tablette.getByRole('navigation', { name: 'Navigation mobile' }).count(), 0, 'pas de barre inférieure en tablette');
  await tablette.getByRole('button', { name: 'Menu principal' }).waitFor(); // 'bouton Modules en tablette'
  await capture(tablette, 'tablette-tableau-de-bord');

  const large = await nouvellePage({ largeur: 1280, hauteur: 800 });
  await mettreEnRoute(large);
  egal(await large.getByRole('button', { name: 'Menu principal' }).count(), 0, 'pas de bouton Modules en large');
  await large.getByRole('button', { name: 'Masquer menu' }).click();
  egal(await large.getByRole('navigation', { name: 'Navigation principale' }).count(), 0, 'barre latérale repliée');
  await large.getByRole('button', { name: 'Afficher menu' }).click();
  await large.getByRole('button', { name: 'Changer de thème' }).click();
  await attendre(async () => (await large.evaluate(() => document.documentElement.dataset.theme)) === 'sombre', 'thème sombre appliqué');
  await large.reload();
  await attendreTitre(large, 'Tableau de bord — Mon Entreprise');
  egal(await large.evaluate(() => document.documentElement.dataset.theme), 'sombre', 'thème gardé');
  await capture(large, 'large-sombre-tableau-de-bord');
});

test('paramètres : identité, pays, visuel, orientation ; navigation et retour', async ({ nouvellePage, capture }) => {
  const page = await nouvellePage();
  await mettreEnRoute(page);
  await page.getByRole('button', { name: 'Paramètres' }).click();
  await page.getByRole('heading', { name: 'Paramètres' }).waitFor();
  await page.getByLabel('Mentions en-tête A4').fill('Texte saisi à la main');
  await page.getByLabel('Pays & devise').selectOption('SN');
  egal(await page.getByLabel('Mentions en-tête A4').inputValue(), 'Sénégal\nDevise : FCFA (XOF)', 'mentions réécrites');
  await page.getByLabel('Entreprise *').fill('Cabinet Okemba');
  await page.getByRole('button', { name: "Enregistrer l'identité" }).click();
  await page.getByText('Identité et préférences documentaires enregistrées.').waitFor();

  // PNG de 1 × 1 pixel
  const png = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=', 'base64');
  await page.locator('#param-fichier-logo').setInputFiles({ name: 'logo.png', mimeType: 'image/png', buffer: png });
  await page.getByText('Visuel importé et activé pour vos documents A4.').waitFor();
  await page.getByRole('img', { name: 'Logo importé' }).waitFor(); // 'vignette du logo'
  verifier(await page.getByLabel('Afficher mon logo sur les PDF').isChecked(), 'logo activé');
  await page.locator('#param-fichier-signature').setInputFiles({ name: 'faux.png', mimeType: 'image/png', buffer: Buffer.from('<svg/>') });
  await page.getByText('Impossible de charger ce fichier image.').waitFor();

  await page.getByTestId('param-orientation-fiche-landscape').click();
  await page.getByText('Orientation des fiches individuelles enregistrée : Paysage.').waitFor();
  egal(await page.getByTestId('param-orientation-fiche-landscape').getAttribute('aria-checked'), 'true', 'Paysage choisi');
  await page.getByRole('button', { name: 'Rétablir les recommandations (Portrait / Paysage)' }).click();
  egal(await page.getByTestId('param-orientation-fiche-portrait').getAttribute('aria-checked'), 'true', 'Portrait rétabli');
  await page.getByLabel('Hauteur (44 px)').fill('50');
  await page.getByText('Hauteur (50 px)').waitFor();
  egal(await page.evaluate(() => document.documentElement.style.getPropertyValue('--nakori-field-height')), '50px', 'hauteur appliquée');
  await capture(page, 'large-parametres');

  // retour depuis les paramètres : le tableau de bord, renommé
  await page.getByRole('button', { name: 'Retour', exact: true }).click();
  await attendreTitre(page, 'Tableau de bord — Cabinet Okemba');
  await page.getByText('Sénégal · FCFA ·').waitFor(); // 'pays et devise'

  // historique : module 1 → module 2 → retour → module 1 → retour → accueil
  const laterale = page.getByRole('navigation', { name: 'Navigation principale' });
  await page.locator('[data-module="module1"]').click();
  await laterale.getByRole('button', { name: 'Carrière, CNSS et trimestres' }).click();
  await attendreTitre(page, 'Carrière, CNSS et trimestres');
  await page.evaluate(() => window.dispatchEvent(new Event('nakori-back')));
  await attendreTitre(page, 'Objectifs et plans retraite');
  verifier((await laterale.getByRole('button', { name: 'Objectifs et plans retraite' }).getAttribute('aria-current')) === 'page', 'entrée active');
  await page.evaluate(() => window.dispatchEvent(new Event('nakori-back')));
  await attendreTitre(page, 'Tableau de bord — Cabinet Okemba');
  await page.evaluate(() => window.dispatchEvent(new Event('nakori-back')));
  await attendreTitre(page, 'Tableau de bord — Cabinet Okemba');

  await page.reload();
  await attendreTitre(page, 'Tableau de bord — Cabinet Okemba');
});

test('garde des saisies non enregistrées ; barre inférieure cachée sur le formulaire', async ({ nouvellePage }) => {
  const page = await nouvellePage({ largeur: 390, hauteur: 844, tactile: true });
  await mettreEnRoute(page);
  const barreInferieure = page.getByRole('navigation', { name: 'Navigation mobile' });
  await barreInferieure.getByRole('button', { name: 'Objectifs' }).click();
  await page.getByRole('button', { name: 'Ajouter Objectif retraite' }).click();
  await attendre(async () => (await barreInferieure.count()) === 0, 'barre inférieure cachée sur le formulaire');
  const champ = page.locator('#contenu').getByRole('textbox').first();
  await champ.fill('Plan de test');

  await page.getByRole('button', { name: 'Menu principal' }).click();
  await page.getByRole('navigation', { name: 'Menu principal' }).getByRole('button', { name: 'Tableau de bord' }).click();
  const dialogue = page.getByRole('dialog', { name: 'Quitter le formulaire en cours' });
  await dialogue.waitFor();
  egal(await page.getByRole('navigation', { name: 'Menu principal' }).count(), 0, 'menus fermés');
  await dialogue.getByRole('button', { name: 'Continuer la saisie' }).click();
  egal(await dialogue.count(), 0, 'dialogue fermé');
  egal(await champ.inputValue(), 'Plan de test', 'saisie gardée');

  await page.getByRole('button', { name: 'Menu principal' }).click();
  await page.getByRole('navigation', { name: 'Menu principal' }).getByRole('button', { name: 'Tableau de bord' }).click();
  await dialogue.getByRole('button', { name: 'Quitter sans enregistrer' }).click();
  await attendreTitre(page, 'Tableau de bord — Mon Entreprise');
  await barreInferieure.waitFor(); // 'barre inférieure de retour'
});

test('assistant : le brouillon de l’étape 2 revient au rechargement, sans le PIN', async ({ nouvellePage }) => {
  const page = await nouvellePage();
  await page.getByLabel('Identifiant du Propriétaire *').fill(' Admin ');
  await page.getByLabel('Code PIN personnel (6 chiffres) *').fill('02468');
  await page.getByRole('button', { name: 'Créer le compte et démarrer' }).click();
  await page.getByText('Le code PIN doit comporter exactement 6 chiffres.').waitFor();
  await page.getByLabel('Code PIN personnel (6 chiffres) *').fill('024680');
  await page.getByRole('button', { name: 'Configurer ma structure' }).click();
  await page.getByLabel('Nom de votre structure').fill('Famille Mabiala');
  await page.getByLabel('Nom complet du signataire').fill('Awa Mabiala');
  await page.reload();
  egal(await page.getByLabel('Nom de votre structure').inputValue(), 'Famille Mabiala', 'structure restaurée');
  egal(await page.getByLabel('Fonction du signataire').inputValue(), 'Le Directeur', 'fonction initiale');
  await page.getByRole('button', { name: 'Précédent' }).click();
  egal(await page.getByLabel('Code PIN personnel (6 chiffres) *').inputValue(), '', 'PIN jamais gardé');
  egal(await page.getByLabel('Identifiant du Propriétaire *').inputValue(), ' Admin ', 'identifiant restauré');
  await page.getByLabel('Code PIN personnel (6 chiffres) *').fill('024680');
  await page.getByRole('button', { name: 'Créer le compte et démarrer' }).click();
  await attendreTitre(page, 'Tableau de bord — Famille Mabiala');
  await page.getByText('Awa Mabiala').waitFor(); // 'nom complet du propriétaire'
  egal(await page.evaluate(() => localStorage.getItem('nakori-assistant-draft-v1')), null, 'brouillon effacé');
  await verrouiller(page);
  await seConnecter(page, 'admin', '024680');
  await attendreTitre(page, 'Tableau de bord — Famille Mabiala');
});
