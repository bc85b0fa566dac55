// Formulaire d'évaluation d'un module : cinq questions à trois choix, sans marque de la bonne réponse.
import { useEffect, useRef } from 'preact/hooks';
import { NOMBRE_QUESTIONS } from './constantes';
import type { QuizOuvert } from './use-formation';

/** Premier bouton radio de la première question sans réponse (de la première s'il n'y en a pas). */
function premierChoix(formulaire: HTMLFormElement, quiz: QuizOuvert): HTMLInputElement | null {
  const question = quiz.questions.findIndex((q) => quiz.reponses[q.id] === undefined);
  const groupes = formulaire.querySelectorAll('fieldset');
  return groupes[Math.max(question, 0)]?.querySelector<HTMLInputElement>('input[type="radio"]') ?? null;
}

export function QuizFormation(p: {
  quiz: QuizOuvert;
  /** Nombre de corrections refusées faute de réponses : chacune ramène à la question manquante. */
  incomplets: number;
  surChoix: (question: string, choix: number) => void;
  surAnnuler: () => void;
  surSoumettre: () => void;
}) {
  const { module, questions, reponses } = p.quiz;
  const formulaire = useRef<HTMLFormElement>(null);
  // ouverture (et réponses manquantes) : l'évaluation vient à l'écran, focus sur la question à traiter
  useEffect(() => {
    const f = formulaire.current;
    if (!f) return;
    const cible = premierChoix(f, p.quiz);
    (p.incomplets > 0 ? cible?.closest('fieldset') ?? f : f).scrollIntoView?.({ block: 'start' });
    cible?.focus({ preventScroll: true });
  }, [module.id, p.incomplets]);
  return (
    <form
      ref={formulaire}
      class="formation-quiz"
      data-testid="quiz-formation"
      aria-labelledby="titre-quiz"
      onSubmit={(e) => {
        e.preventDefault();
        p.surSoumettre();
      }}
    >
      <h3 id="titre-quiz">Évaluation vérifiée — {module.nom} (notée sur 20)</h3>
      {questions.map((q, i) => (
        <fieldset key={q.id} class="formation-question">
          <legend>
            Question {i + 1}/{NOMBRE_QUESTIONS} — {q.enonce}
          </legend>
          {q.choix.map((texte, j) => (
            <label key={j} class="formation-choix">
              <input type="radio" name={`${module.id}-${q.id}`} value={j} checked={reponses[q.id] === j} onChange={() => p.surChoix(q.id, j)} />
              <span>{texte}</span>
            </label>
          ))}
        </fieldset>
      ))}
      <div class="rangee-boutons">
        <button type="button" class="bouton" onClick={p.surAnnuler}>
          Annuler
        </button>
        <button type="submit" class="bouton bouton-primaire" data-testid="soumettre-quiz-formation">
          Corriger et noter (/20)
        </button>
      </div>
    </form>
  );
}
