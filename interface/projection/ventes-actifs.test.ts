// Vendre un actif arrête le revenu qu'il produisait : jamais le prix et le loyer à la fois.
import { describe, expect, it } from 'vitest';
import { module1, module3, module4, module5 } from '../modules';
import type { Fiche } from '../modules/types';
import { donneesPlan, type TablesProjection } from './donnees-plan';
import { entreesProjection } from './entrees-projection';
import { HYPOTHESES_DEFAUT, type Hypotheses } from './hypotheses';
import { chargerMoteurProjection, type ResultatProjection } from './noyau';

const fiche = (v: Record<string, unknown>) => ({ ...v }) as unknown as Fiche;
const exemples = (m: { exemples: readonly Record<string, unknown>[] }, prefixe: string) => m.exemples.map((e, k) => fiche({ id: `${prefixe}-${k}`, ...e }));
const LE_14 = { jour: 14, mois: 12, annee: 2026 };
const EXEMPLES: TablesProjection = { plans: exemples(module1, 'p'), epargne: exemples(module3, 'e'), revenus: exemples(module5, 'r'), actifs: exemples(module4, 'a') };
const STUDIOS = 'a-1'; // « Ensemble 2 studios », plan VLR-2026-003
const LOYERS = 'r-0'; // 240 000 par mois

const loyer = (id: string, observations = '') =>
  fiche({ id, code_plan: 'VLR-2026-003', type_flux: 'Revenu passif', poste_flux: 'Loyers immobiliers', designation: `Loyer ${id}`, frequence: 'Mensuel', montant_flux: 100_000, statut: 'Actif', observations });

function calcul(h: Partial<Hypotheses>, tables = EXEMPLES) {
  const d = donneesPlan(tables, 'VLR-2026-003', LE_14);
  if (!d) throw new Error('plan');
  return entreesProjection(d, { ...HYPOTHESES_DEFAUT, ...h }, LE_14, 10, 1);
}

describe("vente d'un actif à la date cible", () => {
  it('VLR-2026-003 : les studios vendus, leurs loyers cessent ; le solde mensuel perd 240 000', async () => {
    const moteur = await chargerMoteurProjection();
    const garde = calcul({});
    const vendu = calcul({ actifs: { [STUDIOS]: 'vendre' } });
    expect(garde.entrees.revenusGarantis).toBe(240_000);
    expect(vendu.entrees.revenusGarantis).toBe(0);
    expect(vendu.cadrage).toMatchObject({ actifsComptes: 15_600_000, garantisArretes: 240_000, ventesEnAttente: [] });
    const rg = moteur.projeter(garde.entrees) as ResultatProjection;
    const rv = moteur.projeter(vendu.entrees) as ResultatProjection;
    // le prix de vente soutient une rente, mais le loyer n'est plus là
    expect(rv.soldeMensuel - rg.soldeMensuel).toBe(rv.renteReelle - rg.renteReelle - 240_000);
    expect(rv.soldeMensuel).toBeLessThan(rg.soldeMensuel);
    // « Productif » : les loyers restent, la valeur hors du capital (déjà compté par le module 5)
    expect(calcul({ actifs: { [STUDIOS]: 'revenu' } }).entrees).toMatchObject({ revenusGarantis: 240_000, capitalActuel: garde.entrees.capitalActuel });
  });

  it('lien par la référence, par le seul flux du poste, par le choix ; plusieurs possibles : choix demandé', () => {
    const avec = (revenus: Fiche[]): TablesProjection => ({ ...EXEMPLES, revenus: [...EXEMPLES.revenus, ...revenus] });
    const vendre = { actifs: { [STUDIOS]: 'vendre' as const } };
    const cas: [string, TablesProjection, Record<string, string>, number, number][] = [
      // [nom, tables, choix, garantis restants, actifs comptés]
      ['référence citée par un autre loyer', avec([loyer('x', 'Bail des studios PAT-VLR-302')]), {}, 240_000, 15_600_000],
      ['deux loyers sans référence : à préciser, vente non comptée', avec([loyer('x')]), {}, 340_000, 0],
      ['deux loyers, choix fait', avec([loyer('x')]), { [STUDIOS]: LOYERS }, 100_000, 15_600_000],
      ['choix : aucun revenu', EXEMPLES, { [STUDIOS]: '' }, 240_000, 15_600_000],
      ['choix vers un flux disparu : lien du poste', EXEMPLES, { [STUDIOS]: 'disparu' }, 0, 15_600_000],
    ];
    for (const [nom, tables, revenusArretes, garantis, comptes] of cas) {
      const { entrees, cadrage } = calcul({ ...vendre, revenusArretes }, tables);
      expect([entrees.revenusGarantis, cadrage.actifsComptes], nom).toEqual([garantis, comptes]);
      expect(cadrage.ventesEnAttente.length, nom).toBe(comptes === 0 ? 1 : 0);
    }
  });
});
