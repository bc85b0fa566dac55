// Textes du PDF ramenés à ce que les polices embarquées savent dessiner : un caractère qu'elles n'ont
// pas (émoji, drapeau, idéogramme, arabe, hébreu…) serait une boîte vide ou mesuré de travers et
// chevaucherait le mot suivant. Les lettres que Roboto n'a pas mais que la police de secours dessine
// (ɔ ɛ ƙ ɗ ɓ, ₵…) passent dans celle-ci ; chaque suite ininterrompue des autres devient un seul signe
// de remplacement visible, les groupes lus comme un seul caractère (famille jointe, drapeau) compris.

/** Le caractère est-il dessiné par la police ? */
export type Couverture = (codePoint: number) => boolean;

/** Signe de remplacement (losange au point d'interrogation), présent dans Roboto. */
export const REMPLACANT = '\uFFFD';

const estIndicateurRegional = (cp: number) => cp >= 0x1f1e6 && cp <= 0x1f1ff;
const ZWJ = 0x200d;

/** Caractères qui se rattachent au précédent : sélecteurs de variante, teintes, accents combinants, étiquettes. */
const estRattache = (cp: number) =>
  (cp >= 0xfe00 && cp <= 0xfe0f) ||
  (cp >= 0xe0100 && cp <= 0xe01ef) ||
  (cp >= 0x1f3fb && cp <= 0x1f3ff) ||
  (cp >= 0x0300 && cp <= 0x036f) ||
  (cp >= 0x1ab0 && cp <= 0x1aff) ||
  (cp >= 0x1dc0 && cp <= 0x1dff) ||
  (cp >= 0x20d0 && cp <= 0x20ff) ||
  (cp >= 0xfe20 && cp <= 0xfe2f) ||
  (cp >= 0xe0020 && cp <= 0xe007f);

/** Sans dessin : retirés quand la police ne les a pas (jointures, sélecteurs, étiquettes). */
const estInvisible = (cp: number) =>
  cp === ZWJ ||
  cp === 0x200c ||
  cp === 0x200b ||
  cp === 0x2060 ||
  cp === 0xfeff ||
  (cp >= 0xfe00 && cp <= 0xfe0f) ||
  (cp >= 0xe0100 && cp <= 0xe01ef) ||
  (cp >= 0xe0020 && cp <= 0xe007f);

/** Espaces typographiques absentes de la police : une espace que la police a. */
function espaceVoisine(cp: number): string | undefined {
  if (cp === 0x202f || cp === 0x2007) return '\u00a0';
  if ((cp >= 0x2000 && cp <= 0x200a) || cp === 0x205f || cp === 0x3000) return ' ';
  return undefined;
}

/** Découpe en groupes lus comme un seul caractère. */
function groupes(texte: string): number[][] {
  const cps = Array.from(texte, (c) => c.codePointAt(0)!);
  const resultat: number[][] = [];
  let i = 0;
  while (i < cps.length) {
    const groupe = [cps[i]!];
    if (estIndicateurRegional(cps[i]!) && i + 1 < cps.length && estIndicateurRegional(cps[i + 1]!)) {
      groupe.push(cps[i + 1]!);
      i += 1;
    }
    i += 1;
    while (i < cps.length && (estRattache(cps[i]!) || cps[i] === ZWJ)) {
      groupe.push(cps[i]!);
      if (cps[i] === ZWJ && i + 1 < cps.length) {
        groupe.push(cps[i + 1]!);
        i += 1;
      }
      i += 1;
    }
    resultat.push(groupe);
  }
  return resultat;
}

/** Couverture mémorisée caractère par caractère. */
export function couvertureMemorisee(couvre: Couverture): Couverture {
  const memoire = new Map<number, boolean>();
  return (cp) => {
    let r = memoire.get(cp);
    if (r === undefined) {
      r = couvre(cp);
      memoire.set(cp, r);
    }
    return r;
  };
}

/** Police de secours : son nom dans la définition et ce qu'elle dessine. */
export interface Secours {
  police: string;
  couverture: Couverture;
}

/** Morceau d'un texte : dans la police du document, ou dans celle de secours. */
export type MorceauTexte = string | { text: string; font: string };

/** Texte de la police du document (invisibles retirés, espaces typographiques remplacées) ; undefined si elle ne le couvre pas. */
function dansPolice(groupe: readonly number[], couvre: Couverture): string | undefined {
  let sortie = '';
  for (const cp of groupe) {
    if (couvre(cp)) sortie += String.fromCodePoint(cp);
    else if (estInvisible(cp)) continue;
    else if (groupe.length === 1 && espaceVoisine(cp) !== undefined) sortie += espaceVoisine(cp);
    else return undefined;
  }
  return sortie;
}

