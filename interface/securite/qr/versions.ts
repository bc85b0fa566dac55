// Table des versions 1 à 8, niveau de correction L, et mots fixes de format et de version.

export type Version = 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8;

export interface CaracteristiquesVersion {
  /** Côté du symbole en modules, zone de silence non comprise. */
  readonly taille: number;
  readonly motsDonnees: number;
  readonly motsCorrectionParBloc: number;
  readonly blocs: number;
  readonly centresAlignement: readonly number[];
}

export const VERSIONS: Readonly<Record<Version, CaracteristiquesVersion>> = {
  1: { taille: 21, motsDonnees: 19, motsCorrectionParBloc: 7, blocs: 1, centresAlignement: [] },
  2: { taille: 25, motsDonnees: 34, motsCorrectionParBloc: 10, blocs: 1, centresAlignement: [6, 18] },
  3: { taille: 29, motsDonnees: 55, motsCorrectionParBloc: 15, blocs: 1, centresAlignement: [6, 22] },
  4: { taille: 33, motsDonnees: 80, motsCorrectionParBloc: 20, blocs: 1, centresAlignement: [6, 26] },
  5: { taille: 37, motsDonnees: 108, motsCorrectionParBloc: 26, blocs: 1, centresAlignement: [6, 30] },
  6: { taille: 41, motsDonnees: 136, motsCorrectionParBloc: 18, blocs: 2, centresAlignement: [6, 34] },
  7: { taille: 45, motsDonnees: 156, motsCorrectionParBloc: 20, blocs: 2, centresAlignement: [6, 22, 38] },
  8: { taille: 49, motsDonnees: 194, motsCorrectionParBloc: 24, blocs: 2, centresAlignement: [6, 24, 42] },
};

export const LISTE_VERSIONS: readonly Version[] = [1, 2, 3, 4, 5, 6, 7, 8];

/** Niveau L, masque 000, code BCH et masquage compris. */
export const MOT_FORMAT = 0x77c4;

/** Informations de version (18 bits), versions 7 et 8 seulement. */
export const MOTS_VERSION: Readonly<Partial<Record<Version, number>>> = { 7: 0x07c94, 8: 0x085bc };

/** Octets de texte que porte une version : mots de données moins l'en-tête (mode et longueur). */
export function capaciteOctets(version: Version): number {
  return VERSIONS[version].motsDonnees - 2;
}

export const OCTETS_QR_MAX = capaciteOctets(8);

/** Plus petite version qui porte ce nombre d'octets ; null au-delà de la version 8. */
export function choisirVersion(nbOctets: number): Version | null {
  return LISTE_VERSIONS.find((v) => capaciteOctets(v) >= nbOctets) ?? null;
}
