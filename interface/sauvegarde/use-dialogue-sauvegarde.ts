// État du dialogue de sauvegarde : phrase (jamais gardée après fermeture), erreur, travail en cours.
import { useEffect, useRef, useState } from 'preact/hooks';
import { enregistrerFichier } from '../hote/fichiers';
import { superposerStructure } from '../shell/structure';
import type { ContexteRacine } from '../shell/ecrans';
import { fermerDialogueSauvegarde, type DemandeSauvegarde } from './dialogue-sauvegarde';
import { exporterSauvegarde, restaurerSauvegarde, type IssueDialogue } from './operations-sauvegarde';

export function useDialogueSauvegarde(demande: DemandeSauvegarde, racine: ContexteRacine) {
  const [phrase, setPhrase] = useState('');
  const [erreur, setErreur] = useState('');
  const [enCours, setEnCours] = useState(false);
  const ouvert = useRef(true);
  useEffect(
    () => () => {
      // fermeture (Annuler, retour, succès) : plus rien ne référence la phrase
      ouvert.current = false;
    },
    [],
  );

  const terminer = (issue: IssueDialogue | null) => {
    if (!issue || !ouvert.current) return;
    if (!issue.fermer) {
      setErreur(issue.erreur);
      return;
    }
    if (issue.structure) racine.definirStructure(superposerStructure(issue.structure));
    if (demande.mode === 'import') racine.donneesModifiees();
    setPhrase('');
    fermerDialogueSauvegarde();
    racine.afficherMessage('parametres', issue.message);
  };

  const valider = async () => {
    if (enCours) return;
    setEnCours(true);
    setErreur('');
    const abandonne = () => !ouvert.current;
    try {
      terminer(
        demande.mode === 'export'
          ? await exporterSauvegarde({ phrase, structure: racine.structure, enregistrer: enregistrerFichier, abandonne })
          : await restaurerSauvegarde({ texteFichier: demande.texteFichier, phrase, utilisateur: racine.utilisateur, abandonne }),
      );
    } finally {
      if (ouvert.current) setEnCours(false);
    }
  };

  return {
    phrase,
    erreur,
    enCours,
    changerPhrase: (v: string) => {
      setPhrase(v);
      setErreur('');
    },
    valider,
    /** Annuler, Échap : sans effet pendant la dérivation (boutons désactivés). */
    annuler: () => {
      if (!enCours) fermerDialogueSauvegarde();
    },
  };
}
