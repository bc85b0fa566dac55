// Dates saisies JJ/MM/AAAA : contrôles strict et progressif, masque, conversions.

export interface ResultatDate {
  valide: boolean;
  erreur?: string;
  /** AAAA-MM-JJ, seulement après le contrôle strict réussi. */
  iso?: string;
}

export const ANNEE_MIN = 1900;
export const ANNEE_MAX = 2100;

export const MESSAGE_FORMAT = 'Format attendu : JJ/MM/AAAA (ex. 20/11/2026).';
export const MESSAGE_MOIS = 'Le mois doit être compris entre 01 et 12.';
export const MESSAGE_ANNEE = "L'année doit être comprise entre 1900 et 2100.";
export const MESSAGE_JOUR = 'Le jour doit être compris entre 01 et 31.';
export const MESSAGE_OBLIGATOIRE = 'La date est obligatoire (format JJ/MM/AAAA).';
export const messageDateInexistante = (texte: string) =>
  `La date ${texte} n'existe pas dans le calendrier.`;

const FORME_DATE = /^(\d{2})\/(\d{2})\/(\d{4})$/;
const DEBUT_ISO = /^(\d{4})-(\d{2})-(\d{2})/;

export function estBissextile(annee: number): boolean {
  return (annee % 4 === 0 && annee % 100 !== 0) || annee % 400 === 0;
}

export function joursDuMois(mois: number, annee: number): number {
  if (mois === 2) return estBissextile(annee) ? 29 : 28;
  return [4, 6, 9, 11].includes(mois) ? 30 : 31;
}

/** Contrôle complet d'une date JJ/MM/AAAA. */
export function verifierDateStricte(texte: string): ResultatDate {
  const t = texte.trim();
  const m = FORME_DATE.exec(t);
  if (!m) return { valide: false, erreur: MESSAGE_FORMAT };
  const [, j, mo, a] = m as unknown as [string, string, string, string];
  const jour = Number(j);
  const mois = Number(mo);
  const annee = Number(a);
  if (mois < 1 || mois > 12) return { valide: false, erreur: MESSAGE_MOIS };
  if (annee < ANNEE_MIN || annee > ANNEE_MAX) return { valide: false, erreur: MESSAGE_ANNEE };
  if (jour < 1 || jour > joursDuMois(mois, annee)) {
    return { valide: false, erreur: messageDateInexistante(t) };
  }
  return { valide: true, iso: `${a}-${mo}-${j}` };
}

/** Contrôle pas à pas pendant la frappe ; une saisie incomplète reste valide. */
export function verifierDateProgressive(texte: string, obligatoire = false): ResultatDate {
  const t = texte.trim();
  if (t === '') return obligatoire ? { valide: false, erreur: MESSAGE_OBLIGATOIRE } : { valide: true };
  const chiffres = t.replace(/\D/g, '');
  if (chiffres.length >= 2) {
    const jour = Number(chiffres.slice(0, 2));
    if (jour < 1 || jour > 31) return { valide: false, erreur: MESSAGE_JOUR };
  }
  if (chiffres.length >= 4) {
    const mois = Number(chiffres.slice(2, 4));
    if (mois < 1 || mois > 12) return { valide: false, erreur: MESSAGE_MOIS };
  }
  if (t.length === 10) {
    const strict = verifierDateStricte(t);
    return strict.valide ? { valide: true } : { valide: false, erreur: strict.erreur };
  }
  return { valide: true };
}

/** Masque de saisie : date ISO collée convertie, sinon chiffres remis en forme JJ/MM/AAAA. */
export function masquerDate(texte: string): string {
  // Blancs de tête ignorés : un collage « 2026-11-20 » précédé d'une espace reste une date ISO.
  const t = texte.trimStart();
  if (DEBUT_ISO.test(t)) return isoVersDate(t);
  const chiffres = t.replace(/\D/g, '').slice(0, 8);
  if (chiffres.length <= 2) return chiffres;
  if (chiffres.length <= 4) return `${chiffres.slice(0, 2)}/${chiffres.slice(2)}`;
  return `${chiffres.slice(0, 2)}/${chiffres.slice(2, 4)}/${chiffres.slice(4)}`;
}

/** AAAA-MM-JJ (éventuellement suivi d'une heure) → JJ/MM/AAAA ; tout autre texte inchangé. */
export function isoVersDate(texte: string): string {
  const m = DEBUT_ISO.exec(texte);
  if (!m) return texte;
  const [, a, mo, j] = m as unknown as [string, string, string, string];
  return `${j}/${mo}/${a}`;
}

const deuxChiffres = (n: number) => String(n).padStart(2, '0');

/** Date locale de l'appareil en JJ/MM/AAAA. */
export function aujourdhui(maintenant: Date = new Date()): string {
  return `${deuxChiffres(maintenant.getDate())}/${deuxChiffres(maintenant.getMonth() + 1)}/${maintenant.getFullYear()}`;
}

export interface Segment {
  debut: number;
  fin: number;
}

/** Partie jour, mois ou année sous le curseur. */
export function segmentDuCurseur(position: number): Segment {
  if (position <= 2) return { debut: 0, fin: 2 };
  if (position <= 5) return { debut: 3, fin: 5 };
  return { debut: 6, fin: 10 };
}
