// Partage Wi-Fi local : badge, bouton marche/arrêt, appareils connectés et leur révocation.
import { libelleRole } from '../securite/roles';
import { alerteCodesRefuses, type Equipe } from './use-equipe';

const heure = (ms: number) => new Date(ms).toLocaleTimeString('fr-FR', { hour: '2-digit', minute: '2-digit', second: '2-digit' });

export function PanneauPartage({ equipe }: { equipe: Equipe }) {
  const statut = equipe.etat?.statut;
  const actif = statut?.actif === true;
  const sessions = statut?.sessions ?? [];
  const alerte = actif ? alerteCodesRefuses(statut.codes_refuses_minute) : '';
  return (
    <div class="equipe-partage">
      <div class="equipe-partage-tete">
        <span class={`equipe-badge ${actif ? 'equipe-badge-actif' : ''}`} data-testid="badge-wifi">
          {actif ? `Actif · ${statut.url_base}` : 'Serveur Wi-Fi arrêté'}
        </span>
        <button
          type="button"
          class={actif ? 'bouton bouton-danger' : 'bouton bouton-primaire'}
          disabled={equipe.enCours}
          onClick={() => void equipe.basculerPartage()}
        >
          {actif ? 'Arrêter le partage Wi-Fi' : 'Activer le partage Wi-Fi local'}
        </button>
      </div>
      {/* zone vivante en place même vide : l'alerte venue du relevé périodique est annoncée */}
      <div role="status">
        {alerte && (
          <div class="equipe-alerte-codes" data-testid="alerte-codes">
            <p>{alerte}</p>
            <p>
              Une invitation créée maintenant (« Inviter (15 min) » ou un nouveau collaborateur) reste utilisable : faites scanner
              son QR Code par le téléphone de votre collaborateur.
            </p>
          </div>
        )}
      </div>
      {actif && (
        <>
          <h3>Appareils secondaires connectés ({sessions.length})</h3>
          {sessions.length === 0 ? (
            <p class="equipe-aide">
              Aucun collaborateur connecté pour le moment. Créez un collaborateur ci-dessous et partagez-lui son QR Code ou son
              lien d'invitation (15 min).
            </p>
          ) : (
            <div class="equipe-tableau-cadre" tabIndex={0} role="region" aria-label="Appareils secondaires connectés">
              <table class="equipe-tableau">
                <thead>
                  <tr>
                    <th scope="col">Collaborateur</th>
                    <th scope="col">Rôle</th>
                    <th scope="col">Appareil</th>
                    <th scope="col">Dernière activité</th>
                    <th scope="col">Action</th>
                  </tr>
                </thead>
                <tbody>
                  {sessions.map((s) => (
                    <tr key={s.token}>
                      <td>
                        {s.nom_complet} ({s.identifiant})
                      </td>
                      <td>{libelleRole(s.role)}</td>
                      <td>{s.device_label}</td>
                      <td>{heure(s.derniere_activite_ms)}</td>
                      <td>
                        <button
                          type="button"
                          class="bouton bouton-danger"
                          disabled={equipe.enCours}
                          onClick={() => void equipe.revoquerAppareil(s.token)}
                        >
                          Révoquer cet appareil
                        </button>
                      </td>
                    </tr>
                  ))}
                </tbody>
              </table>
            </div>
          )}
        </>
      )}
    </div>
  );
}
