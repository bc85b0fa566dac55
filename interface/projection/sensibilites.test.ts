// « Ce qui change la réponse » suit la convention de la phrase : effort à 80 % de probabilité,
// mêmes chemins et même graine, écarts pris au résultat de la phrase.
import { describe, expect, it } from 'vitest';
import { module1, module3, module4, module5 } from '../modules';
import type { Fiche } from '../modules/types';
import { calculerProjection } from './calcul-projection';
import { donneesPlan } from './donnees-plan';
import { entreesProjection } from './entrees-projection';
import { dixiemesDePourcent } from './format-projection';
import { HYPOTHESES_DEFAUT } from './hypotheses';
import { chargerMoteurProjection, type ResultatProjection } from './noyau';
import { texteEffortSensibilite, VARIANTES } from './sensibilites';

const LE_14 = { jour: 14, mois: 12, annee: 2026 };
let n = 0;
const fiche = (v: Record<string, unknown>) => ({ id: `s-${n++}`, ...v }) as unknown as Fiche;
const exemples = (m: { exemples: readonly Record<string, unknown>[] }) => m.exemples.map(fiche);
const TABLES = {
  plans: [...exemples(module1), fiche({ code_plan: 'PASSE', intitule_plan: 'Passé', date_cible: '01/01/2026', rente_mensuelle: 300_000, montant_attendu: 40_000_000, montant_verse: 3_000_000 })],
  epargne: exemples(module3),
  revenus: exemples(module5),
  actifs: exemples(module4),
};
const CHEMINS = 1500;
const GRAINE = 11;

describe('ce qui change la réponse', () => {
  it("effort à 80 % et probabilité, écarts au résultat de la phrase (mêmes tirages)", async () => {
    const moteur = await chargerMoteurProjection();
    const d = donneesPlan(TABLES, 'VLR-2026-001', LE_14);
    if (!d) throw new Error('plan');
    const h = { ...HYPOTHESES_DEFAUT };
    const c = calculerProjection(moteur, { donnees: d, hypotheses: h, aujourdhui: LE_14, chemins: CHEMINS, graine: GRAINE, avecSensibilites: true });
    const phrase = c?.resultat;
    if (!phrase) throw new Error('calcul');
    // le plan est fragile : l'effort à 80 % n'est pas celui du rendement moyen
    expect(phrase.effortProbable).toBeGreaterThan(phrase.effortDurer);
    expect(c.sensibilites).toHaveLength(VARIANTES.length);
    for (const [libelle, v] of VARIANTES) {
      const r = moteur.projeter(entreesProjection(d, h, LE_14, CHEMINS, GRAINE, v).entrees) as ResultatProjection;
      const ligne = c.sensibilites.find((s) => s.libelle === libelle);
      expect(ligne, libelle).toEqual({
        libelle,
        probabilite: dixiemesDePourcent(r.durables, r.chemins) - dixiemesDePourcent(phrase.durables, phrase.chemins),
        effort: r.effortProbable - phrase.effortProbable,
      });
    }
    // un rendement plus haut demande moins d'effort, une inflation plus haute davantage
    expect(c.sensibilites.find((s) => s.libelle === 'Rendement +1 point')?.effort).toBeLessThan(0);
    expect(c.sensibilites.find((s) => s.libelle === 'Inflation +1 point')?.effort).toBeGreaterThan(0);
  });

  it("date cible passée : effort sans objet, jamais « inchangé » entre deux efforts impossibles", async () => {
    const moteur = await chargerMoteurProjection();
    const d = donneesPlan(TABLES, 'PASSE', LE_14);
    if (!d) throw new Error('plan');
    const c = calculerProjection(moteur, { donnees: d, hypotheses: { ...HYPOTHESES_DEFAUT }, aujourdhui: LE_14, chemins: 500, graine: GRAINE, avecSensibilites: true });
    const lignes = c?.sensibilites ?? [];
    expect(lignes.map((s) => s.effort)).toEqual([null, null, null, null]);
    expect(texteEffortSensibilite(null, String)).toBe("sans objet (aucun mois d'épargne)");
  });
});
