// Texte → symbole QR : mode octet, niveau L, versions 1 à 8, masque 000.
import { motsDonnees } from './donnees';
import { matriceDeFonction } from './motifs';
import { placerDonnees, poserFormat } from './placement';
import { sequenceFinale } from './sequence';
import { OCTETS_QR_MAX, VERSIONS, choisirVersion, type Version } from './versions';

export interface SymboleQr {
  readonly version: Version;
  /** Côté en modules, zone de silence non comprise. */
  readonly taille: number;
  /** modules[ligne][colonne], vrai pour un module sombre. */
  readonly modules: boolean[][];
}

export type ResultatSymbole = ({ ok: true } & SymboleQr) | { ok: false; message: string };

/** Octets UTF-8 → symbole ; au-delà de la version 8 le texte est refusé, jamais coupé. */
export function symboleDepuisOctets(octets: Uint8Array): ResultatSymbole {
  const version = choisirVersion(octets.length);
  if (version === null) {
    return {
      ok: false,
      message: `Texte trop long pour le code QR : ${octets.length} octets en UTF-8, ${OCTETS_QR_MAX} au plus.`,
    };
  }
  const carac = VERSIONS[version];
  const m = matriceDeFonction(version, carac);
  placerDonnees(m, sequenceFinale(motsDonnees(octets, carac.motsDonnees), carac));
  poserFormat(m);
  return { ok: true, version, taille: carac.taille, modules: m.enLignes() };
}

export function symboleQr(texte: string): ResultatSymbole {
  return symboleDepuisOctets(new TextEncoder().encode(texte));
}
