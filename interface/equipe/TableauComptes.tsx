// Comptes de l'appareil : rôle, premier accès, statut ; invitation, révocation, réactivation.
import { libelleRole } from '../securite/roles';
import type { Equipe } from './use-equipe';

export function TableauComptes({ equipe }: { equipe: Equipe }) {
  return (
    <section class="carte equipe-carte" aria-labelledby="equipe-titre-comptes">
      <h2 id="equipe-titre-comptes">Comptes de l'équipe</h2>
      {/* cadre défilant atteignable au clavier (flèches) sur un écran étroit */}
      <div class="equipe-tableau-cadre" tabIndex={0} role="region" aria-label="Tableau des comptes de l'équipe">
        <table class="equipe-tableau">
          <thead>
            <tr>
              <th scope="col">Identifiant</th>
              <th scope="col">Nom</th>
              <th scope="col">Rôle</th>
              <th scope="col">Premier accès</th>
              <th scope="col">Statut</th>
              <th scope="col">Actions</th>
            </tr>
          </thead>
          <tbody>
            {equipe.comptes.map((c) => {
              const maitre = c.role === 'proprietaire';
              const actif = c.actif === true;
              return (
                <tr key={c.id}>
                  <td>{c.identifiant}</td>
                  <td>{c.nom_complet}</td>
                  <td>{libelleRole(c.role)}</td>
                  <td>{maitre ? '—' : c.premier_acces === true ? 'À personnaliser' : 'Personnalisé'}</td>
                  <td>{actif ? 'Actif' : 'Révoqué'}</td>
                  <td class="equipe-actions">
                    {maitre ? (
                      'Maître'
                    ) : (
                      <>
                        {actif && (
                          <button type="button" class="bouton" disabled={equipe.enCours} onClick={() => void equipe.inviter(c)}>
                            Inviter (15 min)
                          </button>
                        )}
                        <button
                          type="button"
                          class={actif ? 'bouton bouton-danger' : 'bouton'}
                          disabled={equipe.enCours}
                          aria-label={`${actif ? 'Révoquer' : 'Réactiver'} ${c.identifiant}`}
                          onClick={() => void equipe.basculerActif(c)}
                        >
                          {actif ? 'Révoquer' : 'Réactiver'}
                        </button>
                      </>
                    )}
                  </td>
                </tr>
              );
            })}
          </tbody>
        </table>
      </div>
    </section>
  );
}
