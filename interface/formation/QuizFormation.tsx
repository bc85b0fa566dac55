// Formulaire d'évaluation d'un module : cinq questions à trois choix, sans marque de la bonne réponse.
import { NOMBRE_QUESTIONS } from './constantes';
import type { QuizOuvert } from './use-formation';

export function QuizFormation(p: {
  quiz: QuizOuvert;
  surChoix: (question: string, choix: number) => void;
  surAnnuler: () => void;
  surSoumettre: () => void;
}) {
  const { module, questions, reponses } = p.quiz;
  return (
    <form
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
