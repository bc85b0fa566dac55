// Conversion « en nombre » des formules : vide, absent ou non numérique compte pour 0.

export function enNombre(valeur: unknown): number {
  if (typeof valeur === 'number') return Number.isFinite(valeur) ? valeur : 0;
  if (typeof valeur === 'string') {
    if (valeur.trim() === '') return 0;
    const n = Number(valeur);
    return Number.isFinite(n) ? n : 0;
  }
  return 0;
}
