// Pages imprimées depuis la vraie fenêtre, relues page par page (pdftotext -f n -l n) et comparées
// au PDF exporté : un état de 35 relevés en paysage et une fiche dont la note fait 1 500 caractères.
// Chaque page imprimée porte la rangée d'en-tête et « Page n sur N », aucune ligne n'est coupée
// entre deux pages, les pages ont les lignes du PDF, la colonne des rubriques est aussi large que
// dans le PDF et aucun mot n'est coupé. Le PDF exporté remplace les émojis sans chevauchement.
// L'impression est faite par le programme relancé sans pilote (WebKit refuse print() à une page pilotée).
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { chevauchements, motsDuPdf } from '../e2e/pdf-outils.mjs';
import { egal, verifier } from './fenetre.mjs';
import { chargerExemples, mettreEnRoute, ouvrirModule } from './parcours.mjs';
import { test } from './test.mjs';

const ESPACE = '.nk-espace';
const MESSAGE = `${ESPACE} .nk-message span`;
const STATUTS = ['Validé', 'À vérifier', 'Incomplet', 'Litige'];
const EMOJIS = ['👨‍👩‍👧', '🇫🇷', '👍🏽', '✅'];

/** Note de 1 500 caractères : mots variés, sauts de ligne, émojis joints. */
function noteLongue() {
  const mots = (
    'attestation bulletins cotisations employeur régularisation trimestres validés capitalisation ' +
    'rendement patrimoine locatif mutuelle prévoyance succession notaire versement échéancier ' +
    'justificatif caisse régime complémentaire indépendant artisan revenus immobiliers terrain ' +
    'plantation tontine épargne solidaire assurance'
  ).split(' ');
  let note = `Famille ${EMOJIS[0]} soutenue, drapeau ${EMOJIS[1]} validé ${EMOJIS[2]} fait ${EMOJIS[3]}.\n`;
  for (let i = 0; [...note].length < 1500; i++) note += i % 17 === 16 ? '\n' : `${mots[(i * 7) % mots.length]} `;
  return [...note].slice(0, 1500).join('').trimEnd().padEnd(1500, '.');
}
const NOTE = noteLongue();
const TITRE = `${'Préparation progressive de la retraite familiale avec rente, capital et patrimoine locatif '.repeat(3)}`.slice(0, 200);

/** Ajoute 35 relevés au module 2 (ses exemples retirés) et allonge la note et le titre du plan VLR-2026-001. */
const PREPARER = `
const [note, titre, statuts] = a;
const db = await new Promise((ok, ko) => {
  const r = indexedDB.open('nakori_com_nakori_velorane');
  r.onsuccess = () => ok(r.result);
  r.onerror = () => ko(r.error);
});
const lire = (table) => new Promise((ok, ko) => {
  const r = db.transaction(table).objectStore(table).getAll();
  r.onsuccess = () => ok(r.result);
  r.onerror = () => ko(r.error);
});
const [modele] = await lire('carriere_cnss');
const plan = (await lire('plans_retraite')).find((p) => p.code_plan === 'VLR-2026-001');
const maintenant = Date.now();
const releves = Array.from({ length: 35 }, (_, k) => ({
  ...modele,
  id: 'e2e-releve-' + String(k + 1).padStart(2, '0'),
  op_uuid: crypto.randomUUID(),
  reference_releve: 'E2E-' + String(k + 1).padStart(3, '0'),
  employeur_periode: 'Employeur' + String(k + 1).padStart(2, '0') + ' Société Énergie et Services du Littoral, période 2016 à 2023',
  date_verification: '20/08/20' + String(40 + (k % 50)),
  quantite: 12 + k,
  prix_unitaire: 42000,
  montant_total: (12 + k) * 42000,
  montant_verse: 0,
  reste_a_payer: (12 + k) * 42000,
  statut: statuts[k % statuts.length],
  est_exemple: false,
  modifie_le: new Date(maintenant - k * 1000).toISOString(),
}));
await new Promise((ok, ko) => {
  const t = db.transaction(['carriere_cnss', 'plans_retraite'], 'readwrite');
  t.objectStore('carriere_cnss').clear();
  for (const r of releves) t.objectStore('carriere_cnss').put(r);
  t.objectStore('plans_retraite').put({ ...plan, observations: note, intitule_plan: titre });
  t.oncomplete = ok;
  t.onerror = () => ko(t.error);
});
db.close();
return releves.length;`;

