// Alignement d'une cellule de tableau, commun à la liste, à l'aperçu A4, à l'impression et au PDF.

export type AlignementHorizontal = 'left' | 'center' | 'right';
export type AlignementVertical = 'top' | 'middle' | 'bottom';
export type Densite = 'compact' | 'normal' | 'confort';

export interface AlignementCellule {
  h: AlignementHorizontal;
  v: AlignementVertical;
  pad: Densite;
}

export const HORIZONTAUX: readonly AlignementHorizontal[] = ['left', 'center', 'right'];
export const VERTICAUX: readonly AlignementVertical[] = ['top', 'middle', 'bottom'];
export const DENSITES: readonly Densite[] = ['compact', 'normal', 'confort'];

/** Marges CSS (verticale puis horizontale) à l'écran, à l'impression et dans l'aperçu. */
export const MARGES_CSS: Readonly<Record<Densite, string>> = {
  compact: '6px 9px',
  normal: '10px 12px',
  confort: '14px 16px',
};

export const estHorizontal = (v: unknown): v is AlignementHorizontal =>
  HORIZONTAUX.includes(v as AlignementHorizontal);
export const estVertical = (v: unknown): v is AlignementVertical => VERTICAUX.includes(v as AlignementVertical);
export const estDensite = (v: unknown): v is Densite => DENSITES.includes(v as Densite);

const MOTS_NUMERIQUES_CALCULE = [
  'total', 'reste', 'valeur', 'montant', 'cout', 'recette', 'solde', 'net', 'brut', 'prix', 'part',
  'ecart', 'arriere', 'avance', 'moyenne', 'note', 'taux', 'qte', 'quantite', 'nb', 'nombre',
];
const MOTS_NUMERIQUES = [
  'montant', 'prix', 'total', 'reste', 'solde', 'tarif', 'cout', 'recette', 'salaire', 'frais',
  'ecolage', 'acompte', 'versement', 'qte', 'quantite', 'moyenne',
];
const DEBUT_CENTRE = /^(code|ref|reference|numero|num|matricule|immatriculation|prefixe|identifiant|id\b)/;

const contientUn = (texte: string, mots: readonly string[]) => mots.some((m) => texte.includes(m));

/** Alignement horizontal par défaut : nombres à droite, codes, dates et statuts au centre. */
export function alignementHorizontalParDefaut(cle: string, type: string): AlignementHorizontal {
  const k = cle.toLowerCase();
  const t = type.toLowerCase();
  const numerique =
    t === 'montant' || t === 'decimal' || t === 'entier'
      ? true
      : t === 'calcule'
        ? contientUn(k, MOTS_NUMERIQUES_CALCULE)
        : contientUn(k, MOTS_NUMERIQUES);
  if (numerique) return 'right';
  if (t === 'date' || t === 'statut') return 'center';
  if (DEBUT_CENTRE.test(k.trim()) || contientUn(k, ['date', 'statut', 'etat'])) return 'center';
  return 'left';
}
