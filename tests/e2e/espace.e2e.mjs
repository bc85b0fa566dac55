// Espace de travail des modules dans le navigateur : formulaire, brouillon, suppression,
// filtre, CSV, droits du lecteur, liste compacte du téléphone.
import { readFileSync } from 'node:fs';
import { attendre, egal, test, verifier } from './outils.mjs';
import { ajouterCompte, chargerExemples, mettreEnRoute, ouvrirModule, seConnecter, verrouiller } from './parcours.mjs';

const contenu = (page) => page.locator('.nk-espace');
const ligneCompte = (page) => page.getByTestId('ligne-compte');


const lignes = (page) => contenu(page).locator('table.nk-tableau tbody tr');

test('code plan d’un relevé : plans proposés à l’ouverture du formulaire, plan créé rapidement ajouté', async ({ nouvellePage }) => {
  const page = await nouvellePage();
  await mettreEnRoute(page);
  await chargerExemples(page);
  await page.locator('button[data-module="module2"]').click();
  const proposes = () => page.locator('.nk-reference datalist option').evaluateAll((o) => o.map((x) => x.value));
  await contenu(page).getByRole('button', { name: /^Ajouter / }).click();
  await page.getByRole('heading', { name: /^Enregistrer — / }).waitFor();
  await attendre(async () => (await proposes()).includes('VLR-2026-001'), 'plans des exemples proposés');
  await page.getByRole('button', { name: /^Créer rapidement : / }).first().click();
  const dialogue = page.getByRole('dialog', { name: /^Création rapide/ });
  const code = await dialogue.getByLabel('Code plan *').inputValue();
  await dialogue.getByLabel('Intitulé du plan *').fill('Plan créé depuis un relevé');
  await dialogue.getByLabel('Rente visée (FCFA) *').fill('100000');
  await dialogue.getByLabel('Capital cible (FCFA) *').fill('1000000');
  await dialogue.getByLabel('Déjà constitué (FCFA) *').fill('0');
  await dialogue.getByRole('button', { name: /^Créer/ }).click();
  await dialogue.waitFor({ state: 'detached' });
  egal(await page.getByLabel('Code plan *').inputValue(), code, 'plan créé choisi');
  await attendre(async () => (await proposes()).includes(code), 'plan créé proposé');
});