/** Texte d'une page (pdftotext -f n -l n), blancs réduits, et ses mots. */
function page(chemin, n) {
  // ligatures (« ﬁ ») rendues en lettres
  const brut = execFileSync('pdftotext', ['-f', String(n), '-l', String(n), '-enc', 'UTF-8', chemin, '-'], { encoding: 'utf8' }).normalize('NFKC');
  return { texte: brut.replace(/\s+/g, ' '), mots: brut.split(/\s+/).filter(Boolean) };
}

function pages(chemin) {
  execFileSync('qpdf', ['--check', chemin], { stdio: 'pipe' });
  const info = execFileSync('pdfinfo', [chemin], { encoding: 'utf8' });
  const n = Number(/^Pages:\s+(\d+)/m.exec(info)?.[1] ?? 0);
  return Array.from({ length: n }, (_, i) => page(chemin, i + 1));
}

/** Relance le programme sans pilote avec la sonde : « Imprimer » vers `fichier`. */
function imprimer(ctx, cible, fichier) {
  const lire = (...chemin) => readFileSync(join(import.meta.dirname, ...chemin), 'utf8');
  const sonde = join(ctx.dossier, `sonde-${cible}.js`);
  writeFileSync(sonde, `${lire('..', 'hote', 'outils-sonde.js')}const CIBLE = '${cible}';\n${lire('sonde-impression-document.js')}`);
  const r = spawnSync(ctx.binaire, ['--impression-fichier', fichier, '--sonde', sonde], {
    env: ctx.env,
    encoding: 'utf8',
    timeout: 180000,
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const ligne = (r.stdout ?? '').split('\n').find((l) => l.startsWith('SONDE')) ?? '';
  verifier(r.status === 0, `programme relancé pour imprimer (${cible}) : code ${r.status}, signal ${r.signal} ; ${ligne} ${(r.stderr ?? '').slice(-600)}`);
  verifier(ligne.includes("Aperçu d'impression A4 envoyé vers l'imprimante."), `impression ${cible} lancée : ${ligne}`);
  verifier(existsSync(fichier), `PDF imprimé (${cible})`);
  return JSON.parse(ligne.slice('SONDE'.length).trim());
}

/** Mots de la note qui doivent sortir entiers (sans émoji, plus étroits que leur colonne). */
const motsEntiers = (texte) =>
  texte.split(/\s+/).filter((m) => m !== '' && /^[\p{L}\p{N}.,;:'’-]+$/u.test(m) && [...m].length <= 20);

/**
 * Repères de la page 1 d'une fiche, en part de la largeur de la page : début de « Rubrique » (bord
 * gauche du tableau), de « Information » (deuxième colonne) et fin du pied « … Page 1 sur N »,
 * aligné sur le bord droit du tableau.
 */
function reperesFiche(chemin) {
  const [p1] = motsDuPdf(readFileSync(chemin));
  const premier = (texte) => p1.mots.find((m) => m.texte === texte);
  const rubrique = premier('Rubrique');
  const information = premier('Information');
  const pied = p1.mots.find((m) => /^\d+$/.test(m.texte) && p1.mots.some((n) => n.texte === 'sur' && n.x1 < m.x0 && m.x0 - n.x1 < 10 && Math.abs(n.y0 - m.y0) < 1));
  verifier(rubrique && information && pied, `en-tête et pied lus sur la page 1 de ${chemin}`);
  return { gauche: rubrique.x0 / p1.largeur, information: information.x0 / p1.largeur, droite: pied.x1 / p1.largeur };
}

/** Largeur de la colonne des rubriques rapportée à la largeur du tableau. */
const partRubriques = ({ gauche, information, droite }) => (information - gauche) / (droite - gauche);

test('état de 35 relevés et fiche à longue note imprimés : mêmes pages que le PDF, en-tête et pied sur chaque page', async (ctx) => {
  const f = await ctx.ouvrir();
  await mettreEnRoute(f);
  await chargerExemples(f);
  egal(await f.async(PREPARER, NOTE, TITRE, STATUTS), 35, '35 relevés écrits');

  // État du module 2 : PDF enregistré depuis la visionneuse, pages de l'aperçu relevées.
  await ouvrirModule(f, 'Carrière, CNSS et trimestres');
  await f.attendreTexte('[data-testid="ligne-compte"]', '35 éléments', 15000);
  await f.bouton('Aperçu', { dans: '[role="toolbar"][aria-label="Outils de la liste"]' });
  const indicateur = await f.attendreTexte('[data-testid="doc-page-ind"]', /^Page 1 \/ \d+$/);
  await f.bouton('Enregistrer PDF', { dans: '[data-testid="visualiseur-a4-interne"]' });
  await f.attendreTexte('[data-testid="visualiseur-a4-interne"] [role="status"]', /^Fichier/, 30000);
  const etatPdf = join(ctx.documents, readdirSync(ctx.documents).find((n) => n.endsWith('.pdf')));
  await f.bouton('Fermer le visualiseur documentaire');

  // Fiche VLR-2026-001 exportée, puis son aperçu : la ligne d'état ne reprend pas le message de l'export.
  await ouvrirModule(f, 'Objectifs et plans retraite');
  await f.bouton('Ouvrir', { dans: `${ESPACE} tbody tr:has(input[aria-label="Sélectionner VLR-2026-001"])` });
  await f.bouton('Exporter PDF', { dans: '.nk-actions-fiche' });
  const exporte = await f.attendreTexte(MESSAGE, /^(Fichier|Erreur)/, 30000);
  const fichePdf = join(ctx.documents, readdirSync(ctx.documents).find((n) => n.startsWith('module1-portrait-')));
  await f.bouton('Aperçu', { dans: '.nk-actions-fiche' });
  await f.element('css', '[data-testid="apercu-feuille-a4"]');
  const statut = (await f.texte('[data-testid="visualiseur-a4-interne"] [role="status"]')) ?? '';
  egal(statut, '', `ligne d'état vide à l'ouverture (le module disait : ${exporte})`);
  await ctx.fermer();

  // --- État imprimé : les pages du PDF exporté et de la visionneuse, chacune complète.
  const etatImprime = join(ctx.dossier, 'etat-imprime.pdf');
  const sondeEtat = imprimer(ctx, 'liste', etatImprime);
  egal(sondeEtat.pages, indicateur, 'la visionneuse du programme relancé a les mêmes pages');
  const imprimees = pages(etatImprime);
  const exportees = pages(etatPdf);
  const total = Number(/\/ (\d+)$/.exec(indicateur)[1]);
  verifier(total >= 4, `au moins 4 pages pour 35 relevés en paysage (${total})`);
  egal(imprimees.length, total, 'pages imprimées = pages de la visionneuse');
  egal(exportees.length, total, 'pages du PDF = pages de la visionneuse');
  const codes = (p) => p.texte.match(/E2E-\d{3}/g) ?? [];
  imprimees.forEach((p, i) => {
    for (const titre of ['Réf. relevé', 'Caisse / Régime', 'Date relevé', 'Statut relevé'])
      verifier(p.texte.includes(titre), `« ${titre} » en en-tête de la page imprimée ${i + 1}`);
    verifier(p.texte.includes(`A4 Paysage · Page ${i + 1} sur ${total}`), `pied de la page imprimée ${i + 1}`);
    egal(codes(p).join(' '), codes(exportees[i]).join(' '), `mêmes relevés en page ${i + 1} que le PDF`);
    // Ligne entière sur sa page : le code et l'employeur de chaque relevé sont ensemble.
    for (const code of codes(p)) {
      const employeur = `Employeur${code.slice(-2)}`;
      verifier(p.mots.includes(employeur), `${code} et ${employeur} sur la page ${i + 1}`);
    }
  });
  const tous = imprimees.flatMap(codes);
  egal(tous.length, 35, '35 relevés imprimés');
  egal(new Set(tous).size, 35, 'chaque relevé imprimé une seule fois');
  const motsEtat = imprimees.flatMap((p) => p.mots);
  for (let k = 0; k < 35; k++) verifier(motsEtat.includes(`20/08/20${40 + (k % 50)}`), `date du relevé ${k + 1} entière`);
  for (const statut of ['Validé', 'Incomplet', 'Litige']) verifier(motsEtat.includes(statut), `« ${statut} » entier`);
  verifier(imprimees.at(-1).texte.includes('TOTAL (35)'), 'totaux en dernière page');

  // --- Fiche imprimée : même découpage que le PDF, colonne des rubriques, mots entiers.
  const ficheImprimee = join(ctx.dossier, 'fiche-imprimee.pdf');
  imprimer(ctx, 'fiche', ficheImprimee);
  const pf = pages(ficheImprimee);
  const pe = pages(fichePdf);
  egal(pf.length, pe.length, 'fiche imprimée sur autant de pages que son PDF');
  pf.forEach((p, i) => {
    verifier(p.mots.includes('Rubrique') && p.texte.includes('Information enregistrée'), `en-tête de la fiche en page ${i + 1}`);
    verifier(p.texte.includes(`A4 Portrait · Page ${i + 1} sur ${pf.length}`), `pied de la fiche en page ${i + 1}`);
  });
  const motsNote = motsEntiers(NOTE);
  const pageNote = pf.findIndex((p) => p.mots.includes(motsNote[0]));
  verifier(pageNote >= 0, 'note imprimée');
  verifier(pf[pageNote].mots.includes(motsNote.at(-1)), 'la note tient sur une seule page');
  const motsFiche = new Set(pf.flatMap((p) => p.mots));
  const coupes = [...motsEntiers(NOTE), ...motsEntiers(TITRE), 'Rubrique', 'Stratégie', 'jalons'].filter((m) => !motsFiche.has(m));
  egal(coupes.join(' '), '', 'aucun mot coupé dans la fiche imprimée');
  const reperesImprimes = reperesFiche(ficheImprimee);
  const reperesPdf = reperesFiche(fichePdf);
  const imprimee = partRubriques(reperesImprimes);
  const pdf = partRubriques(reperesPdf);
  verifier(imprimee >= pdf - 0.01, `colonne des rubriques aussi large que dans le PDF (${imprimee.toFixed(3)} contre ${pdf.toFixed(3)})`);
  // Tableau aux marges du PDF : ses bords à 1 % de la largeur de page près (il était à 83 % de la page, le PDF à 90 %).
  for (const bord of ['gauche', 'droite'])
    verifier(Math.abs(reperesImprimes[bord] - reperesPdf[bord]) < 0.01,
      `bord ${bord} du tableau imprimé où le PDF le pose (${reperesImprimes[bord].toFixed(3)} contre ${reperesPdf[bord].toFixed(3)})`);

  // --- Émojis du PDF exporté : remplacés, jamais posés sur le mot voisin.
  const motsPdf = motsDuPdf(readFileSync(fichePdf));
  const chevauches = motsPdf.flatMap((p) => chevauchements(p.mots));
  egal(JSON.stringify(chevauches), '[]', 'aucun mot du PDF n’en chevauche un autre');
  const textePdf = pe.map((p) => p.texte).join(' ');
  for (const mot of ['Famille', 'soutenue,', 'drapeau', 'validé', 'fait']) verifier(textePdf.includes(mot), `« ${mot} » entier dans le PDF`);
  verifier((textePdf.match(/\uFFFD/g) ?? []).length >= EMOJIS.length, 'chaque émoji remplacé par un signe visible');
  verifier(!EMOJIS.some((e) => textePdf.includes(e)), 'aucun émoji laissé à la police qui ne le dessine pas');
}, { delaiMs: 300000 });

/** Corps de page : base ouverte (`db`) et plans du module 1 lus (`plans`). */
const LIRE_PLANS = `
const db = await new Promise((ok, ko) => {
  const r = indexedDB.open('nakori_com_nakori_velorane');
  r.onsuccess = () => ok(r.result);
  r.onerror = () => ko(r.error);
});
const plans = await new Promise((ok, ko) => {
  const r = db.transaction('plans_retraite').objectStore('plans_retraite').getAll();
  r.onsuccess = () => ok(r.result);
  r.onerror = () => ko(r.error);
});
`;

// Notes plus hautes qu'une page : la rangée continue sur les pages suivantes (« (suite) »), rien ne
// manque, ni au PDF ni aux pages imprimées, et chaque page imprimée garde son pied.
const COURTES = Array.from({ length: 150 }, (_, i) => `- point ${i + 1} vérifié`).join('\n');
const PROSE = 'Versements réguliers constatés sur le relevé, écarts expliqués par les changements d’employeur et les périodes de chômage.\n'
  .repeat(40).slice(0, 4000);
const ECRIRE_NOTE = `
const [note] = a;
${LIRE_PLANS}const plan = plans.find((p) => p.code_plan === 'VLR-2026-001');
await new Promise((ok, ko) => {
  const t = db.transaction('plans_retraite', 'readwrite');
  t.objectStore('plans_retraite').put({ ...plan, observations: note, modifie_le: new Date().toISOString() });
  t.oncomplete = ok;
  t.onerror = () => ko(t.error);
});
db.close();
return note.length;`;

const sansBlancs = (t) => t.replace(/\s+/g, ' ').trim();

test('notes plus hautes qu’une page (150 lignes en portrait, 4 000 caractères en paysage) : toute la note imprimée, pied sur chaque page', async (ctx) => {
  const cas = [
    { note: COURTES, orientation: 'portrait', format: 'A4 Portrait', taille: '595 x 842' },
    { note: PROSE, orientation: 'landscape', format: 'A4 Paysage', taille: '842 x 595' },
  ];
  for (const [i, { note, orientation, format, taille }] of cas.entries()) {
    const f = await ctx.ouvrir();
    if (i === 0) {
      await mettreEnRoute(f);
      await chargerExemples(f);
    } else {
      // compte proposé seul : le PIN suffit
      await f.element('bouton', "Déverrouiller l'application", { delaiMs: 30000 });
      await f.saisir('Code PIN (6 chiffres) *', '123456');
      await f.bouton("Déverrouiller l'application");
      await f.attendreTexte('h1', /^Tableau de bord — /, 30000);
    }
    egal(await f.async(ECRIRE_NOTE, note), note.length, 'note écrite');
    await ouvrirModule(f, 'Objectifs et plans retraite');
    await f.bouton('Ouvrir', { dans: `${ESPACE} tbody tr:has(input[aria-label="Sélectionner VLR-2026-001"])` });
    await f.bouton(orientation === 'landscape' ? 'Paysage' : 'Portrait', { dans: '[data-testid="orientation-fiche-selecteur"]' });
    await f.bouton('Exporter PDF', { dans: '.nk-actions-fiche' });
    await f.attendreTexte(MESSAGE, /^Fichier/, 30000);
    const exporte = join(ctx.documents, readdirSync(ctx.documents).filter((n) => n.startsWith(`module1-${orientation}-`)).sort().at(-1));
    await ctx.fermer();

    const imprime = join(ctx.dossier, `note-${orientation}.pdf`);
    imprimer(ctx, 'fiche', imprime);
    const pi = pages(imprime);
    const pe = pages(exporte);
    verifier(pe.length >= 2, `la note prend plus d’une page (${pe.length})`);
    egal(pi.length, pe.length, `pages imprimées = pages du PDF (${format})`);
    const infos = execFileSync('pdfinfo', [imprime], { encoding: 'utf8' });
    verifier(infos.includes(taille), `pages imprimées en ${format} (${/Page size:.*/.exec(infos)?.[0]})`);
    pi.forEach((p, n) => {
      verifier(p.texte.includes(`${format} · Page ${n + 1} sur ${pi.length}`), `pied de la page imprimée ${n + 1} (${format})`);
      verifier(p.mots.includes('Rubrique'), `en-tête du tableau en page ${n + 1} (${format})`);
    });
    // textes aux tailles du PDF : même largeur de « Rubrique » (en gras) et de « Information » à 4 % près
    for (const mot of ['Rubrique', 'Information']) {
      const largeur = (chemin) => {
        const m = motsDuPdf(readFileSync(chemin))[0].mots.find((x) => x.texte === mot);
        return m.x1 - m.x0;
      };
      const rapport = largeur(imprime) / largeur(exporte);
      verifier(rapport > 0.96 && rapport < 1.04, `« ${mot} » imprimé à la taille du PDF (rapport ${rapport.toFixed(3)}, ${format})`);
    }
    for (const [nom, lues] of [['imprimée', pi], ['du PDF', pe]]) {
      const texte = sansBlancs(lues.map((p) => p.texte).join(' '));
      const manquantes = note.split('\n').map(sansBlancs).filter((l) => l !== '' && !texte.includes(l));
      egal(manquantes.slice(0, 3).join(' | '), '', `toute la note ${nom} (${format})`);
      verifier(texte.includes('Stratégie et jalons (suite)'), `rubrique répétée « (suite) » dans la note ${nom}`);
    }
  }
}, { delaiMs: 300000 });

/**
 * Relance le programme sans pilote ni fichier avec le corps de sonde donné : la boîte d'impression du
 * système s'ouvre, l'hôte dit dans quelle orientation il l'a réglée, puis le programme est arrêté.
 */
async function orientationBoite(ctx, corps) {
  const lire = (...chemin) => readFileSync(join(import.meta.dirname, ...chemin), 'utf8');
  const sonde = join(ctx.dossier, 'sonde-boite.js');
  writeFileSync(sonde, `${lire('..', 'hote', 'outils-sonde.js')}${corps}`);
  const enfant = spawn(ctx.binaire, ['--sonde', sonde], { env: ctx.env, stdio: ['ignore', 'pipe', 'pipe'] });
  let erreurs = '';
  enfant.stdout.on('data', (d) => (erreurs += d));
  const lue = await new Promise((ok) => {
    const minuterie = setTimeout(() => ok(null), 60000);
    enfant.stderr.on('data', (d) => {
      erreurs += d;
      const m = /Boîte d'impression : A4 (\w+)/.exec(erreurs);
      if (m) {
        clearTimeout(minuterie);
        ok(m[1]);
      }
    });
    enfant.on('exit', () => {
      clearTimeout(minuterie);
      ok(null);
    });
  });
  if (enfant.exitCode === null) {
    const fin = new Promise((ok) => enfant.on('exit', ok));
    enfant.kill('SIGTERM');
    const arret = setTimeout(() => enfant.kill('SIGKILL'), 5000);
    await fin;
    clearTimeout(arret);
  }
  verifier(lue !== null, `boîte d'impression ouverte (${erreurs.slice(-300)})`);
  return lue;
}

const OUVRIR_MODULE1 = `
if ((await seConnecter()) === null) return { etape: 'écran de connexion absent' };
const nav = await attendre(() => document.querySelector('nav[aria-label="Navigation principale"]'));
bouton('Objectifs et plans retraite', nav).click();
await attendre(() => document.querySelector('.nk-espace tbody tr'));
`;

test('boîte d’impression du système réglée sur l’orientation du document (état en paysage, fiche en portrait)', async (ctx) => {
  const f = await ctx.ouvrir();
  await mettreEnRoute(f);
  await chargerExemples(f);
  await ctx.fermer();
  const etat = await orientationBoite(ctx, `${OUVRIR_MODULE1}
bouton('Aperçu', document.querySelector('[role="toolbar"][aria-label="Outils de la liste"]')).click();
(await attendre(() => document.querySelector('[data-testid="apercu-imprimer"]'))).click();
await new Promise((ok) => setTimeout(ok, 60000));`);
  egal(etat, 'paysage', 'état de liste (paysage par défaut) : boîte en paysage');
  const fiche = await orientationBoite(ctx, `${OUVRIR_MODULE1}
const ligne = [...document.querySelectorAll('.nk-espace tbody tr')].find((tr) => tr.textContent.includes('VLR-2026-001'));
bouton('Ouvrir', ligne).click();
(await attendre(() => bouton('Imprimer', document.querySelector('.nk-actions-fiche') ?? document.body))).click();
await new Promise((ok) => setTimeout(ok, 60000));`);
  egal(fiche, 'portrait', 'fiche (portrait par défaut) : boîte en portrait');
}, { delaiMs: 240000 });

/** Ajoute n plans au module 1, copiés de VLR-2026-001. */
const AJOUTER_PLANS = `
const [n] = a;
${LIRE_PLANS}const modele = plans.find((p) => p.code_plan === 'VLR-2026-001');
await new Promise((ok, ko) => {
  const t = db.transaction('plans_retraite', 'readwrite');
  for (let k = 0; k < n; k++) {
    t.objectStore('plans_retraite').put({ ...modele, id: 'e2e-plan-' + k, op_uuid: crypto.randomUUID(),
      code_plan: 'E2E-' + String(k + 1).padStart(3, '0'), est_exemple: false, modifie_le: new Date(Date.now() - k * 1000).toISOString() });
  }
  t.oncomplete = ok;
  t.onerror = () => ko(t.error);
});
db.close();
return n;`;

/** « Imprimer » depuis la visionneuse : état affiché pendant l'attente, plus long blocage de la page. */
const SONDE_BLOCAGE = `
if ((await seConnecter()) === null) return { etape: 'écran de connexion absent' };
const nav = await attendre(() => document.querySelector('nav[aria-label="Navigation principale"]'));
bouton('Objectifs et plans retraite', nav).click();
if (!(await attendre(() => /^203 élément/.test(document.querySelector('[data-testid="ligne-compte"]')?.textContent.trim() ?? '')))) return { etape: 'liste' };
bouton('Aperçu', document.querySelector('[role="toolbar"][aria-label="Outils de la liste"]')).click();
await attendre(() => document.querySelector('[data-testid="doc-page-ind"]'));
await new Promise((ok) => setTimeout(ok, 500));
// bruit de la machine : plus long retard d'une minuterie de 20 ms pendant 1,5 s sans rien faire
let fond = 0;
for (let t = performance.now(), fin = t + 1500; t < fin; ) {
  await new Promise((ok) => setTimeout(ok, 20));
  const n = performance.now();
  fond = Math.max(fond, n - t - 20);
  t = n;
}
let dernier = performance.now();
let pire = 0;
const blocages = [];
let debut = performance.now();
let cadreMs = null;
const minuterie = setInterval(() => {
  const t = performance.now();
  if (cadreMs === null && document.querySelector('iframe')) cadreMs = Math.round(t - debut);
  if (t - dernier > 150) blocages.push([Math.round(dernier - debut), Math.round(t - dernier)]);
  pire = Math.max(pire, t - dernier);
  dernier = t;
}, 20);
const statut = () => document.querySelector('[data-testid="visualiseur-a4-interne"] [role="status"]')?.textContent ?? '';
debut = performance.now();
document.querySelector('[data-testid="apercu-imprimer"]').click();
await new Promise((ok) => setTimeout(ok, 50));
const pendant = statut();
const message = await attendre(() => (/^(Aperçu d'impression|Erreur|Impression)/.test(statut()) ? statut() : null), 120000);
const dureeMs = Math.round(performance.now() - debut);
await attendre(() => document.querySelector('iframe'), 2000);
await attendre(() => !document.querySelector('iframe'), 20000);
clearInterval(minuterie);
return { pendant, message, dureeMs, cadreMs, fondMs: Math.round(fond), plusLongBlocageMs: Math.round(pire), blocages };`;

test('état de 203 lignes imprimé : état affiché pendant la préparation, page jamais figée longtemps pendant qu’elle se prépare', async (ctx) => {
  const f = await ctx.ouvrir();
  await mettreEnRoute(f);
  await chargerExemples(f);
  egal(await f.async(AJOUTER_PLANS, 200), 200, '200 plans ajoutés');
  await ctx.fermer();
  const lire = (...chemin) => readFileSync(join(import.meta.dirname, ...chemin), 'utf8');
  const sonde = join(ctx.dossier, 'sonde-blocage.js');
  writeFileSync(sonde, `${lire('..', 'hote', 'outils-sonde.js')}${SONDE_BLOCAGE}`);
  const fichier = join(ctx.dossier, 'etat-203.pdf');
  const sortie = execFileSync(ctx.binaire, ['--impression-fichier', fichier, '--sonde', sonde], {
    env: ctx.env, encoding: 'utf8', timeout: 180000, stdio: ['ignore', 'pipe', 'ignore'],
  });
  const r = JSON.parse((sortie.split('\n').find((l) => l.startsWith('SONDE')) ?? 'SONDE {}').slice('SONDE'.length));
  console.log(`    impression de 203 lignes : ${JSON.stringify(r)}`);
  egal(r.pendant, "Ouverture de la boîte d'impression A4 Paysage…", 'état affiché pendant la préparation');
  verifier(String(r.message).startsWith("Aperçu d'impression A4 envoyé vers l'imprimante."), `impression partie (${r.message})`);
  // jusqu'à la page imprimable posée dans son cadre : PDF rendu hors du fil, page bâtie d'un coup bref
  // (la mise en page du cadre et l'impression elle-même sont l'affaire du moteur, dans le même processus)
  verifier(r.cadreMs !== null, 'cadre d’impression posé');
  const avant = Math.max(0, ...r.blocages.filter(([debut, duree]) => debut + duree <= r.cadreMs).map(([, duree]) => duree));
  // machine chargée par d'autres travaux : le seuil suit le bruit relevé juste avant
  const seuil = Math.max(600, 2 * r.fondMs);
  verifier(avant < seuil, `page jamais figée plus de ${seuil} ms pendant la préparation (${avant} ms ; cadre à ${r.cadreMs} ms ; blocages ${JSON.stringify(r.blocages)})`);
  const infos = execFileSync('pdfinfo', [fichier], { encoding: 'utf8' });
  verifier(Number(/^Pages:\s+(\d+)/m.exec(infos)?.[1]) >= 20, 'les 203 lignes imprimées sur plus de 20 pages');
}, { delaiMs: 300000 });
