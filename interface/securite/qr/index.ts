// Générateur de codes QR hors ligne : texte → symbole, chemin SVG, document SVG et adresse data:.
import { cheminSvg, dataUrlSvg, documentSvg } from './svg';
import { symboleQr, type SymboleQr } from './symbole';

export { OCTETS_QR_MAX, capaciteOctets, type Version } from './versions';
export { ZONE_SILENCE } from './svg';
export type { SymboleQr } from './symbole';

export const TAILLE_QR_DEFAUT = 220;

export type ResultatQr =
  | ({ ok: true; cheminSvg: string; svg: string; dataUrl: string } & SymboleQr)
  | { ok: false; message: string };

/** Symbole du texte (UTF-8) dessiné en SVG de taillePixels × taillePixels ; refus en français sinon. */
export function genererQrSvg(texte: string, taillePixels: number = TAILLE_QR_DEFAUT): ResultatQr {
  if (!Number.isFinite(taillePixels) || taillePixels <= 0) {
    return { ok: false, message: `Taille du code QR invalide : ${taillePixels} (nombre de pixels positif attendu).` };
  }
  const symbole = symboleQr(texte);
  if (!symbole.ok) return symbole;
  const chemin = cheminSvg(symbole.modules);
  const svg = documentSvg(chemin, symbole.taille, taillePixels);
  const { version, taille, modules } = symbole;
  return { ok: true, version, taille, modules, cheminSvg: chemin, svg, dataUrl: dataUrlSvg(svg) };
}
