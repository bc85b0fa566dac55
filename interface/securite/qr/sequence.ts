// Découpage en blocs, mots de correction par bloc et entrelacement.
import { motsCorrection } from './reed-solomon';
import type { CaracteristiquesVersion } from './versions';

export interface Bloc {
  readonly donnees: Uint8Array;
  readonly correction: Uint8Array;
}

/** Blocs de taille égale, chacun avec ses mots de correction. */
export function decouperEnBlocs(donnees: Uint8Array, version: CaracteristiquesVersion): Bloc[] {
  const taille = donnees.length / version.blocs;
  return Array.from({ length: version.blocs }, (_, b) => {
    const part = donnees.subarray(b * taille, (b + 1) * taille);
    return { donnees: part, correction: motsCorrection(part, version.motsCorrectionParBloc) };
  });
}

function entrelacer(parties: Uint8Array[], sortie: number[]): void {
  const longueur = parties[0]?.length ?? 0;
  for (let i = 0; i < longueur; i++) for (const p of parties) sortie.push(p[i]!);
}

/** Données entrelacées puis corrections entrelacées. */
export function sequenceFinale(donnees: Uint8Array, version: CaracteristiquesVersion): Uint8Array {
  const blocs = decouperEnBlocs(donnees, version);
  const sortie: number[] = [];
  entrelacer(blocs.map((b) => b.donnees), sortie);
  entrelacer(blocs.map((b) => b.correction), sortie);
  return Uint8Array.from(sortie);
}
