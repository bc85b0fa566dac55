// Textes d'un champ de formulaire : indication, texte d'exemple, bulle du libellé.

import type { DefinitionChamp } from '../../modules/types';

export function indicationChamp(champ: Pick<DefinitionChamp, 'type' | 'libelle'>): string {
  switch (champ.type) {
    case 'montant':
      return 'Chiffres uniquement (espaces auto)';
    case 'calcule':
      return 'Calcul automatique en temps réel';
    case 'select':
    case 'statut':
      return 'Choisir une option';
    case 'textarea':
      return 'Notes facultatives';
    default:
      return `Renseigner : ${champ.libelle.toLowerCase()}`;
  }
}

export function exempleSaisie(champ: Pick<DefinitionChamp, 'type' | 'libelle'>): string {
  switch (champ.type) {
    case 'montant':
      return 'Ex. 25 000';
    case 'entier':
      return 'Ex. 1';
    case 'textarea':
      return 'Précisions ou notes (facultatif)';
    default:
      return `Saisir ${champ.libelle.toLowerCase()}`;
  }
}

export function bulleLibelle(champ: Pick<DefinitionChamp, 'type' | 'libelle'>): string {
  return `${champ.libelle} — ${indicationChamp(champ)}`;
}