test('plan créé au formulaire (écart calculé), modifié en version 2 ; brouillon repris', async ({ nouvellePage }) => {
  const page = await nouvellePage();
  await mettreEnRoute(page);
  await ouvrirModule(page, 'Objectifs et plans retraite');
  await contenu(page).getByRole('button', { name: 'Créer le premier élément' }).click();
  await page.getByRole('heading', { name: 'Enregistrer — Objectif retraite' }).waitFor();

  // défauts : code proposé, date du jour, premières options
  verifier(/^PLA-\d{4}-\d{4}$/.test(await page.getByLabel('Code plan *').inputValue()), 'code proposé');
  egal(await page.getByLabel('Statut plan *').inputValue(), 'En cours', 'statut par défaut');

  // enregistrer à vide : message sous le champ, rien d'écrit
  await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
  await page.getByText('Le champ « Intitulé du plan » est obligatoire.').waitFor();

  await page.getByLabel('Intitulé du plan *').fill('Retraite à Pointe-Noire');
  await page.getByLabel('Rente visée (FCFA) *').fill('400000');
  await page.getByLabel('Capital cible (FCFA) *').fill('85000000');
  await page.getByLabel('Déjà constitué (FCFA) *').fill('21500000');
  egal(await page.getByLabel('Écart à combler (FCFA)').textContent(), '63 500 000 FCFA', 'écart calculé à la frappe');
  egal(await page.getByLabel('Capital cible (FCFA) *').inputValue(), '85 000 000', 'chiffres groupés hors focus');

  // date : masque, contrôle progressif, puis calendrier
  const date = page.getByRole('textbox', { name: 'Date cible *' });
  await date.fill('');
  await date.pressSequentially('32');
  await page.getByText('Le jour doit être compris entre 01 et 31.').waitFor();
  await date.fill('');
  await date.pressSequentially('31122046');
  egal(await date.inputValue(), '31/12/2046', 'date masquée');
  await page.getByRole('button', { name: 'Ouvrir le calendrier pour Date cible *' }).click();
  const calendrier = page.getByRole('dialog', { name: 'Calendrier Date cible *' });
  egal(await calendrier.getByLabel('Année').inputValue(), '2046', 'calendrier sur l’année de la valeur');
  await calendrier.getByRole('button', { name: '-10a' }).click();
  egal(await calendrier.getByLabel('Année').inputValue(), '2036', '-10a');
  await calendrier.getByRole('button', { name: '15 Décembre 2036' }).click();
  egal(await calendrier.count(), 0, 'calendrier fermé après le choix');
  egal(await date.inputValue(), '15/12/2036', 'jour choisi');

  await page.getByRole('button', { name: 'Enregistrer', exact: true }).click();
  await page.getByText('Enregistrement créé avec succès.').waitFor();
  // le message précède la relecture de la liste
  await attendre(async () => (await ligneCompte(page).textContent()).trim() === '1 élément', 'ligne de compte « 1 élément »');
  verifier((await lignes(page).first().textContent()).includes('63 500 000 FCFA'), 'écart listé');

  // modification : version 2
  await lignes(page).first().getByRole('button', { name: 'Modifier' }).click();
  await page.getByRole('heading', { name: 'Modifier — Objectif retraite' }).waitFor();
  await page.getByLabel('Déjà constitué (FCFA) *').fill('30000000');
  egal(await page.getByLabel('Écart à combler (FCFA)').textContent(), '55 000 000 FCFA', 'écart recalculé');
  await page.getByRole('button', { name: 'Mettre à jour' }).click();
  await page.getByText('Modifications enregistrées.').waitFor();
  await lignes(page).first().getByRole('button', { name: 'Ouvrir' }).click();
  await page.getByText('Version 2').waitFor();
  await page.getByRole('button', { name: 'Fermer', exact: true }).click();

  // brouillon : un formulaire à moitié rempli, abandonné, revient au prochain « + »
  await contenu(page).getByRole('button', { name: 'Ajouter Objectif retraite' }).click();
  await page.getByLabel('Intitulé du plan *').fill('Plan à finir');
  await page.getByLabel('Capital cible (FCFA) *').fill('1 200 000');
  await contenu(page).getByRole('button', { name: 'Retour', exact: true }).click();
  const dialogue = page.getByRole('dialog', { name: 'Modifications non enregistrées' });
  await dialogue.getByRole('button', { name: 'Abandonner' }).click();
  egal((await ligneCompte(page).textContent()).trim(), '1 élément', 'rien d’enregistré');
  await contenu(page).getByRole('button', { name: 'Ajouter Objectif retraite' }).click();
  egal(await page.getByLabel('Intitulé du plan *').inputValue(), 'Plan à finir', 'brouillon repris');
  egal(await page.getByLabel('Capital cible (FCFA) *').inputValue(), '1 200 000', 'montant du brouillon');
});

