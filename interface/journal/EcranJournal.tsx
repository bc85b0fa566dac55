// Écran « Journal d'audit SHA-256 » : 80 dernières entrées et vérification de toute la chaîne.
import type { ProprietesEcran } from '../shell/ecrans';
import { useJournal } from './use-journal';
import './journal.css';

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
        <div class="journal-cadre-tableau">
          <table class="journal-tableau">
            <thead>
              <tr>
                <th scope="col">Horodatage UTC</th>
                <th scope="col">Utilisateur</th>
                <th scope="col">Action</th>
                <th scope="col">Cible</th>
                <th scope="col">Empreinte</th>
              </tr>
            </thead>
            <tbody>
              {j.lignes.map((l) => (
                <tr key={l.id}>
                  <td class="journal-horodatage">{l.horodatage}</td>
                  <td>{l.utilisateur}</td>
                  <td>{l.action}</td>
                  <td class="journal-cible">{l.cible}</td>
                  <td class="journal-empreinte">{l.empreinte}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
    </section>
  );
}
