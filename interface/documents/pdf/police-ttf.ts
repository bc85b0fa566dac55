// Lecture d'une police TrueType : caractères couverts (table cmap), chasses et hauteur de ligne.

export interface PoliceLue {
  unitesParEm: number;
  /** Hauteur de ligne du générateur, en em : ascendante moins descendante. */
  hauteurLigne: number;
  /** Glyphe du caractère, 0 quand la police ne le dessine pas. */
  glyphe(codePoint: number): number;
  /** Chasse du caractère en em, undefined quand il n'est pas couvert. */
  chasse(codePoint: number): number | undefined;
}

interface Tables {
  vue: DataView;
  table(nom: string): number | undefined;
}

function tables(octets: Uint8Array): Tables {
  const vue = new DataView(octets.buffer, octets.byteOffset, octets.byteLength);
  const n = vue.getUint16(4);
  const index = new Map<string, number>();
  for (let i = 0; i < n; i++) {
    const e = 12 + 16 * i;
    const nom = String.fromCharCode(vue.getUint8(e), vue.getUint8(e + 1), vue.getUint8(e + 2), vue.getUint8(e + 3));
    index.set(nom, vue.getUint32(e + 8));
  }
  return { vue, table: (nom) => index.get(nom) };
}

/** Sous-table cmap Unicode : format 12 (tout Unicode) de préférence, sinon format 4 (plan de base). */
function lecteurCmap(vue: DataView, cmap: number): (cp: number) => number {
  const n = vue.getUint16(cmap + 2);
  let f4: number | undefined;
  let f12: number | undefined;
  for (let i = 0; i < n; i++) {
    const e = cmap + 4 + 8 * i;
    const plateforme = vue.getUint16(e);
    const encodage = vue.getUint16(e + 2);
    const debut = cmap + vue.getUint32(e + 4);
    const format = vue.getUint16(debut);
    const unicode = plateforme === 0 || (plateforme === 3 && (encodage === 1 || encodage === 10));
    if (!unicode) continue;
    if (format === 12) f12 ??= debut;
    else if (format === 4) f4 ??= debut;
  }
  if (f12 !== undefined) {
    const t = f12;
    const groupes = vue.getUint32(t + 12);
    return (cp) => {
      let bas = 0;
      let haut = groupes - 1;
      while (bas <= haut) {
        const milieu = (bas + haut) >> 1;
        const g = t + 16 + 12 * milieu;
        const debut = vue.getUint32(g);
        const fin = vue.getUint32(g + 4);
        if (cp < debut) haut = milieu - 1;
        else if (cp > fin) bas = milieu + 1;
        else return vue.getUint32(g + 8) + (cp - debut);
      }
      return 0;
    };
  }
  if (f4 === undefined) return () => 0;
  const t = f4;
  const segments = vue.getUint16(t + 6) / 2;
  const fins = t + 14;
  const debuts = fins + 2 * segments + 2;
  const deltas = debuts + 2 * segments;
  const decalages = deltas + 2 * segments;
  return (cp) => {
    if (cp > 0xffff) return 0;
    for (let i = 0; i < segments; i++) {
      if (cp > vue.getUint16(fins + 2 * i)) continue;
      const debut = vue.getUint16(debuts + 2 * i);
      if (cp < debut) return 0;
      const delta = vue.getInt16(deltas + 2 * i);
      const decalage = vue.getUint16(decalages + 2 * i);
      if (decalage === 0) return (cp + delta) & 0xffff;
      const g = vue.getUint16(decalages + 2 * i + decalage + 2 * (cp - debut));
      return g === 0 ? 0 : (g + delta) & 0xffff;
    }
    return 0;
  };
}

/** Lit une police TTF ; lève une erreur si le fichier n'en est pas une. */
export function lirePolice(octets: Uint8Array): PoliceLue {
  const { vue, table } = tables(octets);
  const head = table('head');
  const hhea = table('hhea');
  const hmtx = table('hmtx');
  const cmap = table('cmap');
  if (head === undefined || hhea === undefined || hmtx === undefined || cmap === undefined) {
    throw new Error('police TrueType illisible');
  }
  const unitesParEm = vue.getUint16(head + 18);
  const ascendant = vue.getInt16(hhea + 4);
  const descendant = vue.getInt16(hhea + 6);
  const metriques = vue.getUint16(hhea + 34);
  const glyphe = lecteurCmap(vue, cmap);
  const avance = (g: number) => vue.getUint16(hmtx + 4 * Math.min(g, metriques - 1));
  return {
    unitesParEm,
    hauteurLigne: (ascendant - descendant) / unitesParEm,
    glyphe,
    chasse(cp) {
      const g = glyphe(cp);
      return g === 0 ? undefined : avance(g) / unitesParEm;
    },
  };
}

/** Octets d'un texte base64 (magasin de polices du générateur). */
export function octetsBase64(base64: string): Uint8Array {
  const binaire = atob(base64);
  const octets = new Uint8Array(binaire.length);
  for (let i = 0; i < binaire.length; i++) octets[i] = binaire.charCodeAt(i);
  return octets;
}
