// Briques des champs calculés et des indicateurs, partagées par les définitions.
import { enNombre } from './nombres';
import type { Indicateur, ValeursFiche } from './types';

/** Statut exclu des sommes (aucun module ne le propose : en pratique tout compte). */
export const STATUT_ANNULE = 'Annulée';

/** max(0, a × b) */
export function produitPositif(valeurs: ValeursFiche, a: string, b: string): number {
  return Math.max(0, enNombre(valeurs[a]) * enNombre(valeurs[b]));
}

/** max(0, a − b) */
export function ecartPositif(valeurs: ValeursFiche, a: string, b: string): number {
  return Math.max(0, enNombre(valeurs[a]) - enNombre(valeurs[b]));
}

/** max(0, max(0, q × p) − verse) : recalcule le produit, ne lit pas le total stocké. */
export function resteSurProduit(valeurs: ValeursFiche, q: string, p: string, verse: string): number {
  return Math.max(0, produitPositif(valeurs, q, p) - enNombre(valeurs[verse]));
}

export function sommeHorsAnnulees(libelle: string, cle: string): Indicateur {
  return {
    libelle,
    estMontant: true,
    formule: (fiches) => {
      let total = 0;
      for (const f of fiches) if (f.statut !== STATUT_ANNULE) total += enNombre(f[cle]);
      return total;
    },
  };
}

export function compteStatut(libelle: string, statut: string): Indicateur {
  return { libelle, formule: (fiches) => fiches.filter((f) => f.statut === statut).length };
}

export function compteTotal(libelle: string): Indicateur {
  return { libelle, formule: (fiches) => fiches.length };
}
