import { describe, expect, it } from 'vitest';
import { module1 } from '../modules/module1';
import { corriger, ligneApresEvaluation, MESSAGE_REPONSES_MANQUANTES, messageEvaluation } from './notation';
import { progressionDepuisLignes } from './progression';
import { questionsModule } from './questions';

const questions = questionsModule(module1);
/** Réponses avec `n` bonnes (les premières), les autres fausses. */
const reponses = (n: number) => Object.fromEntries(questions.map((q, i) => [q.id, i < n ? q.bonne : (q.bonne + 1) % 3]));

describe('correction', () => {
  it.each([0, 1, 2, 3, 4, 5])('%i bonne(s) réponse(s) → 4 points chacune', (n) => {
    expect(corriger(questions, reponses(n))).toEqual({ ok: true, bonnes: n, score: 4 * n });
  });

  it('une question sans réponse refuse la correction', () => {
    const r = reponses(5);
    delete r.q3;
    expect(corriger(questions, r)).toEqual({ ok: false, message: MESSAGE_REPONSES_MANQUANTES });
    expect(MESSAGE_REPONSES_MANQUANTES).toBe("Répondez à l'ensemble des 5 questions avant de valider votre évaluation.");
  });

  it('messages de la tentative : 12/20 à reprendre, 16/20 débloque le certificat', () => {
    expect(messageEvaluation(module1.nom, 12, 3)).toBe(
      'Note obtenue : 12/20 (3/5). Le seuil requis est de 14/20 — relisez le guide et réessayez.',
    );
    expect(messageEvaluation(module1.nom, 16, 4)).toBe(
      'Évaluation réussie pour « Objectifs et plans retraite » : 16/20 (4/5 bonnes réponses). Certificat officiel débloqué !',
    );
  });
});

describe('ligne après une évaluation', () => {
  const jour = (j: number, ms = 0) => new Date(2026, 2, j, 10, 0, 0, ms);
  const evaluer = (precedente: ReturnType<typeof ligneApresEvaluation> | undefined, score: number, maintenant: Date) =>
    ligneApresEvaluation(precedente && progressionDepuisLignes([precedente], 'Awa')[module1.id], {
      apprenant: 'Awa',
      moduleId: module1.id,
      score,
      maintenant,
    });

  it('8/20 d’abord : en cours, référence, pas de dates ; réussite plus tard : même référence, dates du jour de réussite', () => {
    const premiere = evaluer(undefined, 8, new Date(jour(2).getTime() - (jour(2).getTime() % 10000) + 7691));
    expect(premiere).toEqual({ id: 'Awa::module1', apprenant_id: 'Awa', module_id: 'module1', etat: 'en_cours', note: 8, reference: 'CERT-VLR-MODULE1-7691' });
    const reussite = evaluer(premiere, 16, jour(9, 123));
    expect(reussite).toMatchObject({ etat: 'reussi', note: 16, reference: 'CERT-VLR-MODULE1-7691', date_reussite: '09/03/2026', date_delivrance: '09/03/2026' });
  });

  it('20/20 puis 8/20 : note, état, dates et référence de la première réussite gardés', () => {
    const vingt = evaluer(undefined, 20, jour(2));
    const huit = evaluer(vingt, 8, jour(20));
    expect(huit).toEqual(vingt);
    expect(huit.etat).toBe('reussi');
    // le message parle de la tentative, pas de la meilleure note
    expect(messageEvaluation(module1.nom, 8, 2)).toMatch(/^Note obtenue : 8\/20/);
  });

  it('une réussite après une réussite ne déplace pas les dates', () => {
    const seize = evaluer(undefined, 16, jour(2));
    expect(evaluer(seize, 20, jour(5))).toMatchObject({ note: 20, date_reussite: '02/03/2026', date_delivrance: '02/03/2026' });
  });
});
