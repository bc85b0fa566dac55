import { describe, expect, it } from 'vitest';
import { MODULES } from '../modules/registre';
import type { DefinitionModule } from '../modules/types';
import { questionsModule } from './questions';

const bonnes = (m: DefinitionModule) => questionsModule(m).map((q) => q.choix[q.bonne]);

describe('questions bâties depuis les définitions', () => {
  it.each([
    ['module1', 'Objectif retraite', 'Code plan', 'Feuille de route patrimoniale retraite A4'],
    ['module2', 'Relevé cotisation', 'Réf. relevé', 'Relevé consolidé de carrière et cotisations A4'],
    ['module3', 'Versement épargne', 'Réf. épargne', "Journal d'épargne et capitalisation retraite A4"],
    ['module4', 'Actif patrimonial', 'Réf. actif', 'Inventaire patrimonial et titres de propriété A4'],
    ['module5', 'Flux retraite', 'Réf. flux', 'Bilan prévisionnel rente et budget retraite A4'],
  ])('%s : bonnes réponses q1 à q3 tirées de la définition, q4 et q5 fixes', (id, objet, champ, document) => {
    const m = MODULES.find((x) => x.id === id)!;
    const questions = questionsModule(m);
    expect(questions.map((q) => q.id)).toEqual(['q1', 'q2', 'q3', 'q4', 'q5']);
    expect(questions[0]!.enonce).toBe(`Quel objet métier principal gère le module « ${m.nom} » ?`);
    expect(bonnes(m)).toEqual([
      objet,
      champ,
      document,
      "Dans un espace d'entraînement isolé qui ne modifie jamais les données réelles",
      "Imprimer une Fiche vierge depuis la liste puis reporter sans doublon dans l'application",
    ]);
    // bonne réponse à la place fixée : 1er, 2e, 2e, 1er, 2e choix
    expect(questions.map((q) => q.bonne)).toEqual([0, 1, 1, 0, 1]);
  });

  it('définition réduite : premier champ, puis « Référence », puis « Document {nom} A4 »', () => {
    const base = MODULES[0]!;
    const sansObligatoire: DefinitionModule = {
      ...base,
      nom: 'Essai',
      champs: base.champs.map(({ obligatoire: _o, ...c }) => c),
      documents: [],
    };
    expect(bonnes(sansObligatoire).slice(1, 3)).toEqual([base.champs[0]!.libelle, 'Document Essai A4']);
    expect(bonnes({ ...sansObligatoire, champs: [] })[1]).toBe('Référence');
  });
});
