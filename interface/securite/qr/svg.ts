// Dessin SVG du symbole et adresse data: prête pour un attribut src.

export const ZONE_SILENCE = 4;
const PREFIXE_DATA_URL = 'data:image/svg+xml;charset=utf-8,';

/** Un carré "M{x},{y}h1v1h-1z" par module sombre, ligne par ligne, décalé de la zone de silence. */
export function cheminSvg(modules: readonly (readonly boolean[])[]): string {
  let d = '';
  modules.forEach((ligne, l) =>
    ligne.forEach((sombre, c) => {
      if (sombre) d += `M${c + ZONE_SILENCE},${l + ZONE_SILENCE}h1v1h-1z`;
    }),
  );
  return d;
}

export function documentSvg(chemin: string, tailleModules: number, taillePixels: number): string {
  const n = tailleModules + 2 * ZONE_SILENCE;
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" width="${taillePixels}" height="${taillePixels}" viewBox="0 0 ${n} ${n}">` +
    `<rect width="100%" height="100%" fill="#FFFFFF"/><path fill="#111318" d="${chemin}"/></svg>`
  );
}

/** Tout sauf lettres, chiffres et - _ . ! ~ * ' ( ) en %XX de l'UTF-8 : c'est encodeURIComponent. */
export function dataUrlSvg(svg: string): string {
  return PREFIXE_DATA_URL + encodeURIComponent(svg);
}
