// Textes des chiffres de la projection, les mêmes à l'écran, sur la carte et dans le PDF. Pur.

/** En dixièmes de pour cent : sous 80 %, un capital qui dure au rendement moyen reste fragile. */
export const SEUIL_PROBABILITE = 800;

/** Dixièmes de pour cent de k sur n, arrondis moitié vers le haut, en entiers (pas de flottant). */
export function dixiemesDePourcent(k: number, n: number): number {
  return n > 0 ? Math.floor((2000 * k + n) / (2 * n)) : 0;
}

/** Espace insécable avant « % » : le nombre et son signe ne sont jamais séparés par un retour à la ligne. */
const INSECABLE = '\u00a0';

/**
 * Part des chemins, k sur n : « 78,3 % », au dixième. Jamais « 100 % » pour un seul chemin manqué
 * ni « 0 % » pour un seul réussi : « 99,9 % » au plus sous n, « moins de 0,1 % » au-dessus de 0.
 */
export function texteProbabilite(k: number, n: number): string {
  if (n <= 0 || k <= 0) return `0${INSECABLE}%`;
  if (k >= n) return `100${INSECABLE}%`;
  const d = Math.min(dixiemesDePourcent(k, n), 999);
  if (d === 0) return `moins de 0,1${INSECABLE}%`;
  return `${Math.floor(d / 10)},${d % 10}${INSECABLE}%`;
}

/** Pourcentage de l'objectif ; au-delà de 1 000 % : « plus de 1 000 % ». */
export function textePourcentage(p: number): string {
  return p > 1000 ? `plus de 1 000${INSECABLE}%` : `${String(p).replace(/\B(?=(\d{3})+(?!\d))/g, ' ')}${INSECABLE}%`;
}

/** Écart signé en points : « +4,2 points », « −0,8 point », « 0 point ». */
export function textePoints(dixiemes: number): string {
  const a = Math.abs(dixiemes);
  const t = `${Math.floor(a / 10)}${a % 10 ? `,${a % 10}` : ''}`;
  const signe = dixiemes > 0 ? '+' : dixiemes < 0 ? '−' : '';
  return `${signe}${t} point${a >= 20 ? 's' : ''}`;
}
