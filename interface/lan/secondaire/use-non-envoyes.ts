// Changements non envoyés d'un compte : export pour le Propriétaire, ou abandon après confirmation.
import { useState } from 'preact/hooks';
import { enregistrerFichier } from '../../hote/fichiers';
import type { ClientSecondaire } from './client-secondaire';
import { libelleAppareil } from './client-wifi';

export interface CibleNonEnvoyes {
  client: ClientSecondaire;
  identifiant: string;
  /** Seulement les changements refusés pour leur taille (la file continue de partir). */
  seulementRefuses: boolean;
  /** Message de résultat, gardé par le parent (ce bloc disparaît une fois vide). */
  surMessage: (message: string) => void;
}

export function useNonEnvoyes(p: CibleNonEnvoyes) {
  const [confirmation, setConfirmation] = useState(false);
  const [enCours, setEnCours] = useState(false);
  return {
    confirmation,
    enCours,
    exporter: async () => {
      setEnCours(true);
      try {
        const appareil = `${libelleAppareil()} · ${p.identifiant}`;
        const r = await p.client.exporterNonEnvoyes(p.identifiant, p.seulementRefuses, enregistrerFichier, appareil);
        p.surMessage(r.message);
      } catch (e) {
        p.surMessage(`Export impossible : ${e instanceof Error ? e.message : String(e)}. Les changements restent sur cet appareil.`);
      } finally {
        setEnCours(false);
      }
    },
    demanderSuppression: () => setConfirmation(true),
    annuler: () => setConfirmation(false),
    supprimer: () => {
      const n = p.client.abandonnerNonEnvoyes(p.identifiant, p.seulementRefuses);
      setConfirmation(false);
      p.surMessage(`${n} changement(s) non envoyé(s) supprimé(s) de cet appareil.`);
    },
  };
}
