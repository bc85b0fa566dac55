// Entrées des sauvegardes chiffrées dans les paramètres : export, choix du fichier à restaurer.
import { ouvrirDialogueSauvegarde } from './dialogue-sauvegarde';
import { refusFichier } from './operations-sauvegarde';
import './sauvegarde.css';

async function choisirFichier(champ: HTMLInputElement): Promise<void> {
  const fichier = champ.files?.[0];
  champ.value = '';
  if (!fichier) return;
  // fichier illisible ou étranger : refusé tout de suite, sans demander la phrase secrète
  const texte = await fichier.text().catch(() => '');
  const refus = refusFichier(texte);
  // le dialogue rendra le focus à ce qui l'a ouvert : « Restaurer sauvegarde »
  champ.focus({ preventScroll: true });
  ouvrirDialogueSauvegarde(refus ? { mode: 'refus', message: refus } : { mode: 'import', texteFichier: texte });
}

export function BoutonsSauvegarde() {
  return (
    <>
      <button type="button" class="bouton" onClick={() => ouvrirDialogueSauvegarde({ mode: 'export' })}>
        Exporter sauvegarde AES-256-GCM
      </button>
      <label class="bouton champ-fichier">
        Restaurer sauvegarde
        <input type="file" accept="application/json,.json" class="sr-seulement" onChange={(e) => void choisirFichier(e.currentTarget)} />
      </label>
    </>
  );
}
