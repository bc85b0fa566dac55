import { describe, expect, it } from 'vitest';
import { formaterMontant } from '../espace/format/montants';
import type { ResultatProjection } from './noyau';
import { phraseDelai, phraseProjection } from './phrase';

const base: ResultatProjection = {
  mois: 240, capitalNominal: 66300000, capitalReel: 0, ecart: 18700000, pourcentageAtteint: 78, mensualiteRequise: 192000,
  effortSupplementaire: 142000, moisPourCible: 301, renteNominale: 0, renteReelle: 0, soldeBudget: 0,
  echeanceDepassee: false, cibleAtteinte: false, moisPoints: [], courbe: [], probabilite: 0, p10: [], p50: [], p90: [],
};
const f = (v: number) => formaterMontant(v, 'FCFA');

describe('phrase de synthèse', () => {
  it.each([
    [base, 'Au rythme actuel, vous atteindrez 78 % de votre objectif au 31/12/2046 ; il faut épargner 142 000 FCFA de plus par mois.'],
    [{ ...base, cibleAtteinte: true, pourcentageAtteint: 112, effortSupplementaire: 0 },
      "Au rythme actuel, vous atteindrez 112 % de votre objectif au 31/12/2046 : aucun effort supplémentaire n'est nécessaire."],
    [{ ...base, echeanceDepassee: true, moisPourCible: 14 },
      'La date cible du 31/12/2046 est passée : il manque 18 700 000 FCFA ; au rythme actuel, il serait atteint dans 1 an et 2 mois.'],
    [{ ...base, echeanceDepassee: true, moisPourCible: -1 }, 'La date cible du 31/12/2046 est passée : il manque 18 700 000 FCFA.'],
  ])('%#', (r, attendu) => {
    expect(phraseProjection(r, '31/12/2046', f)).toBe(attendu);
  });

  it('dit le délai au rythme actuel', () => {
    expect(phraseDelai({ ...base, moisPourCible: 301 })).toBe('Objectif atteint dans 25 ans et 1 mois au rythme actuel');
    expect(phraseDelai({ ...base, moisPourCible: 0 })).toBe('Objectif déjà atteint');
    expect(phraseDelai({ ...base, moisPourCible: -1 })).toBe('Objectif jamais atteint au rythme actuel');
  });
});
