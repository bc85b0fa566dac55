// Trois colonnes de la liste compacte sur téléphone, choisies depuis la définition du module.

import type { DefinitionChamp, DefinitionModule, TypeChamp } from '../../modules/types';
import { estMontantTelephone } from '../format/regles-montant';

export type AlignementColonne = 'left' | 'center' | 'right';

export interface ColonneListeTelephone {
  cle: string;
  libelleCourt: string;
  type: TypeChamp;
  align: AlignementColonne;
  estMontant: boolean;
}

export const COLONNES_TELEPHONE = 3;

/** En-tête court : sans parenthèses, « Statut », « Date », ou au plus 13 caractères. */
export function enteteCourt(libelle: string): string {
  const sansParentheses = libelle.replace(/\([^)]*\)/g, ' ').replace(/\s+/g, ' ').trim();
  if (sansParentheses.startsWith('Statut')) return 'Statut';
  if (sansParentheses.startsWith('Date')) return 'Date';
  const lettres = [...sansParentheses];
  if (lettres.length <= 13) return sansParentheses;
  const premierMot = sansParentheses.split(' ')[0] ?? '';
  const longueurMot = [...premierMot].length;
  if (longueurMot >= 4 && longueurMot <= 13) return premierMot;
  return lettres.slice(0, 12).join('').trimEnd();
}

function alignement(champ: DefinitionChamp, estMontant: boolean): AlignementColonne {
  if (estMontant || champ.type === 'entier') return 'right';
  if (champ.type === 'statut' || champ.type === 'date') return 'center';
  return 'left';
}

/** Colonnes de la liste téléphone : première colonne, suivantes, montant, puis statut. */
export function colonnesTelephone(module: DefinitionModule): ColonneListeTelephone[] {
  const parCle = new Map(module.champs.map((c) => [c.cle, c] as const));
  const source =
    module.colonnes.length > 0
      ? module.colonnes.map((cle) => parCle.get(cle)).filter((c): c is DefinitionChamp => c !== undefined)
      : module.champs.slice(0, COLONNES_TELEPHONE);
  const [premiere, ...suivantes] = source;
  if (!premiere) return [];

  // Statut et montant sont cherchés après la première colonne, pour ne jamais la doubler.
  const statut = suivantes.find((c) => c.type === 'statut');
  const montant = suivantes.find((c) => estMontantTelephone(c.cle, c.type));
  const places = statut ? COLONNES_TELEPHONE - 1 : COLONNES_TELEPHONE;

  const prises: DefinitionChamp[] = [premiere];
  for (const c of suivantes) {
    if (prises.length >= places) break;
    if (c === statut || c === montant) continue;
    prises.push(c);
  }
  if (montant && !prises.includes(montant)) {
    if (prises.length < places) prises.push(montant);
    else prises[prises.length - 1] = montant;
  }
  if (statut) prises.push(statut);

  return prises.map((champ) => {
    const estMontant = estMontantTelephone(champ.cle, champ.type);
    return {
      cle: champ.cle,
      libelleCourt: enteteCourt(champ.libelle),
      type: champ.type,
      align: alignement(champ, estMontant),
      estMontant,
    };
  });
}
