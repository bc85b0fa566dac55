// Droits de l'espace de travail et messages de refus.

import { droitsDuRole } from '../securite/roles';

export interface DroitsEspace {
  ecrire: boolean;
  supprimer: boolean;
}

/** Écriture : propriétaire, gestionnaire, opérateur ; suppression : propriétaire, gestionnaire. */
export function droitsEspace(role: unknown): DroitsEspace {
  const d = droitsDuRole(role);
  return { ecrire: d.peutEcrire, supprimer: d.peutSupprimer };
}

export const MESSAGES_ESPACE = {
  suppressionInterdite: "Votre rôle ne permet pas la suppression d'enregistrements.",
  creationInterdite: "Rôle Lecteur : la création d'enregistrements n'est pas autorisée.",
  modificationInterdite: "Rôle Lecteur : la modification n'est pas autorisée.",
  enregistrementInterdit: 'Rôle Lecteur : enregistrement refusé (lecture seule).',
  creationRapideInterdite: 'Rôle Lecteur : création refusée.',
  suppressionRefusee: "Suppression refusée par l'appareil maître.",
  supprimees: (n: number) => `${n} élément(s) supprimé(s) définitivement.`,
  ficheSupprimeeAilleurs: 'Cette fiche a été supprimée par ailleurs (autre appareil ou synchronisation) : retour à la liste.',
  modifiee: 'Modifications enregistrées.',
  creee: 'Enregistrement créé avec succès.',
  nonApplique: 'Enregistrement non appliqué.',
  creationRapideRefusee: 'Création rapide refusée.',
  creeEtSelectionne: (objet: string, cle: string) => `${objet} « ${cle} » créé et sélectionné.`,
  saisieReprise:
    "Vos modifications de cette fiche, non enregistrées au verrouillage, sont reprises ci-dessous : enregistrez-les avec « Mettre à jour », ou quittez le formulaire (« Annuler ») puis choisissez « Abandonner » pour les abandonner.",
} as const;
