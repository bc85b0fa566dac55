// Revenus de la retraite (garantis ou incertains) et actifs du module 4 avec leur sort dans le
// capital de la retraite.
import type { DonneesPlan } from './donnees-plan';
import type { Hypotheses, UsageActif } from './hypotheses';
import type { Formateur } from './phrase';

interface Proprietes {
  d: DonneesPlan;
  h: Hypotheses;
  changer: (h: Partial<Hypotheses>) => void;
  formater: Formateur;
}

const USAGES: [UsageActif, string][] = [
  ['garder', 'Gardé (hors capital)'],
  ['vendre', 'À vendre au départ'],
  ['revenu', 'Productif (revenus réinvestis)'],
];

export function TablesPlan({ d, h, changer, formater }: Proprietes) {
  return (
    <div class="tables-plan">
      <table class="table-projection" aria-label="Revenus de la retraite">
        <caption>Revenus de la retraite, par mois (monnaie d'aujourd'hui)</caption>
        <thead>
          <tr>
            <th scope="col">Source</th>
            <th scope="col">Statut</th>
            <th scope="col">Montant</th>
          </tr>
        </thead>
        <tbody>
          {d.revenus.length === 0 && (
            <tr>
              <td colSpan={3}>Aucun revenu passif enregistré pour ce plan.</td>
            </tr>
          )}
          {d.revenus.map((r, k) => (
            <tr key={k}>
              <th scope="row">{r.designation || r.poste}</th>
              <td>{r.garanti ? `${r.statut || 'Sans statut'} — garanti` : `${r.statut} — incertain, hors du cas garanti`}</td>
              <td class="montant">{formater(r.mensuel)}</td>
            </tr>
          ))}
        </tbody>
      </table>
      <table class="table-projection" aria-label="Actifs du plan">
        <caption>Patrimoine (module 4) : {formater(d.valeurActifs)}</caption>
        <thead>
          <tr>
            <th scope="col">Actif</th>
            <th scope="col">Valeur</th>
            <th scope="col">Dans le capital de la retraite</th>
          </tr>
        </thead>
        <tbody>
          {d.actifs.length === 0 && (
            <tr>
              <td colSpan={3}>Aucun actif enregistré pour ce plan.</td>
            </tr>
          )}
          {d.actifs.map((a) => (
            <tr key={a.id}>
              <th scope="row">{a.designation || a.reference}</th>
              <td class="montant">{formater(a.valeur)}</td>
              <td>
                <select
                  aria-label={`Sort de l'actif ${a.designation || a.reference}`}
                  value={h.actifs[a.id] ?? 'garder'}
                  onChange={(e) => changer({ actifs: { ...h.actifs, [a.id]: e.currentTarget.value as UsageActif } })}
                >
                  {USAGES.map(([v, libelle]) => (
                    <option key={v} value={v}>
                      {libelle}
                    </option>
                  ))}
                </select>
                {a.revenuDejaCompte && h.actifs[a.id] === 'revenu' && (
                  <small class="indicateur-note"> Ses revenus figurent déjà au module 5 : non compté deux fois.</small>
                )}
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
