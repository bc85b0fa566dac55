// Champ nombre : texte tel que tapé pendant la saisie (nettoyé en valeur), chiffres groupés
// hors focus. À la prise de focus le texte groupé reste : les espaces sont ignorés au nettoyage.
import { useState } from 'preact/hooks';
import { afficherNombreGroupe, nettoyerSaisieNombre } from './saisie-nombre';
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
        p.onChange(nettoyerSaisieNombre(texte));
      }}
      onBlur={() => setTape(null)}
    />
  );
}
