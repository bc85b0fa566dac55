import {
  LIBELLES_COURTS_ORIENTATION,
  orientationRecommandee,
  type Orientation,
} from '../documents/orientations';

const ORIENTATIONS: Orientation[] = ['portrait', 'landscape'];

// Choix Portrait / Paysage d'une sorte de document ; la forme complète rappelle la recommandation.
export function SelecteurOrientation({
  sorte,
  valeur,
  prefixe,
  compact = false,
  idLibelle,
  surChoix,
}: {
  sorte: string;
  valeur: Orientation;
  prefixe: string;
  compact?: boolean;
  /** Élément qui nomme ce groupe quand plusieurs groupes se côtoient. */
  idLibelle?: string;
  surChoix: (o: Orientation) => void;
}) {
  const deplacer = (e: KeyboardEvent) => {
    if (!['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown'].includes(e.key)) return;
    e.preventDefault();
    const autre = valeur === 'portrait' ? 'landscape' : 'portrait';
    surChoix(autre);
    (e.currentTarget as HTMLElement).querySelector<HTMLElement>(`[data-testid="${prefixe}-${autre}"]`)?.focus();
  };
  return (
    <div
      class="selecteur-orientation"
      role="radiogroup"
      aria-label={idLibelle ? undefined : 'Orientation du document A4 (impression et PDF)'}
      aria-labelledby={idLibelle}
      data-testid={`${prefixe}-selecteur`}
      onKeyDown={deplacer}
    >
      <span class="selecteur-legende" aria-hidden="true">
        Orientation :
      </span>
      {ORIENTATIONS.map((o) => (
        <button
          key={o}
          type="button"
          role="radio"
          aria-checked={valeur === o}
          tabIndex={valeur === o ? 0 : -1}
          class={valeur === o ? 'bouton bouton-primaire' : 'bouton'}
          data-testid={`${prefixe}-${o}`}
          onClick={() => surChoix(o)}
        >
          {LIBELLES_COURTS_ORIENTATION[o]}
        </button>
      ))}
      {!compact && <span class="selecteur-recommande">(Recommandé : {LIBELLES_COURTS_ORIENTATION[orientationRecommandee(sorte)]})</span>}
    </div>
  );
}
