// Échappement des textes insérés dans le HTML (contenu et attributs entre guillemets).

const ENTITES: Readonly<Record<string, string>> = {
  '&': '&amp;',
  '<': '&lt;',
  '>': '&gt;',
  '"': '&quot;',
  "'": '&#39;',
};

export const echapperHtml = (texte: unknown): string =>
  String(texte ?? '').replace(/[&<>"']/g, (c) => ENTITES[c] ?? c);
