// Bandeau d'état d'un appareil secondaire : en ligne ou hors ligne, compte, changements en
// attente, conflits reportés, refusés à exporter ; confirmation d'une déconnexion qui en laisse.
import { useEffect, useState } from 'preact/hooks';
import { libelleRole } from '../../securite/roles';
import { ChangementsNonEnvoyes } from './ChangementsNonEnvoyes';
import type { ClientSecondaire } from './client-secondaire';
import { ConfirmationDeconnexion } from './ConfirmationDeconnexion';
import { texteRefuses } from './textes-secondaire';
import './secondaire.css';

export function BandeauSecondaire({ client, surDeconnexion }: { client: ClientSecondaire; surDeconnexion: () => void }) {
  const [etat, setEtat] = useState(client.etat());
  const [enCours, setEnCours] = useState(false);
  const [message, setMessage] = useState('');
  useEffect(() => client.abonner(setEtat), [client]);
  if (!etat.compte) return null;
  return (
    <>
      <div class={`bandeau-wifi${etat.enLigne ? '' : ' hors-ligne'}`} role="status" data-testid="bandeau-wifi">
        <span class="bandeau-wifi-texte">
          {etat.enLigne ? 'Connecté au Wi-Fi équipe' : 'Hors ligne (brouillons locaux actifs)'} · {etat.compte.nom_complet} (
          {libelleRole(etat.compte.role)})
          {etat.enAttente > 0 && <strong> · {etat.enAttente} opération(s) en attente</strong>}
          {etat.enAttenteAutres > 0 && <> · {etat.enAttenteAutres} opération(s) d'un autre compte attendent sa connexion</>}
          {etat.fileIllisible && <> · file hors ligne illisible mise de côté</>}
          {etat.enAttente > 0 && etat.envoiDiffere && <> · renvoi automatique différé ({etat.envoiDiffere})</>}
          {etat.conflits > 0 && <strong> · {etat.conflits} conflit(s) à arbitrer (« Synchroniser » les montre)</strong>}
        </span>
        <span class="bandeau-wifi-boutons">
          <button
            type="button"
            class="bouton"
            disabled={enCours}
            onClick={async () => {
              setEnCours(true);
              await client.synchroniser().catch(() => undefined);
              setEnCours(false);
            }}
          >
            Synchroniser
          </button>
          <button type="button" class="bouton" onClick={surDeconnexion}>
            Déconnexion
          </button>
        </span>
        {etat.nonEnvoyes > 0 && (
          <ChangementsNonEnvoyes
            client={client}
            identifiant={etat.compte.identifiant}
            seulementRefuses
            nombre={etat.nonEnvoyes}
            texte={texteRefuses(etat.nonEnvoyes, etat.raisonsNonEnvoyes, etat.nonEnvoyesEnMemoire > 0)}
            surMessage={setMessage}
          />
        )}
        {message && (
          <p class="bandeau-wifi-message" role="status">
            {message}
          </p>
        )}
      </div>
      {/* hors du bandeau : ses boutons gardent le style des dialogues */}
      {etat.confirmationDeconnexion && (
        <ConfirmationDeconnexion client={client} identifiant={etat.compte.identifiant} nom={etat.compte.nom_complet || etat.compte.identifiant} />
      )}
    </>
  );
}
