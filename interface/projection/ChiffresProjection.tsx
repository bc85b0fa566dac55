// Chiffres clés de la projection d'un plan (liste commune avec le PDF).
import type { Chiffre } from './chiffres';

export function ChiffresProjection({ chiffres }: { chiffres: readonly Chiffre[] }) {
  return (
    <div class="cartes-indicateurs chiffres-projection">
      {chiffres.map(({ libelle, valeur, note }) => (
        <div class="carte-indicateur" key={libelle}>
          <span class="indicateur-libelle">{libelle}</span>
          <strong class="indicateur-valeur" data-chiffre={libelle}>
            {valeur}
          </strong>
          {note && <span class="indicateur-note">{note}</span>}
        </div>
      ))}
    </div>
  );
}
