// Sélecteur d'orientation A4 : « Portrait » / « Paysage », le choix courant en bouton principal.
import {
  LIBELLES_COURTS_ORIENTATION,
  orientationRecommandee,
  type Orientation,
} from '../../documents/orientations';

const ORIENTATIONS: readonly Orientation[] = ['portrait', 'landscape'];

export function SelecteurOrientation(props: {
  valeur: Orientation;
  onChange: (o: Orientation) => void;
  /** Préfixe des identifiants de test (« orientation-liste », « orientation-fiche »…). */
  prefixe: string;
  /** Forme complète : ajoute « (Recommandé : …) » pour cette sorte de document. */
  sorteRecommandee?: string;
}) {
  return (
    <div
      class="nk-orientation"
      role="radiogroup"
      aria-label="Orientation du document A4 (impression et PDF)"
      data-testid={`${props.prefixe}-selecteur`}
    >
      <span class="nk-orientation-legende">Orientation :</span>
      {ORIENTATIONS.map((o) => (
        <button
          key={o}
          type="button"
          role="radio"
          aria-checked={props.valeur === o}
          class={`nk-bouton nk-bouton-petit${props.valeur === o ? ' nk-bouton-principal' : ''}`}
          data-testid={`${props.prefixe}-${o}`}
          onClick={() => props.onChange(o)}
        >
          {LIBELLES_COURTS_ORIENTATION[o]}
        </button>
      ))}
      {props.sorteRecommandee !== undefined && (
        <span class="nk-orientation-reco">
          (Recommandé : {LIBELLES_COURTS_ORIENTATION[orientationRecommandee(props.sorteRecommandee)]})
        </span>
      )}
    </div>
  );
}
