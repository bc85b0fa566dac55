// Champs nombre du formulaire : nettoyage pendant la frappe et affichage groupé hors focus.

export type ValeurNombre = number | '';

/**
 * Blancs retirés, première virgule changée en point, puis tout sauf chiffres et « - » retiré :
 * « 1,5 » donne 15. Vide, « - », « . » ou « -. » donnent la valeur vide.
 */
export function nettoyerSaisieNombre(texte: string): ValeurNombre {
  const nettoye = texte
    .replace(/[\s\u00a0\u202f]/g, '')
    .replace(',', '.')
    .replace(/[^0-9-]/g, '');
  if (nettoye === '' || nettoye === '-' || nettoye === '.' || nettoye === '-.') return '';
  const n = Number(nettoye);
  return Number.isFinite(n) ? n : '';
}

const grouper = (chiffres: string) => chiffres.replace(/\B(?=(\d{3})+(?!\d))/g, ' ');

/** « 85 000 000 » : chiffres groupés, « - » devant un négatif, sans décimales ni devise. */
export function afficherNombreGroupe(valeur: unknown): string {
  if (valeur === undefined || valeur === null || valeur === '') return '';
  const n = typeof valeur === 'number' ? valeur : typeof valeur === 'string' && valeur.trim() !== '' ? Number(valeur) : NaN;
  if (!Number.isFinite(n)) return String(valeur);
  const arrondi = Math.round(n);
  const absolu = BigInt(Math.abs(arrondi)).toString();
  return `${arrondi < 0 ? '-' : ''}${grouper(absolu)}`;
}
