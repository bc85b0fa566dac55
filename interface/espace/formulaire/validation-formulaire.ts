// Contrôles à l'enregistrement : obligatoires, dates, nombres négatifs, puis nombres entiers
// exacts et longueur des textes (règles communes aux imports et aux téléphones).

import { erreurValeur, messageNegatif } from '../../modules/controle-valeurs';
import { calculerChamps } from '../../modules/evaluation';
import type { DefinitionChamp, DefinitionModule, ValeursFiche } from '../../modules/types';
import { verifierDateStricte } from '../saisies/dates';

export type ErreursChamps = Record<string, string>;

const estBlanc = (v: unknown) => v === undefined || v === null || String(v).trim() === '';

export const messageObligatoire = (libelle: string) => `Le champ « ${libelle} » est obligatoire.`;
export { messageNegatif };

function estNegatif(v: unknown): boolean {
  if (typeof v === 'number') return v < 0;
  if (typeof v === 'string' && v.trim() !== '') {
    const n = Number(v);
    return Number.isFinite(n) && n < 0;
  }
  return false;
}

/** Erreur d'un champ selon la première règle qui s'applique, ou undefined. */
export function erreurChamp(champ: DefinitionChamp, valeur: unknown): string | undefined {
  if (champ.obligatoire && estBlanc(valeur)) return messageObligatoire(champ.libelle);
  if (champ.type === 'date' && !estBlanc(valeur)) {
    const r = verifierDateStricte(String(valeur));
    if (!r.valide) return r.erreur;
  }
  if ((champ.type === 'entier' || champ.type === 'montant') && estNegatif(valeur)) {
    return messageNegatif(champ.libelle);
  }
  return erreurValeur(champ, valeur);
}

/** Erreurs de tous les champs, d'après les valeurs calculées. */
export function validerFiche(module: DefinitionModule, valeursCalculees: ValeursFiche): ErreursChamps {
  const erreurs: ErreursChamps = {};
  for (const champ of module.champs) {
    const e = erreurChamp(champ, valeursCalculees[champ.cle]);
    if (e) erreurs[champ.cle] = e;
  }
  return erreurs;
}

/**
 * Création rapide : champs calculés recalculés, puis première erreur parmi tous les champs
 * (obligatoire, ou « {libellé} : {message} » pour une date invalide).
 */
export function validerCreationRapide(
  module: DefinitionModule,
  valeurs: ValeursFiche,
): { valeurs: ValeursFiche; erreur?: string } {
  const calculees = calculerChamps(module, valeurs);
  for (const champ of module.champs) {
    const v = calculees[champ.cle];
    if (champ.obligatoire && estBlanc(v)) return { valeurs: calculees, erreur: messageObligatoire(champ.libelle) };
    if (champ.type === 'date' && !estBlanc(v)) {
      const r = verifierDateStricte(String(v));
      if (!r.valide) return { valeurs: calculees, erreur: `${champ.libelle} : ${r.erreur}` };
    }
    const e = erreurValeur(champ, v);
    if (e) return { valeurs: calculees, erreur: e };
  }
  return { valeurs: calculees };
}
