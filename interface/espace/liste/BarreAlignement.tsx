// Barre d'alignement et d'espacement des cellules de la liste.
import type { AlignementCellule } from '../../documents/alignement';
import { LIGNE_ENTETE, resoudreCellule } from '../../documents/preferences-tableau';
import type { DefinitionModule } from '../../modules/types';
import type { Alignement } from './use-alignement';

type Groupe<K extends keyof AlignementCellule> = {
  nom: string;
  cle: K;
  choix: readonly (readonly [AlignementCellule[K], string])[];
};

const HORIZONTAL: Groupe<'h'> = { nom: 'Horizontal', cle: 'h', choix: [['left', 'Gauche'], ['center', 'Centré'], ['right', 'Droite']] };
const VERTICAL: Groupe<'v'> = { nom: 'Vertical', cle: 'v', choix: [['top', 'Haut'], ['middle', 'Milieu'], ['bottom', 'Bas']] };
const MARGES: Groupe<'pad'> = { nom: 'Marges', cle: 'pad', choix: [['compact', 'Compact'], ['normal', 'Normal'], ['confort', 'Confort']] };

export function BarreAlignement({ module, alignement }: { module: DefinitionModule; alignement: Alignement }) {
  const { cible, portee, preferences } = alignement;
  const champ = cible ? module.champs.find((c) => c.cle === cible.cle) : undefined;
  const libelle = champ?.libelle ?? cible?.cle ?? '';
  const texteCible = !cible
    ? 'Cliquez sur une cellule du tableau'
    : cible.ligne === LIGNE_ENTETE
      ? `En-tête · ${libelle}`
      : `Ligne ${cible.numero} · ${libelle}`;
  const valeurs: AlignementCellule = cible
    ? resoudreCellule(preferences, cible.ligne, cible.cle, champ?.type ?? '')
    : { h: 'left', v: 'middle', pad: preferences.densiteGlobale };

  const groupe = <K extends keyof AlignementCellule>(g: Groupe<K>, desactive: boolean) => (
    <div class="nk-groupe" role="group" aria-label={g.nom}>
      <span class="nk-groupe-nom">{g.nom}</span>
      {g.choix.map(([valeur, texte]) => (
        <button
          key={String(valeur)}
          type="button"
          class={`nk-bouton nk-bouton-petit${valeurs[g.cle] === valeur ? ' nk-bouton-principal' : ''}`}
          aria-pressed={valeurs[g.cle] === valeur}
          disabled={desactive}
          onClick={() => alignement.appliquer({ [g.cle]: valeur } as Partial<AlignementCellule>)}
        >
          {texte}
        </button>
      ))}
    </div>
  );

  return (
    <div class="nk-barre-alignement" role="toolbar" aria-label="Alignement et espacement des cellules du tableau">
      <span class="nk-cible-texte">{texteCible}</span>
      <div class="nk-groupe" role="group" aria-label="Portée">
        <span class="nk-groupe-nom">Portée</span>
        {(['cellule', 'colonne'] as const).map((p) => (
          <button
            key={p}
            type="button"
            class={`nk-bouton nk-bouton-petit${portee === p ? ' nk-bouton-principal' : ''}`}
            aria-pressed={portee === p}
            onClick={() => alignement.setPortee(p)}
          >
            {p === 'cellule' ? 'Cellule' : 'Colonne'}
          </button>
        ))}
      </div>
      {groupe(HORIZONTAL, !cible)}
      {groupe(VERTICAL, !cible)}
      {groupe(MARGES, false)}
      <button type="button" class="nk-bouton nk-bouton-petit" onClick={alignement.reinitialiser}>
        Réinitialiser
      </button>
    </div>
  );
}
