import { describe, expect, it } from 'vitest';
import { module1, module3, module4, module5 } from '../modules';
import type { Fiche } from '../modules/types';
import { donneesPlan, echeancier, lireLigne, plansDisponibles, type TablesProjection } from './donnees-plan';

const fiche = (v: Record<string, unknown>): Fiche => ({ id: String(v.id ?? Math.random()), ...v }) as unknown as Fiche;
const exemples = (m: { exemples: readonly Record<string, unknown>[] }) => m.exemples.map((e, k) => fiche({ id: `ex-${k}`, ...e }));
const LE_14 = { jour: 14, mois: 12, annee: 2026 };

// Les fiches d'exemple des modules, telles que livrées.
const EXEMPLES: TablesProjection = {
  plans: exemples(module1),
  epargne: exemples(module3),
  revenus: exemples(module5),
  actifs: exemples(module4),
};

describe('données du plan pour la projection', () => {
  it("plan VLR-2026-001 : capital compté une fois, DAT bloqué déjà versé, une seule mensualité à venir", () => {
    const d = donneesPlan(EXEMPLES, 'VLR-2026-001', LE_14);
    expect(d).toMatchObject({
      capitalCible: 85_000_000,
      renteVisee: 650_000,
      capitalPlan: 21_500_000,
      dejaEpargneLignes: 6_375_000, // 1 375 000 + 5 000 000, compris dans le « Déjà constitué »
      capitalActuel: 21_500_000,
      effortMensuelContrats: 125_000,
      revenusGarantis: 0, // pension « Projeté » : incertaine
      revenusIncertains: 145_000,
      budgetMensuel: 650_000, // aucune charge : la rente visée
      budgetSource: 'rente',
      valeurActifs: 14_500_000, // 11 500 000 + 300 × 10 000
    });
    // 5 000 000 ne sont jamais étalés sur vingt ans : seul le solde de 125 000 reste à verser, le mois qui vient
    expect(d?.versementsContrats).toEqual([125_000]);
    expect(d?.lignes.find((l) => l.support === 'DAT bancaire')).toMatchObject({ bloquee: true, restantes: 0 });
    expect(d?.actifs.find((a) => a.categorie === 'Actions / Obligations')?.revenuDejaCompte).toBe(false);
  });

  it('plans VLR-2026-002 et 003 : tontine programmée, charge, loyers déjà au module 5', () => {
    const d2 = donneesPlan(EXEMPLES, 'VLR-2026-002', LE_14);
    expect(d2).toMatchObject({ versementsContrats: [100_000, 100_000], budgetMensuel: 95_000, budgetSource: 'charges', revenusGarantis: 0 });
    const d3 = donneesPlan(EXEMPLES, 'VLR-2026-003', LE_14);
    expect(d3).toMatchObject({ revenusGarantis: 240_000, capitalActuel: 16_800_000, versementsContrats: [] });
    expect(d3?.actifs[0]).toMatchObject({ categorie: 'Immeuble locatif', valeur: 15_600_000, revenuDejaCompte: true });
  });

  it('lignes des contrats : échéances, retard, versement unique à sa date, solde partiel, capital des lignes plus à jour', () => {
    const cas: [string, Record<string, unknown>, number[]][] = [
      ['rien de versé : première échéance à sa date', { date_versement: '20/02/2027', quantite: 3, prix_unitaire: 1000, montant_verse: 0, statut: 'Programmé' }, [0, 0, 1000, 1000, 1000]],
      ['versement unique en avril', { date_versement: '05/04/2027', quantite: 1, prix_unitaire: 5_000_000, montant_verse: 0, statut: 'Programmé' }, [0, 0, 0, 5_000_000]],
      ['en retard : le mois qui vient', { date_versement: '10/06/2026', quantite: 4, prix_unitaire: 1000, montant_verse: 1000, statut: 'En retard' }, [1000, 1000, 1000]],
      ['solde partiel en dernier', { date_versement: '01/12/2026', quantite: 3, prix_unitaire: 1000, montant_verse: 1500, statut: 'Encaissé' }, [1000, 500]],
      ['bloqué : rien à venir', { date_versement: '01/12/2026', quantite: 3, prix_unitaire: 1000, montant_verse: 0, statut: 'Bloqué' }, []],
      ['soldé', { date_versement: '01/12/2026', quantite: 3, prix_unitaire: 1000, montant_verse: 3000, statut: 'Encaissé' }, []],
      ['date inexistante : le mois qui vient', { date_versement: '31/02/2027', quantite: 1, prix_unitaire: 700, montant_verse: 0 }, [700]],
    ];
    for (const [nom, f, attendu] of cas) expect(echeancier([lireLigne(fiche(f), LE_14)]), nom).toEqual(attendu);
    const tables: TablesProjection = {
      plans: [fiche({ code_plan: 'P', date_cible: '31/02/2030', montant_verse: 1000 })],
      epargne: [fiche({ code_plan: 'P', montant_verse: 4000, quantite: 4, prix_unitaire: 1000 })],
      revenus: [
        fiche({ code_plan: 'P', type_flux: 'Revenu passif', frequence: 'Trimestriel', montant_flux: 300_000, statut: 'Actif' }),
        fiche({ code_plan: 'P', type_flux: 'Charge future', frequence: 'Annuel', montant_flux: 1_200_000, statut: 'Projeté' }),
      ],
      actifs: [],
    };
    expect(donneesPlan(tables, 'P', LE_14)).toMatchObject({
      dateCible: null, // 31/02 refusée comme dans les formulaires
      capitalActuel: 4000, // les lignes, plus à jour que le plan
      revenusGarantis: 100_000,
      budgetMensuel: 100_000,
    });
    expect(donneesPlan(tables, 'X', LE_14)).toBeNull();
    expect(plansDisponibles(EXEMPLES.plans).map((p) => p.code)).toEqual(['VLR-2026-001', 'VLR-2026-002', 'VLR-2026-003']);
  });
});
