// Calendrier du champ date : ±10 ans, listes des mois et des années, grille du lundi,
// « Aujourd'hui », « Système », « Fermer ». Flèches pour changer de jour, Entrée pour choisir.
import { useEffect, useLayoutEffect, useRef, useState, type MutableRef } from 'preact/hooks';
import {
  ANNEE_CALENDRIER_MAX,
  ANNEE_CALENDRIER_MIN,
  ANNEES_CALENDRIER,
  avancerDixAns,
  grilleMois,
  JOURS_SEMAINE,
  MOIS_CALENDRIER,
  reculerDixAns,
  texteDate,
  type MoisAffiche,
} from './calendrier';
import { verifierDateStricte } from './dates';
import { placerFlottant } from './placement-flottant';

/** Le calendrier flotte au-dessus de tout (dialogue compris), entier dans la fenêtre. */
function usePlacement(boite: MutableRef<HTMLDivElement | null>, ancre: MutableRef<HTMLElement | null>) {
  useLayoutEffect(() => {
    const placer = () => {
      const el = boite.current;
      const a = ancre.current?.getBoundingClientRect();
      if (!el || !a) return;
      const p = placerFlottant(
        { haut: a.top, gauche: a.left, largeur: a.width, hauteur: a.height },
        { largeur: el.offsetWidth, hauteur: el.offsetHeight },
        { largeur: document.documentElement.clientWidth, hauteur: window.innerHeight },
      );
      el.style.top = `${p.haut}px`;
      el.style.left = `${p.gauche}px`;
    };
    placer();
    window.addEventListener('resize', placer);
    document.addEventListener('scroll', placer, true);
    return () => {
      window.removeEventListener('resize', placer);
      document.removeEventListener('scroll', placer, true);
    };
  }, [boite, ancre]);
}

export function CalendrierDate(props: {
  /** Élément sous lequel le calendrier s'ouvre (la ligne du champ). */
  ancre: MutableRef<HTMLElement | null>;
  libelle: string;
  valeur: string;
  /** Ouvert au clavier : focus placé sur le jour choisi (sinon le 1er du mois). */
  focusInitial?: boolean;
  affiche: MoisAffiche;
  setAffiche: (m: MoisAffiche) => void;
  onChoisir: (texte: string) => void;
  onAujourdhui: () => void;
  onSysteme: () => void;
  onFermer: () => void;
}) {
  const { mois, annee } = props.affiche;
  const { vides, jours } = grilleMois(mois, annee);
  const choisie = verifierDateStricte(props.valeur).valide ? props.valeur.trim() : '';
  const [focus, setFocus] = useState<number>(() => {
    const j = Number(choisie.slice(0, 2));
    return choisie && Number(choisie.slice(3, 5)) === mois && Number(choisie.slice(6)) === annee ? j : 1;
  });
  const grille = useRef<HTMLDivElement>(null);
  const boite = useRef<HTMLDivElement>(null);
  const clavierActif = useRef(props.focusInitial === true);
  usePlacement(boite, props.ancre);

  useEffect(() => {
    if (!clavierActif.current) return;
    grille.current?.querySelector<HTMLElement>(`[data-jour="${focus}"]`)?.focus();
  }, [focus, mois, annee]);

  const deplacer = (delta: number) => {
    let j = Math.min(focus, jours) + delta;
    let m = mois;
    let a = annee;
    if (j < 1) {
      m -= 1;
      if (m < 1) ((m = 12), (a -= 1));
      if (a < ANNEE_CALENDRIER_MIN) return;
      j += grilleMois(m, a).jours;
    } else if (j > jours) {
      j -= jours;
      m += 1;
      if (m > 12) ((m = 1), (a += 1));
      if (a > ANNEE_CALENDRIER_MAX) return;
    }
    clavierActif.current = true;
    if (m !== mois || a !== annee) props.setAffiche({ mois: m, annee: a });
    setFocus(j);
  };

  const auClavier = (ev: KeyboardEvent) => {
    const pas: Record<string, number> = { ArrowLeft: -1, ArrowRight: 1, ArrowUp: -7, ArrowDown: 7 };
    const d = pas[ev.key];
    if (d !== undefined && (ev.target as HTMLElement).dataset.jour) {
      ev.preventDefault();
      deplacer(d);
    }
  };

  const cases = [];
  for (let i = 0; i < vides; i++) cases.push(<span key={`v${i}`} class="nk-cal-vide" aria-hidden="true" />);
  for (let j = 1; j <= jours; j++) {
    const texte = texteDate(j, mois, annee);
    const marque = texte === choisie;
    cases.push(
      <button
        key={j}
        type="button"
        class={`nk-cal-jour${marque ? ' nk-cal-choisi' : ''}`}
        data-jour={j}
        tabIndex={j === Math.min(focus, jours) ? 0 : -1}
        aria-pressed={marque}
        aria-label={`${j} ${MOIS_CALENDRIER[mois - 1]} ${annee}`}
        onClick={() => props.onChoisir(texte)}
      >
        {j}
      </button>,
    );
  }

  return (
    <div ref={boite} class="nk-calendrier" role="dialog" aria-label={`Calendrier ${props.libelle}`}>
      <div class="nk-cal-haut">
        <button
          type="button"
          class="nk-bouton nk-bouton-petit"
          title="Reculer de 10 ans"
          onClick={() => props.setAffiche({ mois, annee: reculerDixAns(annee) })}
        >
          -10a
        </button>
        <select aria-label="Mois" value={String(mois)} onChange={(ev) => props.setAffiche({ mois: Number(ev.currentTarget.value), annee })}>
          {MOIS_CALENDRIER.map((nom, i) => (
            <option key={nom} value={String(i + 1)}>
              {nom}
            </option>
          ))}
        </select>
        <select aria-label="Année" value={String(annee)} onChange={(ev) => props.setAffiche({ mois, annee: Number(ev.currentTarget.value) })}>
          {ANNEES_CALENDRIER.map((a) => (
            <option key={a} value={String(a)}>
              {a}
            </option>
          ))}
        </select>
        <button
          type="button"
          class="nk-bouton nk-bouton-petit"
          title="Avancer de 10 ans"
          onClick={() => props.setAffiche({ mois, annee: avancerDixAns(annee) })}
        >
          +10a
        </button>
      </div>
      <div class="nk-cal-grille" ref={grille} onKeyDown={auClavier}>
        {JOURS_SEMAINE.map((j) => (
          <span key={j} class="nk-cal-tete" aria-hidden="true">
            {j}
          </span>
        ))}
        {cases}
      </div>
      <div class="nk-cal-bas">
        <button type="button" class="nk-bouton nk-bouton-petit" onClick={props.onAujourdhui}>
          Aujourd'hui
        </button>
        <button type="button" class="nk-bouton nk-bouton-petit" title="Sélecteur système" onClick={props.onSysteme}>
          Système
        </button>
        <button type="button" class="nk-bouton nk-bouton-petit" onClick={props.onFermer}>
          Fermer
        </button>
      </div>
    </div>
  );
}
