// Bloc des changements non envoyés d'un compte : nombre, export en paquet, suppression confirmée.
import { useEffect, useRef, useState } from 'preact/hooks';
import type { ClientSecondaire } from './client-secondaire';
import { texteSessionFermee } from './textes-secondaire';
import { useNonEnvoyes, type CibleNonEnvoyes } from './use-non-envoyes';
import './secondaire.css';

export function ChangementsNonEnvoyes(p: CibleNonEnvoyes & { texte: string; nombre: number }) {
  const n = useNonEnvoyes(p);
  const annuler = useRef<HTMLButtonElement>(null);
  // la question prend le focus : le clavier et le lecteur d'écran y arrivent directement
  useEffect(() => {
    if (n.confirmation) annuler.current?.focus();
  }, [n.confirmation]);
  return (
    <div class="non-envoyes" role="group" aria-label="Changements non envoyés">
      <p class="non-envoyes-texte">{p.texte}</p>
      {n.confirmation ? (
        <div class="non-envoyes-confirmation" role="group" aria-label="Confirmer la suppression">
          <p>
            Supprimer définitivement {p.nombre} changement(s) non envoyé(s) ? Ils ne pourront plus être transmis à l'appareil
            maître.
          </p>
          <div class="rangee-boutons">
            <button type="button" class="bouton" onClick={n.annuler} ref={annuler}>
              Annuler
            </button>
            <button type="button" class="bouton bouton-danger" onClick={n.supprimer}>
              Confirmer la suppression
            </button>
          </div>
        </div>
      ) : (
        <div class="rangee-boutons">
          <button type="button" class="bouton bouton-primaire" disabled={n.enCours} onClick={() => void n.exporter()}>
            Exporter pour le Propriétaire (.json)
          </button>
          <button type="button" class="bouton bouton-danger" disabled={n.enCours} onClick={n.demanderSuppression}>
            Supprimer ces changements
          </button>
        </div>
      )}
    </div>
  );
}

/** Écran « Rejoindre » : changements laissés par les sessions closes (révocation, expiration, déconnexion). */
export function NonEnvoyesDesSessions({ client }: { client: ClientSecondaire }) {
  const [etat, setEtat] = useState(client.etat());
  const [message, setMessage] = useState('');
  useEffect(() => client.abonner(setEtat), [client]);
  if (etat.sessionsFermees.length === 0 && !message) return null;
  return (
    <section class="non-envoyes-sessions" aria-label="Changements non envoyés">
      {etat.sessionsFermees.map((s) => (
        <ChangementsNonEnvoyes
          key={s.identifiant}
          client={client}
          identifiant={s.identifiant}
          seulementRefuses={false}
          nombre={s.nombre}
          texte={texteSessionFermee(s.nombre, s.conflits, s.nom)}
          surMessage={setMessage}
        />
      ))}
      {message && (
        <p class="ligne-info" role="status">
          {message}
        </p>
      )}
    </section>
  );
}
