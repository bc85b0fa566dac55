// « Ce qui change la réponse » : un petit tableau trié, du changement le plus influent au moindre.
import { textePoints } from './format-projection';
import type { Formateur } from './phrase';
import type { Sensibilite } from './sensibilites';

export function TableauSensibilites({ lignes, formater }: { lignes: readonly Sensibilite[]; formater: Formateur }) {
  if (lignes.length === 0) return null;
  const effort = (v: number) => (v === 0 ? 'inchangé' : `${v > 0 ? '+' : '−'}${formater(Math.abs(v))}`);
  return (
    <table class="table-projection table-sensibilites" aria-label="Ce qui change la réponse">
      <caption>Ce qui change la réponse (2 000 simulations chacun)</caption>
      <thead>
        <tr>
          <th scope="col">Changement</th>
          <th scope="col">Probabilité que l'argent dure</th>
          <th scope="col">Effort mensuel requis</th>
        </tr>
      </thead>
      <tbody>
        {lignes.map((l) => (
          <tr key={l.libelle}>
            <th scope="row">{l.libelle}</th>
            <td class="montant">{textePoints(l.probabilite)}</td>
            <td class="montant">{effort(l.effort)}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
