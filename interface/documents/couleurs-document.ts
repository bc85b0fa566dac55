// Couleurs propres aux documents A4 (PDF, page imprimable, aperçu), les mêmes quel que soit le thème.

export const COULEURS_DOCUMENT = {
  bleu: '#1D3F91',
  or: '#E8A808',
  texte: '#111318',
  meta: '#334155',
  zebre: '#F8FAFC',
  totaux: '#E4E7EC',
  totauxApercu: '#eef2ff',
  ligneExterieure: '#64748B',
  ligneInterieure: '#94A3B8',
  ligneEntete: '#93A8D8',
  piedPage: '#5A6070',
  gris: '#64748B',
  ardoise: '#475569',
  sousTitre: '#526072',
  filet: '#CBD5E1',
  fondSignature: '#FAFBFD',
  blanc: '#FFFFFF',
} as const;
