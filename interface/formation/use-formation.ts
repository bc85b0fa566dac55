// État de l'écran Formation : progression de l'apprenant, évaluation ouverte, titre affiché.
import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import { MODULES } from '../modules/registre';
import type { DefinitionModule, IdModule } from '../modules/types';
import { texteErreur } from '../hote/pont-hote';
import { telechargerTitrePdf } from './export-titre';
import { corriger, messageEvaluation } from './notation';
import type { NombresEntrainement, Progression } from './progression';
import { questionsModule, type Question } from './questions';
import { compterFichesEntrainement, enregistrerEvaluation, lireProgression } from './stockage-formation';
import { titreCertificat, titreDiplome, type TitreOfficiel } from './titre';

export interface QuizOuvert {
  module: DefinitionModule;
  questions: Question[];
  reponses: Record<string, number | undefined>;
}

export function useFormation(apprenant: string, modules: readonly DefinitionModule[] = MODULES) {
  const [progression, setProgression] = useState<Progression>({});
  const [entrainement, setEntrainement] = useState<NombresEntrainement>({});
  const [quiz, setQuiz] = useState<QuizOuvert | null>(null);
  const [message, setMessage] = useState('');
  const [titre, setTitre] = useState<TitreOfficiel | null>(null);
  const [telechargement, setTelechargement] = useState(false);
  // compteurs d'essais : réponses incomplètes (focus sur la question manquante), note rendue (focus sur le résultat)
  const [incomplets, setIncomplets] = useState(0);
  const [resultats, setResultats] = useState(0);
  // une seule correction à la fois (double clic)
  const correction = useRef(false);

  const charger = useCallback(async () => {
    try {
      const [p, n] = await Promise.all([lireProgression(apprenant), compterFichesEntrainement(modules)]);
      setProgression(p);
      setEntrainement(n);
    } catch (e) {
      setMessage(`Lecture de la progression impossible : ${texteErreur(e)}`);
    }
  }, [apprenant, modules]);

  useEffect(() => {
    void charger();
  }, [charger]);

  const ouvrirEvaluation = (id: IdModule) => {
    const module = modules.find((m) => m.id === id);
    if (!module) return;
    setQuiz({ module, questions: questionsModule(module), reponses: {} });
    setMessage('');
  };

  const choisir = (question: string, choix: number) =>
    setQuiz((q) => (q ? { ...q, reponses: { ...q.reponses, [question]: choix } } : q));

  const soumettre = async () => {
    if (!quiz || correction.current) return;
    const c = corriger(quiz.questions, quiz.reponses);
    if (!c.ok) {
      setMessage(c.message);
      setIncomplets((n) => n + 1);
      return;
    }
    correction.current = true;
    try {
      await enregistrerEvaluation({ apprenant, moduleId: quiz.module.id, score: c.score, maintenant: new Date() });
      setMessage(messageEvaluation(quiz.module.nom, c.score, c.bonnes));
      setQuiz(null);
      setResultats((n) => n + 1);
    } catch (e) {
      setMessage(`Enregistrement de l'évaluation impossible : ${texteErreur(e)}`);
      return;
    } finally {
      correction.current = false;
    }
    await charger();
  };

  // un titre s'ouvre sans le message d'un essai précédent sous lui
  const ouvrirTitre = (t: TitreOfficiel) => {
    setMessage('');
    setTitre(t);
  };

  const ouvrirCertificat = (m: DefinitionModule) => {
    const t = titreCertificat(m, progression[m.id], apprenant, new Date());
    if (t) ouvrirTitre(t);
  };

  const telecharger = async () => {
    if (!titre || telechargement) return;
    setTelechargement(true);
    try {
      setMessage((await telechargerTitrePdf(titre)).message);
    } finally {
      setTelechargement(false);
    }
  };

  return {
    modules,
    progression,
    entrainement,
    quiz,
    message,
    incomplets,
    resultats,
    titre,
    telechargement,
    ouvrirEvaluation,
    choisir,
    soumettre,
    annulerEvaluation: () => setQuiz(null),
    fermerMessage: () => setMessage(''),
    ouvrirCertificat,
    ouvrirDiplome: () => ouvrirTitre(titreDiplome(apprenant, new Date())),
    fermerTitre: () => setTitre(null),
    telecharger,
  };
}
