// Champ référence : texte libre avec suggestions et bouton de création rapide.
import type { ProprietesSaisie } from './proprietes-saisie';
import { valeurEnTexte } from '../liste/recherche';

export function SaisieReference(p: ProprietesSaisie) {
  const suggestions = p.suggestions ?? [];
  const idListe = `${p.id}-suggestions`;
  return (
    <div class="nk-reference">
      <input
        id={p.id}
        type="text"
        class="nk-saisie"
        autoComplete="off"
        placeholder={p.exemple}
        aria-invalid={p.invalide}
        aria-describedby={p.idDescription}
        list={suggestions.length > 0 ? idListe : undefined}
        value={valeurEnTexte(p.valeur)}
        onInput={(ev) => p.onChange(ev.currentTarget.value)}
      />
      {suggestions.length > 0 && (
        <datalist id={idListe}>
          {suggestions.map((s) => (
            <option key={s} value={s} />
          ))}
        </datalist>
      )}
      {p.creationRapide && (
        <button
          type="button"
          class="nk-bouton nk-bouton-petit"
          title={`Créer rapidement : ${p.creationRapide.objet}`}
          aria-label={`Créer rapidement : ${p.creationRapide.objet}`}
          onClick={p.creationRapide.ouvrir}
        >
          +
        </button>
      )}
    </div>
  );
}
