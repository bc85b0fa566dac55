// « Ce qui change la réponse » : un petit tableau trié, du changement le plus influent au moindre.
// Effort à 80 % de probabilité, simulé avec les chemins et les tirages de la phrase.
import { textePoints } from './format-projection';
import type { Formateur } from './phrase';
import { ENTETES_SENSIBILITES, texteEffortSensibilite, type Sensibilite } from './sensibilites';

export function TableauSensibilites({ lignes, chemins, formater }: { lignes: readonly Sensibilite[]; chemins: number; formater: Formateur }) {
  if (lignes.length === 0) return null;
  return (
    <table class="table-projection table-sensibilites" aria-label="Ce qui change la réponse">
      <caption>Ce qui change la réponse ({chemins.toLocaleString('fr-FR')} simulations chacun, mêmes tirages que la phrase)</caption>
      <thead>
        <tr>
          {ENTETES_SENSIBILITES.map((e) => (
            <th scope="col" key={e}>
              {e}
            </th>
          ))}
        </tr>
      </thead>
      <tbody>
        {lignes.map((l) => (
          <tr key={l.libelle}>
            <th scope="row">{l.libelle}</th>
            <td class="montant">{textePoints(l.probabilite)}</td>
            <td class="montant">{texteEffortSensibilite(l.effort, formater)}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
