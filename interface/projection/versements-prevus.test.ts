// Note des versements prévus : un versement unique n'est jamais dit « par mois » ; il est crédité
// à la fin du mois de la projection qui contient sa date (15/06/2027 : 07/2027 depuis le 14/12/2026).
import { describe, expect, it } from 'vitest';
import { formaterMontant } from '../espace/format/montants';
import type { Fiche } from '../modules/types';
import { versementsPrevus } from './chiffres';
import { donneesPlan } from './donnees-plan';

const f = (v: number) => formaterMontant(v, 'FCFA');
const net = (t: string) => t.replace(/\u00a0|\u202f/g, ' ');
const LE_14 = { jour: 14, mois: 12, annee: 2026 };
const plan = { id: 'p', code_plan: 'T', intitule_plan: 'Essai', date_cible: '31/12/2041', montant_attendu: 40_000_000, montant_verse: 0, rente_mensuelle: 300_000 };
const unique = { id: 'u', code_plan: 'T', date_versement: '15/06/2027', quantite: 1, prix_unitaire: 3_000_000, montant_verse: 0, statut: 'Programmé' };
const mensuel = { id: 'm', code_plan: 'T', date_versement: '01/12/2026', quantite: 120, prix_unitaire: 50_000, montant_verse: 50_000, statut: 'Encaissé' };

describe('note des versements prévus', () => {
  it.each([
    ['versement unique seul', [unique], '1 mensualité restante, versement unique de 3 000 000 FCFA crédité en 07/2027'],
    ['contrat mensuel et versement unique', [mensuel, unique], '120 mensualités restantes, effort actuel 50 000 FCFA par mois, versement unique de 3 000 000 FCFA crédité en 07/2027'],
    ['contrat mensuel', [mensuel], '119 mensualités restantes, effort actuel 50 000 FCFA par mois'],
  ])('%s', (_nom, lignes, note) => {
    const d = donneesPlan({ plans: [plan as unknown as Fiche], epargne: lignes as unknown as Fiche[], revenus: [], actifs: [] }, 'T', LE_14);
    if (!d) throw new Error('plan');
    const c = versementsPrevus(d, null, f, LE_14);
    expect(net(c.note ?? '')).toBe(note);
    expect(net(c.note ?? '')).not.toContain('3 000 000 FCFA par mois');
  });
});
