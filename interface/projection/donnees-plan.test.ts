import { describe, expect, it } from 'vitest';
import type { Fiche } from '../modules/types';
import { donneesPlan, lireDate, plansDisponibles, type TablesProjection } from './donnees-plan';

const fiche = (v: Record<string, unknown>): Fiche => ({ id: String(Math.random()), ...v }) as unknown as Fiche;

const TABLES: TablesProjection = {
  plans: [
    fiche({ code_plan: 'P-2', intitule_plan: 'Second', date_cible: '31/12/2046', montant_attendu: 85000000, montant_verse: '21500000' }),
    fiche({ code_plan: 'P-1', intitule_plan: 'Premier', date_cible: 'bientôt', montant_attendu: '', montant_verse: 0 }),
  ],
  epargne: [
    // fenêtre : de janvier à décembre 2026 pour le 14/12/2026
    fiche({ code_plan: 'P-2', date_versement: '27/11/2026', support_epargne: 'DAT bancaire', montant_verse: 1200000 }),
    fiche({ code_plan: 'P-2', date_versement: '01/01/2026', support_epargne: 'DAT bancaire', montant_verse: 600000 }),
    fiche({ code_plan: 'P-2', date_versement: '31/12/2025', support_epargne: 'Tontine patrimoniale', montant_verse: 999 }),
    fiche({ code_plan: 'P-2', date_versement: '02/01/2027', support_epargne: 'Tontine patrimoniale', montant_verse: 5000 }),
    fiche({ code_plan: 'P-1', date_versement: '10/12/2026', support_epargne: 'DAT bancaire', montant_verse: 777 }),
  ],
  revenus: [
    fiche({ code_plan: 'P-2', type_flux: 'Revenu passif', poste_flux: 'Loyers immobiliers', frequence: 'Trimestriel', montant_flux: 300000 }),
    fiche({ code_plan: 'P-2', type_flux: 'Revenu passif', poste_flux: 'Pension CNSS estimée', frequence: 'Mensuel', montant_flux: 145000 }),
    fiche({ code_plan: 'P-2', type_flux: 'Charge future', poste_flux: 'Santé & Mutuelle', frequence: 'Annuel', montant_flux: 1200000 }),
    fiche({ code_plan: 'P-2', type_flux: 'Charge future', poste_flux: 'Santé & Mutuelle', frequence: '', montant_flux: 5000 }),
  ],
};

describe('données du plan pour la projection', () => {
  it('lit le plan, le rythme des 12 derniers mois, les supports et les flux ramenés au mois', () => {
    const d = donneesPlan(TABLES, 'P-2', { jour: 14, mois: 12, annee: 2026 });
    expect(d).toMatchObject({
      capitalCible: 85000000,
      capitalActuel: 21500000,
      dateCible: { jour: 31, mois: 12, annee: 2046 },
      epargneMensuelle: 150000, // (1 200 000 + 600 000) / 12 ; décembre 2025 et 2027 hors fenêtre
      revenusPassifsMensuels: 245000, // 300 000 / 3 + 145 000
      budgetMensuel: 105000, // 1 200 000 / 12 + 5 000 (fréquence inconnue : mensuel)
    });
    expect(d?.epargneParMois).toHaveLength(12);
    expect(d?.epargneParMois[0]).toEqual({ libelle: '01/2026', montant: 600000 });
    expect(d?.epargneParMois[10]).toEqual({ libelle: '11/2026', montant: 1200000 });
    expect(d?.epargneParSupport).toEqual([
      { libelle: 'DAT bancaire', montant: 1800000 },
      { libelle: 'Tontine patrimoniale', montant: 5999 },
    ]);
  });

  it('fenêtre à cheval sur deux années, plan sans date lisible ni montants, plan inconnu', () => {
    const d = donneesPlan(TABLES, 'P-1', { jour: 5, mois: 3, annee: 2027 });
    expect(d?.epargneParMois.map((m) => m.libelle).slice(0, 2)).toEqual(['04/2026', '05/2026']);
    expect(d?.epargneParMois.at(-1)?.libelle).toBe('03/2027');
    expect(d).toMatchObject({ dateCible: null, capitalCible: 0, epargneMensuelle: 65 });
    expect(donneesPlan(TABLES, 'P-9', { jour: 1, mois: 1, annee: 2027 })).toBeNull();
    expect(plansDisponibles(TABLES.plans).map((p) => p.code)).toEqual(['P-1', 'P-2']);
  });

  it('lit les dates JJ/MM/AAAA seulement', () => {
    expect(lireDate('01/06/2041')).toEqual({ jour: 1, mois: 6, annee: 2041 });
    for (const t of ['2041-06-01', '1/6/2041', '01/13/2041', '', 42, null]) expect(lireDate(t)).toBeNull();
  });
});
