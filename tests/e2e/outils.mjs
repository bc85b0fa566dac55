// Outils partagés des tests de bout en bout : enregistrement des tests, pages, captures.
import { mkdirSync } from 'node:fs';
import { join, resolve } from 'node:path';

export const RACINE = resolve(import.meta.dirname, '../..');
export const DOSSIER_RESULTATS = join(RACINE, 'test-results', 'e2e');

/** Tests enregistrés par les fichiers *.e2e.mjs, dans l'ordre. */
export const tests = [];

/**
 * Enregistre un test : `fn(ctx)` reçoit { nouvellePage, capture, url } ; chaque test a son
 * propre contexte de navigateur (stockages et base vides).
 */
export function test(nom, fn, options = {}) {
  tests.push({ nom, fn, fichier: process.env.NAKORI_E2E_FICHIER ?? '', delaiMs: options.delaiMs ?? 90000 });
}

export class EchecVerification extends Error {}

export function verifier(condition, message) {
  if (!condition) throw new EchecVerification(message);
}

export function egal(obtenu, attendu, message) {
  const a = JSON.stringify(obtenu);
  const b = JSON.stringify(attendu);
  if (a !== b) throw new EchecVerification(`${message} : obtenu ${a}, attendu ${b}`);
}

/** Attend qu'une condition évaluée côté Node devienne vraie. */
export async function attendre(fn, message, delaiMs = 15000) {
  const fin = Date.now() + delaiMs;
  let dernier;
  while (Date.now() < fin) {
    try {
      dernier = await fn();
      if (dernier) return dernier;
    } catch (e) {
      dernier = e;
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new EchecVerification(`${message} (délai dépassé${dernier instanceof Error ? ` : ${dernier.message}` : ''})`);
}

export function dossierCaptures() {
  mkdirSync(DOSSIER_RESULTATS, { recursive: true });
  return DOSSIER_RESULTATS;
}

/** Nom de fichier sûr pour une capture. */
export const nomCapture = (nom) => `${nom.normalize('NFD').replace(/[\u0300-\u036f]/g, '').replace(/[^A-Za-z0-9-]+/g, '-')}.png`;
