// Types des outils de contrôle des PDF.
export function verifierPdf(pdf: Uint8Array | string): string;
export function pagesDuPdf(pdf: Uint8Array | string): string[];
export interface MotPdf {
  texte: string;
  x0: number;
  y0: number;
  x1: number;
  y1: number;
}
export function motsDuPdf(pdf: Uint8Array | string): { largeur: number; hauteur: number; mots: MotPdf[] }[];
export function chevauchements(mots: readonly MotPdf[], tolerance?: number): [string, string][];
