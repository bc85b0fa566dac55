// Déconnexion voulue alors que des changements restent sur ce téléphone : combien, quand ils
// repartiront, export proposé. Échap ou « Annuler » gardent la session.
import { useRef, useState } from 'preact/hooks';
import { clavierPiege, usePiegeFocus } from '../../ui/piege-focus';
import { MESSAGE_DECONNEXION_VOULUE, type ClientSecondaire } from './client-secondaire';
import { texteDeconnexion } from './textes-secondaire';
import { useNonEnvoyes } from './use-non-envoyes';
import './secondaire.css';

export function ConfirmationDeconnexion({ client, identifiant, nom }: { client: ClientSecondaire; identifiant: string; nom: string }) {
  const boite = useRef<HTMLDivElement>(null);
  const [message, setMessage] = useState('');
  const n = useNonEnvoyes({ client, identifiant, seulementRefuses: false, surMessage: setMessage });
  usePiegeFocus(boite, '[data-focus-initial]');
  const restants = client.restantsALaDeconnexion();
  const annuler = () => client.annulerDeconnexion();
  return (
    <div class="voile-dialogue">
      <div
        ref={boite}
        class="dialogue"
        role="alertdialog"
        aria-modal="true"
        aria-labelledby="deconnexion-titre"
        aria-describedby="deconnexion-texte"
        onKeyDown={(e) => clavierPiege(e, boite.current, annuler)}
      >
        <h2 id="deconnexion-titre" class="dialogue-titre">
          Se déconnecter de l'équipe ?
        </h2>
        <p id="deconnexion-texte">{texteDeconnexion(restants.nombre, restants.conflits, nom)}</p>
        {message && (
          <p class="ligne-info" role="status">
            {message}
          </p>
        )}
        <div class="rangee-boutons">
          <button type="button" class="bouton" data-focus-initial onClick={annuler} disabled={n.enCours}>
            Annuler
          </button>
          {restants.nombre > 0 && (
            <button type="button" class="bouton" disabled={n.enCours} onClick={() => void n.exporter()}>
              Exporter pour le Propriétaire (.json)
            </button>
          )}
          <button type="button" class="bouton bouton-primaire" disabled={n.enCours} onClick={() => void client.deconnecter(MESSAGE_DECONNEXION_VOULUE)}>
            {restants.nombre > 0 ? 'Se déconnecter quand même' : 'Se déconnecter'}
          </button>
        </div>
      </div>
    </div>
  );
}
