// Disposition en lignes des champs d'un formulaire sur grand écran.

import type { DefinitionChamp } from '../../modules/types';
import { POIDS_PROFIL, profilChamp, type ProfilChamp } from './profils-champ';
import { pourcentagesLigne } from './pourcentages-ligne';

export interface DispositionChamp {
  cle: string;
  profil: ProfilChamp;
  poidsBase: number;
  /** Part de la ligne, en pourcentage entier. */
  pourcentage: number;
  /** Numéro de ligne à partir de 0. */
  ligneIndex: number;
}

export const CHAMPS_PAR_LIGNE_MAX = 4;
export const POIDS_LIGNE_MAX = 100;
/** Poids total toléré quand un champ court isolé rejoint la ligne précédente. */
export const POIDS_LIGNE_TOLERE = 115;
const POIDS_CHAMP_COURT = 30;

const totalPoids = (ligne: readonly number[]) => ligne.reduce((s, p) => s + p, 0);

/** Regroupe des poids en lignes (indices des champs, ordre conservé). */
export function repartirEnLignes(poids: readonly number[]): number[][] {
  const lignes: number[][] = [];
  let courante: number[] = [];
  let total = 0;
  const fermer = () => {
    if (courante.length > 0) lignes.push(courante);
    courante = [];
    total = 0;
  };
  poids.forEach((p, i) => {
    if (p >= POIDS_LIGNE_MAX) {
      fermer();
      lignes.push([i]);
      return;
    }
    if (courante.length > 0 && (total + p > POIDS_LIGNE_MAX || courante.length >= CHAMPS_PAR_LIGNE_MAX)) {
      fermer();
    }
    courante.push(i);
    total += p;
  });
  fermer();

  // Un champ court resté seul rejoint la ligne précédente, ou en reçoit le dernier champ.
  const poidsDe = (ligne: readonly number[]) => ligne.map((i) => poids[i]!);
  for (let l = 1; l < lignes.length; ) {
    const ligne = lignes[l]!;
    const precedente = lignes[l - 1]!;
    const seul = ligne.length === 1 && poids[ligne[0]!]! <= POIDS_CHAMP_COURT;
    if (seul && poids[precedente[0]!]! < POIDS_LIGNE_MAX) {
      const p = poids[ligne[0]!]!;
      if (precedente.length < CHAMPS_PAR_LIGNE_MAX && totalPoids(poidsDe(precedente)) + p <= POIDS_LIGNE_TOLERE) {
        precedente.push(ligne[0]!);
        lignes.splice(l, 1);
        continue;
      }
      if (precedente.length >= 2) ligne.unshift(precedente.pop()!);
    }
    l++;
  }
  return lignes;
}

/** Profil, poids, ligne et pourcentage de chaque champ affiché, dans l'ordre reçu. */
export function dispositionFormulaire(champs: readonly DefinitionChamp[]): DispositionChamp[] {
  const profils = champs.map(profilChamp);
  const poids = profils.map((p) => POIDS_PROFIL[p]);
  const resultat: DispositionChamp[] = [];
  repartirEnLignes(poids).forEach((ligne, ligneIndex) => {
    const pourcentages = pourcentagesLigne(ligne.map((i) => poids[i]!));
    ligne.forEach((i, k) => {
      resultat.push({
        cle: champs[i]!.cle,
        profil: profils[i]!,
        poidsBase: poids[i]!,
        pourcentage: pourcentages[k]!,
        ligneIndex,
      });
    });
  });
  return resultat;
}