test('suppression de deux fiches sélectionnées ; filtre « Validé » du module 2', async ({ nouvellePage }) => {
  const page = await nouvellePage();
  await mettreEnRoute(page);
  await chargerExemples(page);
  await ouvrirModule(page, 'Objectifs et plans retraite');
  egal((await ligneCompte(page).textContent()).trim(), '3 éléments (exemples)', 'exemples listés');
  await page.getByRole('checkbox', { name: 'Sélectionner VLR-2026-001' }).check();
  await page.getByRole('checkbox', { name: 'Sélectionner VLR-2026-003' }).check();
  await contenu(page).getByRole('button', { name: 'Supprimer (2)' }).click();
  const dialogue = page.getByRole('alertdialog', { name: 'Confirmer la suppression' });
  await dialogue.getByText('Voulez-vous supprimer définitivement 2 élément(s) sélectionné(s) ?', { exact: false }).waitFor();
  await dialogue.getByRole('button', { name: 'Confirmer la suppression' }).click();
  await page.getByText('2 élément(s) supprimé(s) définitivement.').waitFor();
  egal(await lignes(page).count(), 1, 'une fiche restante');
  verifier((await lignes(page).first().textContent()).includes('VLR-2026-002'), 'la bonne fiche reste');
  egal(await contenu(page).getByRole('button', { name: /^Supprimer \(/ }).count(), 0, 'sélection vidée');

  await ouvrirModule(page, 'Carrière, CNSS et trimestres');
  await page.getByLabel('Filtrer par statut').selectOption('Validé');
  await attendre(async () => (await lignes(page).count()) === 2, 'deux relevés validés');
  for (const t of await lignes(page).allTextContents()) verifier(t.includes('Validé'), `relevé validé : ${t}`);
  const indicateurs = await contenu(page).locator('.nk-carte-indicateur').allTextContents();
  verifier(indicateurs.includes('Total total cotisé4 188 000 FCFA'), `indicateurs sur les validés : ${indicateurs}`);
  verifier(indicateurs.includes('Carrière CNSS (Validé)2'), 'compte des validés');
});

test('export CSV puis import du même fichier', async ({ nouvellePage }) => {
  const page = await nouvellePage();
  await mettreEnRoute(page);
  await chargerExemples(page);
  await ouvrirModule(page, 'Carrière, CNSS et trimestres');
  const [telechargement] = await Promise.all([
    page.waitForEvent('download'),
    contenu(page).getByRole('button', { name: 'CSV', exact: true }).click(),
  ]);
  verifier(/^module2-\d{2}-\d{2}-\d{4}\.csv$/.test(telechargement.suggestedFilename()), 'nom du fichier');
  const chemin = await telechargement.path();
  const texte = readFileSync(chemin, 'utf8');
  verifier(texte.startsWith('\uFEFFRéf. relevé;Code plan;Caisse / Régime;'), 'en-tête des libellés');
  verifier(texte.includes('"4 mois de 2025 non encore crédités sur l\'extrait ; bulletins'), 'cellule « ; » entre guillemets');
  await page.getByText('3 ligne(s) CSV exportée(s).', { exact: false }).waitFor();

  await contenu(page).getByTestId('import-csv').setInputFiles(chemin);
  await page.getByText('3 ligne(s) importée(s) depuis le fichier CSV.').waitFor();
  egal((await ligneCompte(page).textContent()).trim(), '6 éléments', 'fiches dupliquées');
  await contenu(page).getByRole('searchbox').fill('CNS-VLR-102');
  await attendre(async () => (await lignes(page).count()) === 2, 'la fiche et sa copie');
  for (const t of await lignes(page).allTextContents()) verifier(t.includes('1 972 000 FCFA'), 'total recalculé');
});

test('un lecteur ne voit ni « + » ni suppression ; liste compacte du téléphone avec totaux', async ({ nouvellePage }) => {
  const page = await nouvellePage({ largeur: 390, hauteur: 844, tactile: true });
  await mettreEnRoute(page);
  await chargerExemples(page);
  const barre = page.getByRole('navigation', { name: 'Navigation mobile' });
  await barre.getByRole('button', { name: 'Objectifs' }).click();
  await page.getByRole('heading', { level: 1, name: 'Objectifs et plans retraite' }).waitFor();
  const entetes = await contenu(page).locator('table.nk-tableau-telephone thead th').allTextContents();
  egal(entetes.slice(1, 4), ['Code plan', 'Intitulé', 'Capital cible'], 'colonnes courtes');
  const totaux = await contenu(page).locator('.nk-ligne-totaux').textContent();
  verifier(totaux.includes('Total (3)') && totaux.includes('153 000 000 FCFA'), `ligne de totaux : ${totaux}`);
  await contenu(page).getByRole('button', { name: 'Actions pour VLR-2026-002' }).click();
  const feuille = page.getByRole('dialog', { name: 'Actions — VLR-2026-002' });
  await feuille.getByRole('button', { name: 'Ouvrir la fiche détaillée' }).click();
  await page.getByRole('heading', { name: 'Fiche Objectif retraite — VLR-2026-002' }).waitFor();
  await page.evaluate(() => window.dispatchEvent(new Event('nakori-back')));
  await contenu(page).locator('.nk-ligne-totaux').waitFor();

  // module 4 : pas de colonne montant, pas de totaux
  await page.getByRole('button', { name: 'Plus' }).click();
  await page.getByRole('navigation', { name: 'Menu Plus' }).getByRole('button', { name: /Patrimoine/ }).click();
  await page.getByRole('heading', { level: 1, name: 'Patrimoine, terrains et actifs' }).waitFor();
  egal(await contenu(page).locator('.nk-ligne-totaux').count(), 0, 'pas de totaux au module 4');

  await ajouterCompte(page, { identifiant: 'lecteur1', role: 'lecteur', pin: '654321' });
  await verrouiller(page);
  await seConnecter(page, 'lecteur1', '654321');
  await barre.getByRole('button', { name: 'Objectifs' }).click();
  await page.getByRole('heading', { level: 1, name: 'Objectifs et plans retraite' }).waitFor();
  await attendre(
    async () => (await ligneCompte(page).textContent()).trim() === '3 éléments (exemples) · Lecture seule',
    'lecture seule',
  );
  egal(await contenu(page).getByRole('button', { name: 'Ajouter Objectif retraite' }).count(), 0, 'pas de « + »');
  await contenu(page).getByRole('button', { name: 'Actions pour VLR-2026-001' }).click();
  const feuilleLecteur = page.getByRole('dialog', { name: 'Actions — VLR-2026-001' });
  egal(await feuilleLecteur.getByRole('button', { name: 'Supprimer' }).count(), 0, 'pas de suppression');
  egal(await feuilleLecteur.getByRole('button', { name: "Modifier l'enregistrement" }).count(), 0, 'pas de modification');
});

test('1 200 fiches : seules les lignes proches de l’écran existent ; la dernière et la première restent atteignables', async ({ nouvellePage }) => {
  const page = await nouvellePage({ largeur: 1280, hauteur: 800 });
  await mettreEnRoute(page);
  await ouvrirModule(page, 'Objectifs et plans retraite');
  const cles = ['code_plan', 'intitule_plan', 'montant_attendu', 'montant_verse', 'notes'];
  const csv = [cles.join(';')];
  for (let i = 0; i < 1200; i++) {
    const intitule = i % 3 === 0 ? `Plan ${i} avec un intitulé assez long pour tenir sur plusieurs lignes dans sa colonne` : `Plan ${i}`;
    csv.push([`PLA-T-${String(i).padStart(4, '0')}`, intitule, String(1000 * (i + 1)), '0', ''].join(';'));
  }
  await contenu(page).getByTestId('import-csv').setInputFiles({ name: 'plans.csv', mimeType: 'text/csv', buffer: Buffer.from(csv.join('\r\n'), 'utf8') });
  await page.getByText('1200 ligne(s) importée(s) depuis le fichier CSV.').waitFor({ timeout: 120000 });
  egal((await ligneCompte(page).textContent()).trim(), '1200 éléments', 'toutes importées');
  const rendues = () => contenu(page).locator('table.nk-tableau tbody tr[data-ligne]').count();
  verifier((await rendues()) <= 60, 'peu de lignes rendues en haut');
  egal(await contenu(page).locator('table.nk-tableau').getAttribute('aria-rowcount'), '1201', 'nombre de lignes annoncé');

  // tri par code : la dernière fiche est PLA-T-1199
  await contenu(page).getByRole('columnheader', { name: /^Code plan/ }).click();
  const plusHaute = [];
  for (let k = 0; k < 30; k++) {
    await page.mouse.wheel(0, 800);
    await page.waitForTimeout(30);
    plusHaute.push(await rendues());
  }
  verifier(Math.max(...plusHaute) <= 80, `lignes rendues bornées en défilant : ${Math.max(...plusHaute)}`);
  await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
  const derniere = contenu(page).locator('tbody tr', { hasText: 'PLA-T-1199' });
  await derniere.waitFor();
  const b = await derniere.boundingBox();
  verifier(b && b.y >= 0 && b.y + b.height <= 800 + 1, 'dernière fiche visible en bas de page');
  await page.evaluate(() => window.scrollTo(0, 0));
  await contenu(page).locator('tbody tr', { hasText: 'PLA-T-0000' }).waitFor();
  // fiche ouverte au milieu de la liste puis retour : même ligne au même endroit
  await page.evaluate(() => window.scrollTo(0, 30000));
  await page.waitForTimeout(200);
  // une ligne entière à l'écran (le clic ne fait pas défiler)
  const code = await page.evaluate(() => {
    const tr = [...document.querySelectorAll('.nk-espace tbody tr[data-ligne]')].find((l) => {
      const r = l.getBoundingClientRect();
      return r.top >= 150 && r.bottom <= 650;
    });
    return tr?.cells[1]?.textContent?.trim() ?? '';
  });
  verifier(/^PLA-T-\d{4}$/.test(code), `ligne visée : ${code}`);
  const visee = contenu(page).locator('tbody tr', { hasText: code });
  const yAvant = (await visee.boundingBox()).y;
  await visee.getByRole('button', { name: 'Ouvrir' }).click();
  await contenu(page).getByRole('button', { name: 'Retour', exact: true }).click();
  const revenue = contenu(page).locator('tbody tr', { hasText: code });
  await revenue.waitFor();
  const yApres = (await revenue.boundingBox()).y;
  verifier(Math.abs(yApres - yAvant) <= 2, `${code} retrouvée à sa place (${yAvant} → ${yApres})`);

  // téléphone : la liste compacte est fenêtrée de même
  await page.setViewportSize({ width: 390, height: 844 });
  const compactes = () => page.locator('table.nk-tableau-telephone tbody tr[data-ligne]').count();
  await attendre(async () => (await compactes()) > 0, 'liste compacte affichée');
  for (let k = 0; k < 20; k++) {
    await page.mouse.wheel(0, 844);
    await page.waitForTimeout(30);
    verifier((await compactes()) <= 80, `lignes compactes bornées : ${await compactes()}`);
  }

  // recherche d'une fiche lointaine : seule ligne
  await page.setViewportSize({ width: 1280, height: 800 });
  await contenu(page).getByRole('searchbox').fill('PLA-T-0857');
  await attendre(async () => (await lignes(page).count()) === 1, 'une seule ligne trouvée');
});
