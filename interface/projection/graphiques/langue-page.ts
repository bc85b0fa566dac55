// Langue annoncée par la page, telle qu'Intl l'accepte. WebKitGTK sous la locale « C » (poste
// sans langue configurée) annonce une étiquette qu'Intl refuse : uPlot, qui formate avec elle
// dès son chargement, échouait et le graphique restait vide.

/** Vrai quand Intl accepte cette étiquette de langue. */
export function langueAcceptee(langue: unknown): boolean {
  if (typeof langue !== 'string' || langue === '') return false;
  try {
    new Intl.NumberFormat(langue);
    return true;
  } catch {
    return false;
  }
}

/** Remplace, sur `nav` seulement, une langue refusée par le français ; rend la langue en vigueur. */
export function assurerLangue(nav: { language?: unknown }, repli = 'fr-FR'): string {
  if (langueAcceptee(nav.language)) return nav.language as string;
  Object.defineProperty(nav, 'language', { value: repli, configurable: true });
  return repli;
}
