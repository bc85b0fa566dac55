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

const ENTITES = { '&amp;': '&', '&lt;': '<', '&gt;': '>', '&quot;': '"', '&apos;': "'" };

/**
 * Mots de chaque page avec leur boîte (`pdftotext -bbox`), en points depuis le coin haut gauche :
 * [{ largeur, hauteur, mots: [{ texte, x0, y0, x1, y1 }] }].
 */
export function motsDuPdf(pdf) {
  const xhtml = avecFichier(pdf, (chemin) => lancer('pdftotext', ['-bbox', '-enc', 'UTF-8', chemin, '-']));
  return [...xhtml.matchAll(/<page width="([\d.]+)" height="([\d.]+)">([\s\S]*?)<\/page>/g)].map(([, l, h, corps]) => ({
    largeur: Number(l),
    hauteur: Number(h),
    mots: [...corps.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g)].map(
      ([, x0, y0, x1, y1, texte]) => ({
        texte: texte.replace(/&(amp|lt|gt|quot|apos);/g, (e) => ENTITES[e]),
        x0: Number(x0),
        y0: Number(y0),
        x1: Number(x1),
        y1: Number(y1),
      }),
    ),
  }));
}

/** Mots d'une même ligne qui se chevauchent (le second commence avant la fin du premier). */
export function chevauchements(mots, tolerance = 0.5) {
  const lignes = new Map();
  for (const m of mots) {
    const cle = Math.round((m.y0 + m.y1) / 2);
    lignes.set(cle, [...(lignes.get(cle) ?? []), m]);
  }
  const trouves = [];
  for (const ligne of lignes.values()) {
    ligne.sort((a, b) => a.x0 - b.x0);
    for (let i = 1; i < ligne.length; i++) {
      if (ligne[i].x0 < ligne[i - 1].x1 - tolerance) trouves.push([ligne[i - 1].texte, ligne[i].texte]);
    }
  }
  return trouves;
}
