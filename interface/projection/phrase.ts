// Phrase de synthèse de la projection, en français courant.
import type { ResultatProjection } from './noyau';

export type Formateur = (montant: number) => string;

const duree = (mois: number): string => {
  const ans = Math.floor(mois / 12);
  const reste = mois % 12;
  const a = ans > 0 ? `${ans} an${ans > 1 ? 's' : ''}` : '';
  const m = reste > 0 ? `${reste} mois` : '';
  return [a, m].filter(Boolean).join(' et ') || "moins d'un mois";
};

export function phraseProjection(r: ResultatProjection, dateCible: string, formater: Formateur): string {
  if (r.echeanceDepassee) {
    if (r.cibleAtteinte) return `La date cible du ${dateCible} est passée et l'objectif est atteint.`;
    const delai = r.moisPourCible >= 0 ? ` ; au rythme actuel, il serait atteint dans ${duree(r.moisPourCible)}` : '';
    return `La date cible du ${dateCible} est passée : il manque ${formater(r.ecart)}${delai}.`;
  }
  if (r.cibleAtteinte) {
    return `Au rythme actuel, vous atteindrez ${r.pourcentageAtteint} % de votre objectif au ${dateCible} : aucun effort supplémentaire n'est nécessaire.`;
  }
  return `Au rythme actuel, vous atteindrez ${r.pourcentageAtteint} % de votre objectif au ${dateCible} ; il faut épargner ${formater(r.effortSupplementaire)} de plus par mois.`;
}

/** Délai court pour une carte : « 7 ans et 2 mois », « Déjà atteint », « Jamais ». */
export function delaiCourt(r: ResultatProjection): string {
  if (r.moisPourCible < 0) return 'Jamais';
  return r.moisPourCible === 0 ? 'Déjà atteint' : duree(r.moisPourCible);
}

export function phraseDelai(r: ResultatProjection): string {
  if (r.moisPourCible < 0) return 'Objectif jamais atteint au rythme actuel';
  if (r.moisPourCible === 0) return 'Objectif déjà atteint';
  return `Objectif atteint dans ${duree(r.moisPourCible)} au rythme actuel`;
}
