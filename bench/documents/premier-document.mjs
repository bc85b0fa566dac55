// Premier document dans Chromium sans hôte : chargement du générateur et des polices puis fiche
// d'une fiche, reçue en téléchargement sous son nom, contrôlée par qpdf et pdftotext ; logo WebP
// converti en PNG par le canevas.   node bench/documents/premier-document.mjs DOSSIER_CONSTRUIT
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { demarrerServeur } from '../../tests/e2e/serveur-statique.mjs';
import { pagesDuPdf, verifierPdf } from '../../tests/e2e/pdf-outils.mjs';

const dossier = process.argv[2];
if (!dossier) throw new Error('dossier construit attendu');
const serveur = await demarrerServeur(dossier);
const navigateur = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking'],
});
const echec = (m) => {
  console.error(`ERREUR : ${m}`);
  process.exitCode = 1;
};
try {
  const page = await (await navigateur.newContext({ acceptDownloads: true, locale: 'fr-FR' })).newPage();
  const externes = [];
  page.on('request', (r) => {
    if (!r.url().startsWith(serveur.url) && !r.url().startsWith('data:') && !r.url().startsWith('blob:')) externes.push(r.url());
  });
  await page.goto(`${serveur.url}/cablage.html`);
  await page.waitForFunction(() => 'bancDocuments' in globalThis);

  const exporter = (avecLogo) =>
    page.evaluate(async (avecLogo) => {
      const { documents, module1, formats } = globalThis.bancDocuments;
      let logoDataUrl;
      if (avecLogo) {
        const c = document.createElement('canvas');
        c.width = 40;
        c.height = 20;
        const g = c.getContext('2d');
        g.fillStyle = 'rgb(29, 63, 145)';
        g.fillRect(0, 0, 40, 20);
        logoDataUrl = c.toDataURL('image/webp');
      }
      const structure = {
        nomOrganisme: 'Famille Okemba', niveaux: [], mentionsDroite: 'République du Congo', devise: 'FCFA',
        villeSignature: 'Brazzaville', signataireTitre: '', signataireNom: '', signataireFonction: 'Le Responsable',
        afficherLogo: avecLogo, apposerSignature: false, apposerCachet: false, ...(logoDataUrl ? { logoDataUrl } : {}),
      };
      const fiche = { ...module1.exemples[0], id: 'fiche-banc-0001', reste_a_payer: 63500000 };
      const debut = performance.now();
      const r = await documents.exporterFichePdf(module1, fiche, { structure, formats, orientations: { fiche: 'portrait', liste: 'landscape', vierge: 'landscape', contrat: 'portrait', derniere: 'portrait' } });
      return { ms: performance.now() - debut, r, webp: logoDataUrl?.startsWith('data:image/webp') ?? false };
    }, avecLogo);

  for (const avecLogo of [false, true]) {
    const [telechargement, { ms, r, webp }] = await Promise.all([page.waitForEvent('download'), exporter(avecLogo)]);
    const nom = telechargement.suggestedFilename();
    const octets = readFileSync(await telechargement.path());
    const libelle = avecLogo ? 'second document, logo WebP' : 'premier document (chargement compris)';
    console.log(`${libelle.padEnd(40)} ${ms.toFixed(0).padStart(6)} ms  ${nom}  ${octets.length} octets`);
    if (!/^module1-portrait-\d+\.pdf$/.test(nom)) echec(`nom inattendu ${nom}`);
    if (r.message !== `Fichier « ${nom} » téléchargé. (Portrait (A4 vertical))`) echec(`message ${r.message}`);
    verifierPdf(octets);
    const texte = pagesDuPdf(octets).join('\n');
    if (!texte.includes('OBJECTIF RETRAITE') || !texte.includes('A4 Portrait · Page 1 sur 1')) echec('texte du PDF incomplet');
    // Liste des images : deux lignes d'en-tête, puis une ligne par image ou masque de transparence.
    const liste = execFileSync('pdfimages', ['-list', '-'], { input: octets, encoding: 'utf8' }).trim().split('\n').slice(2);
    const images = liste.filter((l) => l.trim().split(/\s+/)[2] === 'image').length;
    if (avecLogo && !webp) echec('le navigateur n’a pas produit de WebP');
    if (images !== (avecLogo ? 1 : 0)) echec(`${images} image(s) dans le PDF`);
  }
  if (externes.length > 0) echec(`requêtes hors de la machine : ${externes.join(', ')}`);
} finally {
  await navigateur.close();
  await serveur.fermer();
}
