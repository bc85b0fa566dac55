// Boutons des paquets de synchronisation de l'écran Équipe : export, import, messages.
import { useState } from 'preact/hooks';
import { enregistrerFichier } from '../hote/fichiers';
import type { ContexteRacine } from '../ecrans/ecrans';
import { ajouterConflits } from '../conflits/conflits';
import { importerPaquet } from './import-paquet';
import { MESSAGE_PAQUET_INVALIDE } from './messages-paquets';
import { exporterPaquet } from './operations-paquet';

export function usePaquets(racine: ContexteRacine) {
  const [enCours, setEnCours] = useState(false);
  const message = (t: string) => racine.afficherMessage('equipe', t);

  const travail = async (f: () => Promise<void>) => {
    if (enCours) return;
    setEnCours(true);
    try {
      await f();
    } finally {
      setEnCours(false);
    }
  };

  return {
    enCours,
    exporter: () =>
      travail(async () => {
        try {
          message(await exporterPaquet(enregistrerFichier));
        } catch (e) {
          message(`Export impossible : ${e instanceof Error ? e.message : String(e)}`);
        }
      }),
    importer: (champ: HTMLInputElement) =>
      travail(async () => {
        const fichier = champ.files?.[0];
        // le même fichier peut être choisi de nouveau
        champ.value = '';
        if (!fichier) return;
        let texte: string;
        try {
          texte = await fichier.text();
        } catch {
          message(MESSAGE_PAQUET_INVALIDE);
          return;
        }
        const r = await importerPaquet(texte, racine.utilisateur || 'proprietaire');
        if (r.ok) {
          racine.donneesModifiees();
          ajouterConflits('paquet', r.conflits);
        }
        message(r.message);
      }),
  };
}
