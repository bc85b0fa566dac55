// État du dialogue de sauvegarde : phrases (jamais gardées après fermeture), confirmation du
// remplacement, erreur, travail en cours.
import { useEffect, useRef, useState } from 'preact/hooks';
import { enregistrerFichier } from '../hote/fichiers';
import { superposerStructure } from '../identite/structure';
import type { ContexteRacine } from '../ecrans/ecrans';
import {
  fermerDialogueSauvegarde,
  garderMessageSauvegarde,
  marquerTravailSauvegarde,
  signalerIdentiteRestauree,
  type DemandeSauvegarde,
} from './dialogue-sauvegarde';
import { forcePhrase } from './force-phrase';
import { exporterSauvegarde, restaurerSauvegarde, type IssueDialogue } from './operations-sauvegarde';

export function useDialogueSauvegarde(demande: DemandeSauvegarde, racine: ContexteRacine) {
  const [phrase, setPhrase] = useState('');
  const [confirmation, setConfirmation] = useState('');
  const [remplacementConfirme, setRemplacementConfirme] = useState(false);
  const [erreur, setErreur] = useState(demande.mode === 'refus' ? demande.message : '');
  const [enCours, setEnCours] = useState(false);
  const ouvert = useRef(true);
  useEffect(
    () => () => {
      // fermeture (Annuler, succès, verrouillage) : plus rien ne référence la phrase
      ouvert.current = false;
      marquerTravailSauvegarde(false);
    },
    [],
  );

  const terminer = (issue: IssueDialogue | null) => {
    if (!issue) return;
    if (!issue.fermer) {
      if (ouvert.current) setErreur(issue.erreur);
      return;
    }
    if (issue.structure) {
      const restauree = superposerStructure(issue.structure);
      racine.definirStructure(restauree);
      signalerIdentiteRestauree(restauree);
    }
    if (!ouvert.current) {
      // verrouillé pendant la restauration, une fois l'écriture lancée : dit au retour
      garderMessageSauvegarde(issue.message);
      return;
    }
    if (demande.mode === 'import') racine.donneesModifiees();
    setPhrase('');
    setConfirmation('');
    marquerTravailSauvegarde(false);
    fermerDialogueSauvegarde();
    racine.afficherMessage('parametres', issue.message);
  };

  const valider = async () => {
    if (enCours || demande.mode === 'refus') return;
    setEnCours(true);
    marquerTravailSauvegarde(true);
    setErreur('');
    const abandonne = () => !ouvert.current;
    try {
      terminer(
        demande.mode === 'export'
          ? await exporterSauvegarde({ phrase, confirmation, structure: racine.structure, enregistrer: enregistrerFichier, abandonne })
          : await restaurerSauvegarde({
              texteFichier: demande.texteFichier,
              phrase,
              utilisateur: racine.utilisateur,
              remplacementConfirme,
              abandonne,
            }),
      );
    } finally {
      if (ouvert.current) {
        setEnCours(false);
        marquerTravailSauvegarde(false);
      }
    }
  };

  const effacerErreur = () => {
    if (demande.mode !== 'refus') setErreur('');
  };

  return {
    phrase,
    confirmation,
    remplacementConfirme,
    force: forcePhrase(phrase),
    erreur,
    enCours,
    changerPhrase: (v: string) => {
      setPhrase(v);
      effacerErreur();
    },
    changerConfirmation: (v: string) => {
      setConfirmation(v);
      effacerErreur();
    },
    changerRemplacement: (v: boolean) => {
      setRemplacementConfirme(v);
      effacerErreur();
    },
    valider,
    /** Annuler, Échap : sans effet pendant la dérivation (boutons désactivés). */
    annuler: () => {
      if (!enCours) fermerDialogueSauvegarde();
    },
  };
}
