// Épargne mensuelle tapée dans les hypothèses : même règle que les montants des fiches (entier
// exact de 0 au maximum, blancs permis, ni décimale, ni exposant, ni lettre, ni signe). Pur.
import { lireNombre } from '../modules/controle-valeurs';
import { NOMBRE_MAX_TEXTE } from '../modules/limites';

export type LectureEpargne = { valeur: number | null; erreur: string | null };

/** Vide : versements des contrats, sans erreur ; texte refusé : versements des contrats et pourquoi. */
export function lireEpargneSaisie(texte: string, devise: string): LectureEpargne {
  const r = lireNombre(texte, 'Épargne mensuelle');
  if (r.ok) return { valeur: r.valeur === '' ? null : r.valeur, erreur: null };
  const unite = devise ? ` en ${devise}` : '';
  return {
    valeur: null,
    erreur: `Épargne mensuelle non prise en compte : tapez un montant entier${unite}, de 0 à ${NOMBRE_MAX_TEXTE}, en chiffres seulement (ni décimale, ni exposant, ni lettre, ni signe moins). En attendant, les versements prévus des contrats sont projetés.`,
  };
}
