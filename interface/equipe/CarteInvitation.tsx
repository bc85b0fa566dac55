// Invitation courante : code, lien exact, message, copies, WhatsApp et QR Code du lien.
import { useMemo } from 'preact/hooks';
import { genererQrSvg } from '../securite/qr';
import type { Equipe } from './use-equipe';

export function CarteInvitation({ equipe }: { equipe: Equipe }) {
  const inv = equipe.courante;
  const qr = useMemo(() => (equipe.lienAffiche ? genererQrSvg(equipe.lienAffiche, 200) : null), [equipe.lienAffiche]);
  if (!inv) return null;
  return (
    <section class="carte equipe-carte equipe-invitation" aria-labelledby="equipe-titre-invitation">
      <h2 id="equipe-titre-invitation" class="sr-seulement">
        Invitation en cours
      </h2>
      <div class="equipe-invitation-corps">
        <div class="equipe-invitation-texte">
          <p>
            Code d'invitation 15 minutes : <strong class="equipe-code">{inv.code}</strong>
          </p>
          <p class="equipe-lien">
            Lien exact : <span data-testid="lien-invitation">{equipe.lienAffiche}</span>
          </p>
          <pre class="equipe-message" data-testid="message-invitation">
            {equipe.message}
          </pre>
          <div class="rangee-boutons">
            <button type="button" class="bouton" onClick={() => void equipe.copierLien()}>
              Copier le lien
            </button>
            <button type="button" class="bouton" onClick={() => void equipe.copierMessage()}>
              Copier l'invitation
            </button>
            <button type="button" class="bouton bouton-primaire" onClick={() => void equipe.whatsapp()}>
              Envoyer sur WhatsApp
            </button>
          </div>
        </div>
        <figure class="equipe-qr">
          {qr?.ok ? (
            <img src={qr.dataUrl} width={176} height={176} alt={`QR Code invitation ${inv.code}`} data-testid="qr-invitation" />
          ) : (
            <p class="ligne-erreur">{qr?.message ?? 'QR Code indisponible.'}</p>
          )}
          <figcaption>Scanner pour rejoindre</figcaption>
        </figure>
      </div>
    </section>
  );
}
