// Orientation A4 mémorisée par sorte de document, propre à chaque appareil.

import {
  effacerCle,
  ecrireJson,
  estObjet,
  lireJson,
  stockageLocal,
  type StockageCleValeur,
} from '../stockage/cle-valeur';

export type Orientation = 'portrait' | 'landscape';
export type SorteDocument = 'fiche' | 'liste' | 'vierge' | 'contrat';

export interface PreferencesOrientation {
  fiche: Orientation;
  liste: Orientation;
  vierge: Orientation;
  contrat: Orientation;
  /** Dernière orientation choisie, toutes sortes confondues. */
  derniere: Orientation;
}

export const CLE_ORIENTATIONS = 'nakori-doc-orientation-v1';

export const LIBELLES_ORIENTATION: Readonly<Record<Orientation, string>> = {
  portrait: 'Portrait (A4 vertical)',
  landscape: 'Paysage (A4 horizontal)',
};
export const LIBELLES_COURTS_ORIENTATION: Readonly<Record<Orientation, string>> = {
  portrait: 'Portrait',
  landscape: 'Paysage',
};

export const estOrientation = (v: unknown): v is Orientation => v === 'portrait' || v === 'landscape';

/** Paysage pour les listes et les fiches vierges, portrait pour le reste. */
export function orientationRecommandee(sorte: string): Orientation {
  return sorte === 'liste' || sorte === 'vierge' ? 'landscape' : 'portrait';
}

export function orientationsParDefaut(): PreferencesOrientation {
  return { fiche: 'portrait', liste: 'landscape', vierge: 'landscape', contrat: 'portrait', derniere: 'portrait' };
}

const CLES = ['fiche', 'liste', 'vierge', 'contrat', 'derniere'] as const;

/** Préférences complètes : chaque clé valide stockée, sinon sa valeur par défaut. */
export function lireOrientations(stockage: StockageCleValeur | null = stockageLocal()): PreferencesOrientation {
  const prefs = orientationsParDefaut();
  const lu = lireJson(stockage, CLE_ORIENTATIONS);
  if (!estObjet(lu)) return prefs;
  for (const cle of CLES) {
    const v = lu[cle];
    if (estOrientation(v)) prefs[cle] = v;
  }
  return prefs;
}

export function orientationDe(
  sorte: keyof PreferencesOrientation,
  stockage: StockageCleValeur | null = stockageLocal(),
): Orientation {
  return lireOrientations(stockage)[sorte];
}

/** Mémorise l'orientation d'une sorte (et comme dernière choisie) ; renvoie le tout. */
export function definirOrientation(
  sorte: SorteDocument,
  orientation: Orientation,
  stockage: StockageCleValeur | null = stockageLocal(),
): PreferencesOrientation {
  const prefs = lireOrientations(stockage);
  if (!estOrientation(orientation)) return prefs;
  prefs[sorte] = orientation;
  prefs.derniere = orientation;
  ecrireJson(stockage, CLE_ORIENTATIONS, prefs);
  return prefs;
}

export function reinitialiserOrientations(
  stockage: StockageCleValeur | null = stockageLocal(),
): PreferencesOrientation {
  effacerCle(stockage, CLE_ORIENTATIONS);
  return orientationsParDefaut();
}
