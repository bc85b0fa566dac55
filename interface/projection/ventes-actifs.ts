// Actifs vendus à la date cible et revenus du module 5 qui s'arrêtent avec eux. Pur.
// Un loyer ne survit pas à la vente de l'immeuble : le prix rejoint le capital, le revenu lié
// sort des revenus garantis de la retraite ; jamais les deux.
// Lien, dans l'ordre : le choix fait à l'écran ; les flux qui citent la référence de l'actif ;
// le seul flux du poste de sa catégorie. Plusieurs flux possibles et aucun choix : la vente
// attend le choix (non comptée) et l'écran le demande.
import type { Actif, DonneesPlan, FluxRevenu } from './donnees-plan';
import type { Hypotheses } from './hypotheses';

export type OrigineLien = 'choix' | 'reference' | 'poste' | 'aucun';

export interface VenteActif {
  actif: Actif;
  /** Flux qui s'arrêtent à la vente. */
  arretes: FluxRevenu[];
  origine: OrigineLien;
  /** Plusieurs flux possibles, aucun choisi : vente non comptée. */
  aPreciser: boolean;
}

export function venteActif(a: Actif, d: DonneesPlan, h: Hypotheses): VenteActif {
  const flux = (ids: readonly string[]) => d.revenus.filter((r) => ids.includes(r.id));
  const choix = h.revenusArretes[a.id];
  if (choix !== undefined && (choix === '' || d.revenus.some((r) => r.id === choix))) {
    return { actif: a, arretes: flux(choix ? [choix] : []), origine: 'choix', aPreciser: false };
  }
  if (a.revenusLies.length > 0) return { actif: a, arretes: flux(a.revenusLies), origine: 'reference', aPreciser: false };
  if (a.revenusDuPoste.length === 1) return { actif: a, arretes: flux(a.revenusDuPoste), origine: 'poste', aPreciser: false };
  return { actif: a, arretes: [], origine: 'aucun', aPreciser: a.revenusDuPoste.length > 1 };
}

/** Actifs marqués « à vendre au départ », avec leurs revenus arrêtés. */
export function ventesActifs(d: DonneesPlan, h: Hypotheses): VenteActif[] {
  return d.actifs.filter((a) => h.actifs[a.id] === 'vendre').map((a) => venteActif(a, d, h));
}

/** Revenus garantis et incertains qui s'arrêtent (par mois, chaque flux une fois). */
export function revenusArretes(ventes: readonly VenteActif[]): { garantis: number; incertains: number } {
  const vus = new Map<string, FluxRevenu>();
  for (const v of ventes) if (!v.aPreciser) for (const r of v.arretes) vus.set(r.id, r);
  let garantis = 0;
  let incertains = 0;
  for (const r of vus.values()) {
    if (r.garanti) garantis += r.mensuel;
    else incertains += r.mensuel;
  }
  return { garantis, incertains };
}
