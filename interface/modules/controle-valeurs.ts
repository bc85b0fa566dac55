// Contrôle des valeurs d'une fiche, commun au formulaire, à l'import CSV, aux paquets reçus et
// aux changements venus des téléphones : nombres entiers exacts et textes de longueur bornée.
// Rien n'est arrondi ni tronqué : une valeur hors règle est refusée avec son message.
import { longueurMaximale, longueurTexte, NOMBRE_MAX, NOMBRE_MAX_TEXTE } from './limites';
import type { DefinitionChamp, DefinitionModule, ValeursFiche } from './types';

export const messageNegatif = (libelle: string) => `Le champ « ${libelle} » ne peut pas être négatif.`;
export const messageNombreInvalide = (libelle: string) =>
  `Le champ « ${libelle} » attend un nombre entier de 0 à ${NOMBRE_MAX_TEXTE}, en chiffres seulement (ni décimale, ni exposant, ni lettre).`;
export const messageNombreTropGrand = (libelle: string) =>
  `Le champ « ${libelle} » dépasse le maximum de ${NOMBRE_MAX_TEXTE} : saisissez un nombre plus petit.`;
export const messageCalculTropGrand = (libelle: string) =>
  `Le champ « ${libelle} » dépasserait le maximum de ${NOMBRE_MAX_TEXTE} : réduisez les valeurs dont il est calculé.`;
export const messageTexteTropLong = (libelle: string, max: number, longueur: number) =>
  `Le champ « ${libelle} » est limité à ${max} caractères (${longueur} saisis) : raccourcissez-le.`;

const BLANCS = /[\s\u00a0\u202f]/g;

export type LectureNombre = { ok: true; valeur: number | '' } | { ok: false; erreur: string };

/**
 * Texte tapé ou lu dans un fichier pour un champ nombre : blancs retirés, chiffres seuls
 * (un « - » en tête : nombre négatif, refusé). Vide : valeur vide.
 */
export function lireNombre(texte: string, libelle: string): LectureNombre {
  const net = texte.replace(BLANCS, '');
  if (net === '') return { ok: true, valeur: '' };
  const m = /^(-?)(\d+)$/.exec(net);
  if (!m) return { ok: false, erreur: messageNombreInvalide(libelle) };
  const chiffres = m[2]!.replace(/^0+(?=\d)/, '');
  if (m[1] === '-' && chiffres !== '0') return { ok: false, erreur: messageNegatif(libelle) };
  // comparé en chiffres : au-delà du maximum, Number arrondirait déjà
  if (BigInt(chiffres) > BigInt(NOMBRE_MAX)) return { ok: false, erreur: messageNombreTropGrand(libelle) };
  return { ok: true, valeur: Number(chiffres) };
}

/** Erreur d'une valeur de champ nombre (saisi, importé ou calculé), ou undefined. */
export function erreurNombre(champ: Pick<DefinitionChamp, 'libelle' | 'type'>, valeur: unknown): string | undefined {
  if (valeur === undefined || valeur === null) return undefined;
  if (typeof valeur === 'string') {
    const r = lireNombre(valeur, champ.libelle);
    return r.ok ? undefined : r.erreur;
  }
  if (typeof valeur !== 'number' || Number.isNaN(valeur)) return messageNombreInvalide(champ.libelle);
  if (valeur < 0) return messageNegatif(champ.libelle);
  if (valeur > NOMBRE_MAX) return champ.type === 'calcule' ? messageCalculTropGrand(champ.libelle) : messageNombreTropGrand(champ.libelle);
  if (!Number.isInteger(valeur)) return messageNombreInvalide(champ.libelle);
  return undefined;
}

/** Erreur d'un texte plus long que la limite de son champ, ou undefined. */
export function erreurLongueur(champ: DefinitionChamp, valeur: unknown): string | undefined {
  const max = longueurMaximale(champ);
  if (max === undefined || typeof valeur !== 'string') return undefined;
  const n = longueurTexte(valeur);
  return n > max ? messageTexteTropLong(champ.libelle, max, n) : undefined;
}

const CHAMPS_NOMBRE = new Set(['montant', 'entier', 'calcule']);

/** Règle de nombre ou de longueur que la valeur enfreint, ou undefined. */
export function erreurValeur(champ: DefinitionChamp, valeur: unknown): string | undefined {
  return CHAMPS_NOMBRE.has(champ.type) ? erreurNombre(champ, valeur) : erreurLongueur(champ, valeur);
}

/**
 * Fiche reçue (paquet, sauvegarde, téléphone) : un champ nombre écrit en texte (« 1 000 ») selon
 * la règle du formulaire devient le nombre, comme s'il avait été tapé ; un texte hors règle reste
 * tel quel et `erreurFiche` le refuse. Sans rien à changer, la fiche elle-même est rendue.
 */
export function nombresDeFiche<T extends ValeursFiche>(module: DefinitionModule, fiche: T): T {
  let copie: T | undefined;
  for (const champ of module.champs) {
    const v = fiche[champ.cle];
    if (!CHAMPS_NOMBRE.has(champ.type) || typeof v !== 'string') continue;
    const r = lireNombre(v, champ.libelle);
    if (r.ok && r.valeur !== v) (copie ??= { ...fiche })[champ.cle as keyof T] = r.valeur as T[keyof T];
  }
  return copie ?? fiche;
}

/** Première valeur d'une fiche (dans l'ordre des champs) qui enfreint sa règle. */
export function erreurFiche(module: DefinitionModule, fiche: ValeursFiche): { cle: string; message: string } | undefined {
  for (const champ of module.champs) {
    const message = erreurValeur(champ, fiche[champ.cle]);
    if (message) return { cle: champ.cle, message };
  }
  return undefined;
}
