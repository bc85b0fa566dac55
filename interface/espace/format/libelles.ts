// Libellé court d'un champ (formulaires, page fiche, champ date).

import type { DefinitionChamp } from '../../modules/types';
import { libellePorteDevise } from './regles-montant';

/** Libellé nettoyé, suivi de « (devise) » quand le champ est un montant. */
export function libelleCourt(
  champ: Pick<DefinitionChamp, 'cle' | 'libelle' | 'type'>,
  devise: string,
): string {
  const libelle = champ.libelle.trim();
  const d = devise.trim();
  if (d !== '' && libellePorteDevise(champ)) return `${libelle} (${d})`;
  return libelle;
}
