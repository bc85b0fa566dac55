// Durée de la retraite calculée : celle que la phrase annonce (« jusqu'à 90 ans »), entière, pour
// tout âge permis, et le moteur la projette jusqu'au bout.
import { describe, expect, it } from 'vitest';
import type { Fiche } from '../modules/types';
import { donneesPlan } from './donnees-plan';
import { entreesProjection } from './entrees-projection';
import { AGE_MAX, AGE_MIN, BORNES, HYPOTHESES_DEFAUT } from './hypotheses';
import { chargerMoteurProjection } from './noyau';

const LE_14 = { jour: 14, mois: 12, annee: 2026 };

describe('durée de la retraite', () => {
  it.each([
    // âge, âge de fin, date cible, mois d'épargne, mois de retraite
    [AGE_MIN, 90, '31/12/2046', 240, 648],
    [AGE_MIN, BORNES.ageFin[1], '24/12/2026', 0, 1128],
    [19, 90, '31/12/2041', 180, 672],
    [45, 90, '31/12/2041', 180, 360],
    [AGE_MAX, BORNES.ageFin[1], '31/12/2030', 48, 72],
  ])('âge %i, fin à %i ans, date cible %s', async (age, fin, date, mois, moisRetraite) => {
    const p = { id: 'p', code_plan: 'T', intitule_plan: 'Essai', date_cible: date, montant_attendu: 10_000_000, montant_verse: 4_000_000, rente_mensuelle: 100_000 } as unknown as Fiche;
    const d = donneesPlan({ plans: [p], epargne: [], revenus: [], actifs: [] }, 'T', LE_14);
    if (!d) throw new Error('plan');
    const { entrees, cadrage } = entreesProjection(d, { ...HYPOTHESES_DEFAUT, ageActuel: age, ageFin: fin }, LE_14, 200, 3);
    expect([cadrage.mois, cadrage.moisRetraite]).toEqual([mois, moisRetraite]);
    // l'âge de la phrase est celui du calcul : date cible + retraite = âge de fin
    expect((cadrage.ageCible ?? 0) + cadrage.moisRetraite / 12).toBe(fin);
    const r = await (await chargerMoteurProjection()).projeter(entrees);
    if (typeof r === 'string') throw new Error(r);
    expect(r.moisPoints.at(-1)).toBe(mois + moisRetraite);
  });
});
