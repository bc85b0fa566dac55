// État de l'écran Journal : entrées lues à l'entrée, dernier résultat de vérification.
import { useEffect, useState } from 'preact/hooks';
import { verifierJournal } from '../stockage/journal';
import { ligneJournal, lireDernieresEntrees, messageVerification, type LigneJournal } from './lecture-journal';

export function useJournal() {
  const [lignes, setLignes] = useState<LigneJournal[] | null>(null);
  const [erreur, setErreur] = useState('');
  const [resultat, setResultat] = useState('');
  const [enCours, setEnCours] = useState(false);

  useEffect(() => {
    let actif = true;
    lireDernieresEntrees().then(
      (e) => actif && setLignes(e.map(ligneJournal)),
      (e: unknown) => actif && setErreur(`Lecture du journal impossible : ${e instanceof Error ? e.message : String(e)}`),
    );
    return () => {
      actif = false;
    };
  }, []);

  const verifier = async () => {
    if (enCours) return;
    setEnCours(true);
    try {
      setResultat(messageVerification(await verifierJournal()));
    } catch (e) {
      setResultat(`Vérification impossible : ${e instanceof Error ? e.message : String(e)}`);
    } finally {
      setEnCours(false);
    }
  };

  return { lignes, erreur, resultat, enCours, verifier, fermerResultat: () => setResultat('') };
}
