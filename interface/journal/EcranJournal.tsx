// Écran « Journal d'audit SHA-256 » : 80 dernières entrées et vérification de toute la chaîne.
import type { ProprietesEcran } from '../ecrans/ecrans';
import { useJournal } from './use-journal';
import './journal.css';

const COLONNES = ['Horodatage UTC', 'Utilisateur', 'Action', 'Cible', 'Empreinte'] as const;

export function EcranJournal(_: ProprietesEcran) {
  const j = useJournal();
  return (
    <section class="carte ecran-journal" aria-labelledby="titre-journal">
      <div class="journal-tete">
        <h2 id="titre-journal">Journal d'audit chaîné (SHA-256)</h2>
        <button type="button" class="bouton bouton-primaire" disabled={j.enCours} aria-busy={j.enCours} onClick={() => void j.verifier()}>
          Vérifier l'intégrité SHA-256
        </button>
      </div>
      {/* la boîte garde le dernier résultat jusqu'à la vérification suivante */}
      <div class="journal-resultat" role="status">
        {j.resultat && <p class={j.resultat.startsWith('Anomalie') ? 'journal-anomalie' : 'journal-intact'}>{j.resultat}</p>}
      </div>
      {j.erreur && (
        <p class="ligne-erreur" role="alert">
          {j.erreur}
        </p>
      )}
      {j.lignes === null && !j.erreur && <p class="ligne-statut">Chargement du journal…</p>}
      {j.lignes !== null && (
        <div class="journal-cadre-tableau" tabIndex={0} role="region" aria-label="Entrées du journal, les plus récentes en tête">
          {/* rôles explicites : la disposition empilée du téléphone garde la sémantique du tableau */}
          <table class="journal-tableau" role="table">
            <thead>
              <tr role="row">
                {COLONNES.map((c) => (
                  <th key={c} scope="col" role="columnheader">
                    {c}
                  </th>
                ))}
              </tr>
            </thead>
            <tbody>
              {j.lignes.map((l) => (
                <tr key={l.id} role="row">
                  <td role="cell" data-libelle={COLONNES[0]} class="journal-horodatage">
                    {l.horodatage}
                  </td>
                  <td role="cell" data-libelle={COLONNES[1]}>
                    {l.utilisateur}
                  </td>
                  <td role="cell" data-libelle={COLONNES[2]} class="journal-action">
                    {l.action}
                  </td>
                  <td role="cell" data-libelle={COLONNES[3]} class="journal-cible">
                    {l.cible}
                  </td>
                  <td role="cell" data-libelle={COLONNES[4]}>
                    <span class="journal-empreinte">{l.empreinte}</span>
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
    </section>
  );
}
