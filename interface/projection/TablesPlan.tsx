// Revenus de la retraite (garantis ou incertains) et actifs du module 4 avec leur sort dans le
// capital de la retraite ; pour un actif vendu, le revenu du module 5 qui s'arrête avec lui.
import type { Actif, DonneesPlan } from './donnees-plan';
import type { Hypotheses, UsageActif } from './hypotheses';
import type { Formateur } from './phrase';
import { venteActif } from './ventes-actifs';

interface Proprietes {
  d: DonneesPlan;
  h: Hypotheses;
  changer: (h: Partial<Hypotheses>) => void;
  formater: Formateur;
}

const USAGES: [UsageActif, string][] = [
  ['garder', 'Gardé (hors capital)'],
  ['vendre', 'À vendre au départ'],
  ['revenu', 'Productif (gardé pour ses revenus)'],
];

/** Ce que le sort choisi fait de l'actif, en une phrase. */
function noteUsage(a: Actif, usage: UsageActif, d: DonneesPlan): string {
  if (usage === 'garder') return 'Gardé : sa valeur reste hors du capital de la retraite.';
  if (usage === 'revenu') {
    const lignes = d.revenus.filter((r) => a.revenusLies.includes(r.id) || a.revenusDuPoste.includes(r.id));
    return a.revenuDejaCompte
      ? `Productif : gardé, il rapporte ses revenus du module 5 (${lignes.map((r) => `« ${r.designation || r.poste} »`).join(', ')}), déjà comptés dans les revenus de la retraite ; sa valeur reste hors du capital.`
      : 'Productif, revenus réinvestis (aucun revenu enregistré au module 5) : sa valeur rejoint le capital de départ.';
  }
  return '';
}

function ChoixRevenuArrete({ a, d, h, changer, formater }: { a: Actif } & Proprietes) {
  const v = venteActif(a, d, h);
  const id = `revenu-arrete-${a.id}`;
  const valeur = v.aPreciser ? '?' : v.origine === 'choix' ? (h.revenusArretes[a.id] ?? '') : (v.arretes[0]?.id ?? '');
  const origine =
    v.origine === 'reference'
      ? 'lien trouvé : le revenu cite la référence de l’actif'
      : v.origine === 'poste'
        ? 'seul revenu de son poste au module 5'
        : v.origine === 'choix'
          ? 'votre choix'
          : 'aucun revenu du module 5 lié à cet actif';
  return (
    <div class="revenu-arrete">
      <label for={id}>Revenu qui s'arrête à la vente</label>
      <select
        id={id}
        value={valeur}
        aria-invalid={v.aPreciser}
        aria-describedby={`${id}-note`}
        onChange={(e) => changer({ revenusArretes: { ...h.revenusArretes, [a.id]: e.currentTarget.value } })}
      >
        {v.aPreciser && (
          <option value="?" disabled>
            À choisir
          </option>
        )}
        <option value="">Aucun revenu</option>
        {d.revenus.map((r) => (
          <option key={r.id} value={r.id}>
            {r.designation || r.poste} ({formater(r.mensuel)})
          </option>
        ))}
      </select>
      <small id={`${id}-note`} class={v.aPreciser ? 'ligne-erreur' : 'indicateur-note'}>
        {v.aPreciser
          ? 'Plusieurs revenus peuvent venir de cet actif : choisissez celui qui s’arrête à la vente. D’ici là, la vente n’est pas comptée (jamais le prix et le revenu à la fois).'
          : v.arretes.length > 0
            ? `Vendu à la date cible : le prix rejoint le capital, ${v.arretes.map((r) => `« ${r.designation || r.poste} » (${formater(r.mensuel)} par mois)`).join(', ')} s’arrête (${origine}).`
            : `Vendu à la date cible : le prix rejoint le capital ; aucun revenu ne s’arrête (${origine}).`}
      </small>
    </div>
  );
}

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
      <table class="table-projection table-actifs" aria-label="Actifs du plan">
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
                {h.actifs[a.id] === 'vendre' ? (
                  <ChoixRevenuArrete a={a} d={d} h={h} changer={changer} formater={formater} />
                ) : (
                  <small class="indicateur-note"> {noteUsage(a, h.actifs[a.id] ?? 'garder', d)}</small>
                )}
              </td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
