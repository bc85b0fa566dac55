// Contrôle des PDF produits avec qpdf et pdftotext (paquets qpdf et poppler-utils).
// Un outil absent fait échouer l'appel : le Makefile les installe.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

/** Octets d'un PDF reçus en Buffer, Uint8Array ou base64. */
function enOctets(pdf) {
  if (typeof pdf === 'string') return Buffer.from(pdf, 'base64');
  return Buffer.from(pdf.buffer ? new Uint8Array(pdf.buffer, pdf.byteOffset, pdf.byteLength) : pdf);
}

function avecFichier(pdf, faire) {
  const dossier = mkdtempSync(join(tmpdir(), 'nakori-pdf-'));
  const chemin = join(dossier, 'document.pdf');
  try {
    writeFileSync(chemin, enOctets(pdf));
    return faire(chemin);
  } finally {
    rmSync(dossier, { recursive: true, force: true });
  }
}

function lancer(outil, args) {
  try {
    return execFileSync(outil, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (e) {
    if (e.code === 'ENOENT') throw new Error(`${outil} introuvable : installer qpdf et poppler-utils (make deps)`);
    throw new Error(`${outil} a échoué (code ${e.status}) : ${e.stderr || e.stdout || e.message}`);
  }
}

/** `qpdf --check` ; rejette si le fichier est abîmé ; renvoie le rapport. */
export function verifierPdf(pdf) {
  return avecFichier(pdf, (chemin) => lancer('qpdf', ['--check', chemin]));
}

/** Texte mis en page (`pdftotext -layout`), une entrée par page. */
export function pagesDuPdf(pdf) {
  const texte = avecFichier(pdf, (chemin) => lancer('pdftotext', ['-layout', '-enc', 'UTF-8', chemin, '-']));
  const pages = texte.split('\f');
  if (pages.length > 1 && pages[pages.length - 1].trim() === '') pages.pop();
  return pages;
}
