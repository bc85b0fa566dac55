// Propriétés communes des saisies du formulaire.
import type { DefinitionChamp } from '../../modules/types';

export interface ProprietesSaisie {
  champ: DefinitionChamp;
  id: string;
  valeur: unknown;
  devise: string;
  /** Libellé affiché (nom accessible du calendrier). */
  libelle: string;
  exemple: string;
  invalide: boolean;
  idDescription?: string;
  onChange: (valeur: unknown) => void;
  /** Erreur propre au champ (contrôle pendant la frappe), affichée avant celle du formulaire. */
  definirErreurPropre: (erreur: string | undefined) => void;
  /** Listes sans entrée vide (création rapide). */
  sansChoixVide?: boolean;
  suggestions?: readonly string[];
  creationRapide?: { objet: string; ouvrir: () => void };
}
