// Dialogue « Titre officiel NAKORI » : rendu à l'écran et téléchargement du PDF.
// Le bouton reste focalisable pendant le rendu (aria-disabled) : le focus ne quitte pas le dialogue.
import { Dialogue } from '../ui/Dialogue';
import { entetesDialogue, type TitreOfficiel } from './titre';
import { TitreEcran } from './TitreEcran';

export function DialogueTitre(p: { titre: TitreOfficiel; message: string; enCours: boolean; surFermer: () => void; surTelecharger: () => void }) {
  return (
    <Dialogue libelle="Titre officiel NAKORI" titre={entetesDialogue[p.titre.sorte]} surFermer={p.surFermer} classe="dialogue-titre-officiel">
      <div class="rangee-boutons titre-officiel-actions">
        <button type="button" class="bouton" onClick={p.surFermer}>
          Fermer
        </button>
      </div>
      <TitreEcran titre={p.titre} />
      <div class="rangee-boutons">
        <button type="button" class="bouton bouton-primaire" data-testid="telecharger-titre-pdf" aria-disabled={p.enCours} aria-busy={p.enCours} onClick={p.surTelecharger}>
          Télécharger en PDF officiel
        </button>
      </div>
      <p class="ligne-statut" role="status">
        {p.message}
      </p>
    </Dialogue>
  );
}
