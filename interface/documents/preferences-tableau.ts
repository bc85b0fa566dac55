// Alignement et marges des cellules des tableaux, par module, propres à chaque appareil.

import {
  alignementHorizontalParDefaut,
  estDensite,
  estHorizontal,
  estVertical,
  type AlignementCellule,
  type Densite,
} from './alignement';
import { ecrireJson, estObjet, lireJson, stockageLocal, type StockageCleValeur } from '../stockage/cle-valeur';

export type AlignementPartiel = Partial<AlignementCellule>;

export interface PreferencesTableau {
  densiteGlobale: Densite;
  /** Réglages d'une colonne entière (en-tête et corps), par clé de champ. */
  colonnes: Record<string, AlignementPartiel>;
  /** Réglages d'une cellule, sous « {id de ligne}::{clé de champ} ». */
  cellules: Record<string, AlignementPartiel>;
}

export const CLE_ALIGNEMENTS = 'nakori-table-align-v1';
/** Identifiant de ligne de la cellule d'en-tête. */
export const LIGNE_ENTETE = '__header__';

export const cleCellule = (idLigne: string, cleChamp: string) => `${idLigne}::${cleChamp}`;

export function preferencesParDefaut(): PreferencesTableau {
  return { densiteGlobale: 'normal', colonnes: {}, cellules: {} };
}

/** Garde les seules clés valides d'une entrée ; undefined si rien ne reste. */
function nettoyerEntree(valeur: unknown): AlignementPartiel | undefined {
  if (!estObjet(valeur)) return undefined;
  const entree: AlignementPartiel = {};
  if (estHorizontal(valeur.h)) entree.h = valeur.h;
  if (estVertical(valeur.v)) entree.v = valeur.v;
  if (estDensite(valeur.pad)) entree.pad = valeur.pad;
  return Object.keys(entree).length > 0 ? entree : undefined;
}

function nettoyerTable(valeur: unknown): Record<string, AlignementPartiel> {
  if (!estObjet(valeur)) return {};
  const entrees: [string, AlignementPartiel][] = [];
  for (const [cle, v] of Object.entries(valeur)) {
    const entree = nettoyerEntree(v);
    if (entree) entrees.push([cle, entree]);
  }
  // fromEntries crée des propriétés propres, même pour une clé « __proto__ ».
  return Object.fromEntries(entrees);
}

/** Préférences d'un module débarrassées de toute valeur invalide. */
export function nettoyerPreferences(valeur: unknown): PreferencesTableau {
  if (!estObjet(valeur)) return preferencesParDefaut();
  return {
    densiteGlobale: estDensite(valeur.densiteGlobale) ? valeur.densiteGlobale : 'normal',
    colonnes: nettoyerTable(valeur.colonnes),
    cellules: nettoyerTable(valeur.cellules),
  };
}

/** Tout le stockage, chaque module nettoyé ; illisible → vide. */
function lireTout(stockage: StockageCleValeur | null): Record<string, PreferencesTableau> {
  const lu = lireJson(stockage, CLE_ALIGNEMENTS);
  if (!estObjet(lu)) return {};
  return Object.fromEntries(Object.entries(lu).map(([id, v]) => [id, nettoyerPreferences(v)]));
}

export function lirePreferencesTableau(
  idModule: string,
  stockage: StockageCleValeur | null = stockageLocal(),
): PreferencesTableau {
  const tout = lireTout(stockage);
  return Object.hasOwn(tout, idModule) ? tout[idModule]! : preferencesParDefaut();
}

/** Nettoie, remplace l'entrée du module, réécrit le tout ; renvoie les préférences nettoyées. */
export function enregistrerPreferencesTableau(
  idModule: string,
  preferences: PreferencesTableau,
  stockage: StockageCleValeur | null = stockageLocal(),
): PreferencesTableau {
  const propres = nettoyerPreferences(preferences);
  const tout = lireTout(stockage);
  ecrireJson(stockage, CLE_ALIGNEMENTS, { ...tout, ...Object.fromEntries([[idModule, propres]]) });
  return propres;
}

/** La réinitialisation enregistre les défauts plutôt que de supprimer l'entrée. */
export function reinitialiserModule(
  idModule: string,
  stockage: StockageCleValeur | null = stockageLocal(),
): PreferencesTableau {
  return enregistrerPreferencesTableau(idModule, preferencesParDefaut(), stockage);
}

function superposer(
  table: Record<string, AlignementPartiel>,
  cle: string,
  partiel: AlignementPartiel,
): Record<string, AlignementPartiel> {
  const ancien = Object.hasOwn(table, cle) ? table[cle] : undefined;
  const ajout = nettoyerEntree(partiel) ?? {};
  return { ...table, ...Object.fromEntries([[cle, { ...ancien, ...ajout }]]) };
}

export function definirCellule(
  preferences: PreferencesTableau,
  idLigne: string,
  cleChamp: string,
  partiel: AlignementPartiel,
): PreferencesTableau {
  return { ...preferences, cellules: superposer(preferences.cellules, cleCellule(idLigne, cleChamp), partiel) };
}

export function definirColonne(
  preferences: PreferencesTableau,
  cleChamp: string,
  partiel: AlignementPartiel,
): PreferencesTableau {
  return { ...preferences, colonnes: superposer(preferences.colonnes, cleChamp, partiel) };
}

export function definirDensite(preferences: PreferencesTableau, densite: Densite): PreferencesTableau {
  return estDensite(densite) ? { ...preferences, densiteGlobale: densite } : preferences;
}

/** Nombre affiché sur le bouton « Alignement ». */
export function compterPersonnalisations(preferences: PreferencesTableau): number {
  return (
    Object.keys(preferences.cellules).length +
    Object.keys(preferences.colonnes).length +
    (preferences.densiteGlobale !== 'normal' ? 1 : 0)
  );
}

/** Valeurs effectives d'une cellule : cellule, sinon colonne, sinon défauts. */
export function resoudreCellule(
  preferences: PreferencesTableau,
  idLigne: string,
  cleChamp: string,
  typeChamp: string,
): AlignementCellule {
  const cle = cleCellule(idLigne, cleChamp);
  const cellule = Object.hasOwn(preferences.cellules, cle) ? preferences.cellules[cle] : undefined;
  const colonne = Object.hasOwn(preferences.colonnes, cleChamp) ? preferences.colonnes[cleChamp] : undefined;
  return {
    h: cellule?.h ?? colonne?.h ?? alignementHorizontalParDefaut(cleChamp, typeChamp),
    v: cellule?.v ?? colonne?.v ?? 'middle',
    pad: cellule?.pad ?? colonne?.pad ?? preferences.densiteGlobale ?? 'normal',
  };
}

/** « Alignement », suivi de « (n) » quand le module a des réglages propres. */
export function libelleBoutonAlignement(preferences: PreferencesTableau): string {
  const n = compterPersonnalisations(preferences);
  return n > 0 ? `Alignement (${n})` : 'Alignement';
}
