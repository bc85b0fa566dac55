// Paquet de synchronisation : construction depuis la base et relecture contrôlée d'un fichier.
import { NOM_PRODUIT } from '../hote/configuration';
import { nombresDeFiche } from '../modules/controle-valeurs';
import { MODULES } from '../modules/registre';
import type { Fiche } from '../modules/types';
import { base } from '../stockage/base';
import { listeDepuisValeur, CLE_TOMBSTONES } from '../stockage/liste-tombstones';
import type { Tombstone } from '../stockage/types';
import { accorderPaquetRecu, marquesSansFiche } from './accord-paquet';
import { estObjet, fichesValides } from '../sauvegarde/fiches-valides';
import { controlerValeursPaquet, ecarterValeursHorsRegle } from './valeurs-paquet';

export interface PaquetSync {
  version_format: number;
  appareil_emetteur: string;
  genere_le: string;
  tables: Record<string, Fiche[]>;
  tombstones: Tombstone[];
  /** Changements non envoyés d'un téléphone : chaque fiche et chaque marque est un changement à examiner. */
  changements_non_envoyes?: true;
  /** Qui a fait ces changements (nom, sinon identifiant). */
  collaborateur?: string;
  /** Version vue par le téléphone avant chaque changement, par table puis par id. */
  base_versions?: Record<string, Record<string, number>>;
}

/** Libellé stable de l'appareil émetteur (information seulement). */
export const APPAREIL_EMETTEUR = `${NOM_PRODUIT} · appareil maître`;

/**
 * Fiches hors formation (exemples compris) et la liste des marques, lues ensemble ; une fiche
 * présente ici ne part jamais avec une marque qui la supprimerait ailleurs.
 */
export async function construirePaquet(maintenant: Date = new Date()): Promise<PaquetSync> {
  const tables = MODULES.map((m) => base.tableFiches(m.table));
  return base.transaction('r', [...tables, base.meta], async () => {
    const contenu: Record<string, Fiche[]> = {};
    for (const [i, m] of MODULES.entries()) {
      contenu[m.table] = await tables[i]!.filter((f) => f.est_formation !== true).toArray();
    }
    const marques = listeDepuisValeur((await base.meta.get(CLE_TOMBSTONES))?.valeur);
    const tombstones = marquesSansFiche(new Map(Object.entries(contenu)), marques);
    return { version_format: 1, appareil_emetteur: APPAREIL_EMETTEUR, genere_le: maintenant.toISOString(), tables: contenu, tombstones };
  });
}

/** Paquet de changements non envoyés d'un téléphone, relu. */
export interface ChangementsLus {
  /** Qui les a faits, vide s'il n'est pas dit. */
  auteur: string;
  /** Version vue avant chaque changement, par table puis par id. */
  bases: Map<string, Map<string, number>>;
  /** Nombre de changements (fiches et suppressions). */
  nombre: number;
  /** Changements hors règle laissés de côté, chacun avec son motif. */
  ecartes: string[];
}

/** Ce qu'un import écrira : fiches contrôlées par table, marques reçues lisibles. */
export interface PaquetLu {
  tables: Map<string, Fiche[]>;
  tombstones: Tombstone[];
  /** Présent quand le paquet porte les changements non envoyés d'un téléphone. */
  changements?: ChangementsLus;
}

const LONGUEUR_MAX_AUTEUR = 120;

/** Versions de base lisibles (entiers sûrs ≥ 0) ; le reste est ignoré. */
function lireBases(v: unknown): Map<string, Map<string, number>> {
  const bases = new Map<string, Map<string, number>>();
  if (!estObjet(v)) return bases;
  for (const [table, parId] of Object.entries(v)) {
    if (!estObjet(parId)) continue;
    const m = new Map<string, number>();
    for (const [id, n] of Object.entries(parId)) if (typeof n === 'number' && Number.isSafeInteger(n) && n >= 0) m.set(id, n);
    bases.set(table, m);
  }
  return bases;
}

function lireChangements(
  brut: Record<string, unknown>,
  tables: ReadonlyMap<string, readonly Fiche[]>,
  marques: readonly Tombstone[],
  ecartes: string[],
): ChangementsLus | undefined {
  if (brut.changements_non_envoyes !== true) return undefined;
  const auteur = typeof brut.collaborateur === 'string' ? brut.collaborateur.trim().slice(0, LONGUEUR_MAX_AUTEUR) : '';
  let nombre = marques.length;
  for (const fiches of tables.values()) nombre += fiches.length;
  return { auteur, bases: lireBases(brut.base_versions), nombre: nombre + ecartes.length, ecartes };
}

/**
 * Relit le texte d'un paquet. Clés ou listes absentes : ignorées ; une fiche qui n'est pas
 * un objet avec un id texte rend tout le fichier invalide, une valeur hors règle le fait
 * refuser (`PaquetRefuse`), avant toute écriture.
 */
export function lirePaquet(texte: string): PaquetLu {
  const brut: unknown = JSON.parse(texte);
  if (!estObjet(brut)) throw new Error('Paquet : objet JSON attendu.');
  const tables = new Map<string, Fiche[]>();
  const recues = estObjet(brut.tables) ? brut.tables : {};
  const deTelephone = brut.changements_non_envoyes === true;
  const ecartes: string[] = [];
  for (const m of MODULES) {
    const liste = recues[m.table];
    if (!Array.isArray(liste)) continue;
    let fiches = fichesValides(liste, m.table).map((f) => nombresDeFiche(m, f));
    if (deTelephone) {
      const tri = ecarterValeursHorsRegle(m, fiches);
      fiches = tri.gardees;
      ecartes.push(...tri.ecartees);
    } else controlerValeursPaquet(m, fiches);
    tables.set(m.table, fiches);
  }
  const accord = accorderPaquetRecu(tables, listeDepuisValeur(brut.tombstones));
  const changements = lireChangements(brut, accord.tables, accord.marques, ecartes);
  return { tables: accord.tables, tombstones: accord.marques, ...(changements ? { changements } : {}) };
}
