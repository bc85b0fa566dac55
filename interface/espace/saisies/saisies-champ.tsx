// Registre type de champ → saisie du formulaire (et de la création rapide).
import type { ComponentType } from 'preact';
import type { TypeChamp } from '../../modules/types';
import { ChampDate } from './ChampDate';
import { valeurEnTexte } from '../liste/recherche';
import { SaisieNombre } from './SaisieNombre';
import { texteCalcule } from './saisie-nombre';
import { SaisieReference } from './SaisieReference';
import type { ProprietesSaisie } from './proprietes-saisie';

export type { ProprietesSaisie };

function SaisieTexte(p: ProprietesSaisie) {
  return (
    <input
      id={p.id}
      type="text"
      class="nk-saisie"
      placeholder={p.exemple}
      aria-invalid={p.invalide}
      aria-describedby={p.idDescription}
      value={valeurEnTexte(p.valeur)}
      onInput={(ev) => p.onChange(ev.currentTarget.value)}
    />
  );
}

function SaisieNotes(p: ProprietesSaisie) {
  return (
    <textarea
      id={p.id}
      class="nk-saisie nk-notes"
      rows={3}
      placeholder={p.exemple}
      aria-invalid={p.invalide}
      aria-describedby={p.idDescription}
      value={valeurEnTexte(p.valeur)}
      onInput={(ev) => p.onChange(ev.currentTarget.value)}
    />
  );
}

function SaisieChoix(p: ProprietesSaisie) {
  return (
    <select
      id={p.id}
      class="nk-saisie"
      aria-invalid={p.invalide}
      aria-describedby={p.idDescription}
      value={valeurEnTexte(p.valeur)}
      onChange={(ev) => p.onChange(ev.currentTarget.value)}
    >
      {!p.sansChoixVide && <option value="">Sélectionner...</option>}
      {(p.champ.options ?? []).map((o) => (
        <option key={o} value={o}>
          {o}
        </option>
      ))}
    </select>
  );
}

// Résultat calculé : texte qui passe à la ligne au lieu d'être coupé (« Montant hors limites
// (plus de …) ») ; lu et atteint au clavier comme une saisie en lecture seule (pas comme une
// zone vivante : l'écran n'en garde qu'une).
function SaisieCalcule(p: ProprietesSaisie) {
  return (
    <output
      id={p.id}
      class="nk-saisie nk-calcule"
      role="textbox"
      aria-readonly="true"
      aria-multiline="true"
      tabIndex={0}
      aria-describedby={p.idDescription}
    >
      {texteCalcule(p.valeur, p.devise)}
    </output>
  );
}

export const SAISIES: Readonly<Record<TypeChamp, ComponentType<ProprietesSaisie>>> = {
  texte: SaisieTexte,
  textarea: SaisieNotes,
  select: SaisieChoix,
  statut: SaisieChoix,
  date: ChampDate,
  montant: SaisieNombre,
  entier: SaisieNombre,
  calcule: SaisieCalcule,
  reference: SaisieReference,
};
