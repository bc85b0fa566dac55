// Contrôle des fiches reçues (sauvegarde, paquet) avant toute écriture.
import type { Fiche } from '../modules/types';

/** Objet (pas une liste) portant un `id` texte non vide. */
export function estFicheValide(v: unknown): v is Fiche {
  if (typeof v !== 'object' || v === null || Array.isArray(v)) return false;
  const id = (v as { id?: unknown }).id;
  return typeof id === 'string' && id !== '';
}

/** Liste de fiches reçue, ou erreur dès la première entrée invalide. */
export function fichesValides(liste: readonly unknown[], table: string): Fiche[] {
  liste.forEach((f, i) => {
    if (!estFicheValide(f)) throw new Error(`Fiche ${i} de « ${table} » invalide : objet avec un id texte attendu.`);
  });
  return liste as Fiche[];
}

export const estObjet = (v: unknown): v is Record<string, unknown> => typeof v === 'object' && v !== null && !Array.isArray(v);
