// Entrées des sauvegardes chiffrées dans les paramètres : export, choix du fichier à restaurer.
import { ouvrirDialogueSauvegarde } from './dialogue-sauvegarde';
import './sauvegarde.css';

async function choisirFichier(champ: HTMLInputElement): Promise<void> {
  const fichier = champ.files?.[0];
  champ.value = '';
  if (!fichier) return;
  // un fichier illisible ouvre quand même le dialogue : la restauration le refusera
  const texte = await fichier.text().catch(() => '');
  ouvrirDialogueSauvegarde({ mode: 'import', texteFichier: texte });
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
