// Champ nombre : texte tel que tapé pendant la saisie, chiffres groupés hors focus. À la prise
// de focus le texte groupé reste : les espaces sont ignorés à la lecture.
import { useState } from 'preact/hooks';
import { afficherNombreGroupe, valeurSaisieNombre } from './saisie-nombre';
import type { ProprietesSaisie } from './proprietes-saisie';

export function SaisieNombre(p: ProprietesSaisie) {
  const [tape, setTape] = useState<string | null>(null);
  return (
    <input
      id={p.id}
      type="text"
      inputMode="numeric"
      autoComplete="off"
      class="nk-saisie"
      placeholder={p.exemple}
      aria-invalid={p.invalide}
      aria-describedby={p.idDescription}
      value={tape ?? afficherNombreGroupe(p.valeur)}
      onInput={(ev) => {
        const texte = ev.currentTarget.value;
        setTape(texte);
        p.onChange(valeurSaisieNombre(texte, p.champ.libelle));
      }}
      onBlur={() => setTape(null)}
    />
  );
}