/**
 * Texte couvert : une chaîne quand tout est dans la police du document (signes de remplacement
 * compris), sinon des morceaux dont ceux de la police de secours.
 */
export function texteCouvert(texte: string, couverture: Couverture, secours?: Secours): string | MorceauTexte[] {
  // sauts de ligne et tabulations : le générateur les traite avant de chercher un glyphe
  const couvre = (cp: number) => cp < 0x20 || couverture(cp);
  let toutCouvert = true;
  for (const c of texte) {
    if (!couvre(c.codePointAt(0)!)) {
      toutCouvert = false;
      break;
    }
  }
  if (toutCouvert) return texte;
  const morceaux: MorceauTexte[] = [];
  let courant = '';
  let enSecours = '';
  let remplace = false;
  const fermerSecours = () => {
    if (enSecours === '') return;
    if (courant !== '') morceaux.push(courant);
    morceaux.push({ text: enSecours, font: secours!.police });
    courant = '';
    enSecours = '';
  };
  for (const groupe of groupes(texte)) {
    const normal = dansPolice(groupe, couvre);
    if (normal !== undefined && (normal !== '' || !remplace)) {
      fermerSecours();
      courant += normal;
      remplace = false;
      continue;
    }
    if (normal === '') continue; // invisible au milieu d'une suite remplacée
    if (secours && groupe.every((cp) => secours.couverture(cp))) {
      enSecours += String.fromCodePoint(...groupe);
      remplace = false;
      continue;
    }
    fermerSecours();
    // une suite ininterrompue de caractères sans dessin : un seul signe
    if (!remplace) courant += REMPLACANT;
    remplace = true;
  }
  fermerSecours();
  if (morceaux.length === 0) return courant;
  if (courant !== '') morceaux.push(courant);
  return morceaux;
}

type Noeud = unknown;

/** Clés dont les tableaux portent des nœuds (une chaîne y est un texte). */
const CLES_NOEUDS = new Set(['content', 'stack', 'columns', 'ul', 'ol']);

function couvrirNoeud(noeud: Noeud, couvre: Couverture, secours: Secours | undefined, dansTexte = false): Noeud {
  if (typeof noeud === 'string') {
    const c = texteCouvert(noeud, couvre, secours);
    // un nœud chaîne devient un nœud texte fait de morceaux ; dans un texte, les morceaux s'y insèrent
    return typeof c === 'string' || dansTexte ? c : { text: c };
  }
  if (Array.isArray(noeud)) {
    const liste = noeud.map((n) => couvrirNoeud(n, couvre, secours, dansTexte));
    return dansTexte ? liste.flat() : liste;
  }
  if (noeud === null || typeof noeud !== 'object') return noeud;
  const objet = noeud as Record<string, unknown>;
  const copie: Record<string, unknown> = { ...objet };
  for (const [cle, valeur] of Object.entries(objet)) {
    if (cle === 'text') copie[cle] = couvrirNoeud(valeur, couvre, secours, true);
    else if (CLES_NOEUDS.has(cle)) copie[cle] = couvrirNoeud(valeur, couvre, secours);
    else if (cle === 'table' && valeur && typeof valeur === 'object') {
      const table = valeur as { body?: unknown };
      copie[cle] = Array.isArray(table.body)
        ? { ...table, body: table.body.map((rangee) => couvrirNoeud(rangee, couvre, secours)) }
        : valeur;
    }
  }
  return copie;
}

/** Définition du générateur dont chaque texte (contenu, en-tête et pied de page) est couvert par les polices. */
export function definitionCouverte<D extends object>(definition: D, couverture: Couverture, secours?: Secours): D {
  const couvre = couvertureMemorisee(couverture);
  const aide = secours ? { police: secours.police, couverture: couvertureMemorisee(secours.couverture) } : undefined;
  const d = definition as Record<string, unknown>;
  const copie: Record<string, unknown> = { ...d, content: couvrirNoeud(d.content, couvre, aide) };
  for (const cle of ['header', 'footer'] as const) {
    const v = d[cle];
    if (typeof v === 'function') {
      copie[cle] = (...args: unknown[]) => couvrirNoeud((v as (...a: unknown[]) => unknown)(...args), couvre, aide);
    } else if (v !== undefined) {
      copie[cle] = couvrirNoeud(v, couvre, aide);
    }
  }
  return copie as D;
}
