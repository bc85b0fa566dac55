import '../../ui/dialogue-defilant.css';
import { Dialogue } from '../../ui/Dialogue';

// Garde : quitter un formulaire qui a des modifications non enregistrées ?
export function DialogueNonEnregistre({ surContinuer, surQuitter }: { surContinuer: () => void; surQuitter: () => void }) {
  return (
    <Dialogue libelle="Quitter le formulaire en cours" titre="Modifications non enregistrées" surFermer={surContinuer} classe="dialogue-defilant">
      <p>Un formulaire en cours comporte des modifications non enregistrées. Voulez-vous rester sur ce formulaire ou quitter sans enregistrer ?</p>
      <div class="rangee-boutons">
        <button type="button" class="bouton bouton-primaire" onClick={surContinuer}>
          Continuer la saisie
        </button>
        <button type="button" class="bouton bouton-danger" onClick={surQuitter}>
          Quitter sans enregistrer
        </button>
      </div>
    </Dialogue>
  );
}
