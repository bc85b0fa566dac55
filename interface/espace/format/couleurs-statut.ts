// Couleur du badge d'un statut, identique en thème clair et sombre (texte blanc).

export type CouleurStatut = 'vert' | 'orange' | 'rouge' | 'gris' | 'bleu';

export const TEINTES_STATUT: Readonly<Record<CouleurStatut, string>> = {
  vert: '#15803D',
  orange: '#B45309',
  rouge: '#DC2626',
  gris: '#6B7280',
  bleu: '#2563EB',
};

// La première ligne qui correspond l'emporte.
const REGLES: readonly (readonly [CouleurStatut, readonly string[]])[] = [
  ['vert', ['pay', 'valid', 'term', 'actif', 'service', 'confirm']],
  ['orange', ['attent', 'cours', 'bas', 'planif', 'garage', 'suivi']],
  ['rouge', ['annul', 'rejet', 'retard', 'suspend']],
  ['gris', ['archiv']],
];

/** Couleur d'un statut ; « bleu » quand aucune règle ne s'applique. */
export function couleurStatut(statut: unknown): CouleurStatut {
  const texte = String(statut ?? '').toLowerCase();
  for (const [couleur, mots] of REGLES) {
    if (mots.some((m) => texte.includes(m))) return couleur;
  }
  return 'bleu';
}

/** Teinte de fond du badge. */
export function teinteStatut(statut: unknown): string {
  return TEINTES_STATUT[couleurStatut(statut)];
}
