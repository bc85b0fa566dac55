// Registre type de champ → saisie du formulaire (et de la création rapide).
import type { ComponentType } from 'preact';
import type { TypeChamp } from '../../modules/types';
import { ChampDate } from './ChampDate';
import { formaterMontant } from '../format/montants';
import { valeurEnTexte } from '../liste/recherche';
import { SaisieNombre } from './SaisieNombre';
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

function SaisieCalcule(p: ProprietesSaisie) {
  const v = p.valeur;
  return (
    <input
      id={p.id}
      type="text"
      class="nk-saisie nk-calcule"
      readOnly
      aria-readonly="true"
      aria-describedby={p.idDescription}
      value={typeof v === 'number' ? formaterMontant(v, p.devise) : valeurEnTexte(v)}
    />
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
