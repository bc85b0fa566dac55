// Choix Portrait / Paysage d'une sorte de document, partagé par les paramètres et l'espace de
// travail : groupe de boutons radio, flèches pour changer, le choix courant en bouton principal.
import { LIBELLES_COURTS_ORIENTATION, orientationRecommandee, type Orientation } from './orientations';

const ORIENTATIONS: readonly Orientation[] = ['portrait', 'landscape'];

/** Classes de l'écran qui l'accueille (boutons du cadre ou de l'espace de travail). */
export interface ClassesSelecteur {
  groupe: string;
  legende: string;
  recommande: string;
  bouton: string;
  choisi: string;
}

export function SelecteurOrientation(p: {
  valeur: Orientation;
  surChoix: (o: Orientation) => void;
  /** Préfixe des identifiants de test (« orientation-liste », « param-orientation-fiche »…). */
  prefixe: string;
  classes: ClassesSelecteur;
  /** Forme complète : ajoute « (Recommandé : …) » pour cette sorte de document. */
  sorteRecommandee?: string;
  /** Élément qui nomme ce groupe quand plusieurs groupes se côtoient. */
  idLibelle?: string;
}) {
  const deplacer = (e: KeyboardEvent) => {
    if (!['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown'].includes(e.key)) return;
    e.preventDefault();
    const autre = p.valeur === 'portrait' ? 'landscape' : 'portrait';
    p.surChoix(autre);
    (e.currentTarget as HTMLElement).querySelector<HTMLElement>(`[data-testid="${p.prefixe}-${autre}"]`)?.focus();
  };
  return (
    <div
      class={p.classes.groupe}
      role="radiogroup"
      aria-label={p.idLibelle ? undefined : 'Orientation du document A4 (impression et PDF)'}
      aria-labelledby={p.idLibelle}
      data-testid={`${p.prefixe}-selecteur`}
      onKeyDown={deplacer}
    >
      <span class={p.classes.legende} aria-hidden="true">
        Orientation :
      </span>
      {ORIENTATIONS.map((o) => (
        <button
          key={o}
          type="button"
          role="radio"
          aria-checked={p.valeur === o}
          tabIndex={p.valeur === o ? 0 : -1}
          class={p.valeur === o ? `${p.classes.bouton} ${p.classes.choisi}` : p.classes.bouton}
          data-testid={`${p.prefixe}-${o}`}
          onClick={() => p.surChoix(o)}
        >
          {LIBELLES_COURTS_ORIENTATION[o]}
        </button>
      ))}
      {p.sorteRecommandee !== undefined && (
        <span class={p.classes.recommande}>(Recommandé : {LIBELLES_COURTS_ORIENTATION[orientationRecommandee(p.sorteRecommandee)]})</span>
      )}
    </div>
  );
}
