// Dialogue des conflits : premier conflit, réponse en cours, message de règlement.
import { useEffect, useState } from 'preact/hooks';
import type { ContexteRacine } from '../ecrans/ecrans';
import {
  abandonnerConflits,
  abonnerConflits,
  conflitsEnAttente,
  definirResolveurConflits,
  resoudrePremierConflit,
  type ChoixConflit,
} from './conflits';
import { messageConflitsReportes } from './messages-conflits';
import { resoudreConflitPaquet } from './resolution-paquet';
import { useSignal } from '../ui/use-signal';

export function useConflits(racine: ContexteRacine) {
  const conflits = useSignal(conflitsEnAttente, abonnerConflits);
  const [enCours, setEnCours] = useState(false);
  const [erreur, setErreur] = useState('');
  // règlement des conflits de paquet sur cet appareil ; la liste ne survit pas au cadre
  useEffect(() => {
    const debrancher = definirResolveurConflits('paquet', resoudreConflitPaquet);
    return () => {
      debrancher();
      abandonnerConflits();
    };
  }, []);

  const repondre = async (choix: ChoixConflit) => {
    if (enCours) return;
    setEnCours(true);
    setErreur('');
    try {
      const message = await resoudrePremierConflit(choix, racine.utilisateur);
      racine.donneesModifiees();
      if (message) racine.afficherMessage('equipe', message);
    } catch (e) {
      setErreur(`Règlement impossible : ${e instanceof Error ? e.message : String(e)}. Le conflit reste en attente.`);
    } finally {
      setEnCours(false);
    }
  };

  return {
    premier: conflits[0] ?? null,
    nombre: conflits.length,
    enCours,
    erreur,
    repondre,
    reporter: () => {
      if (enCours) return;
      const message = messageConflitsReportes(conflitsEnAttente());
      abandonnerConflits();
      if (message) racine.afficherMessage('equipe', message);
    },
  };
}
