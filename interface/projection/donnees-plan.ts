// Ce que la projection lit des fiches : plan (module 1), rythme d'épargne (module 3,
// versements des 12 derniers mois), revenus passifs et budget futur (module 5).
// Pur : reçoit les fiches et la date du jour.
import { enNombre } from '../modules/nombres';
import type { Fiche } from '../modules/types';
import type { DateCivile } from './noyau';

export interface TablesProjection {
  plans: readonly Fiche[];
  epargne: readonly Fiche[];
  revenus: readonly Fiche[];
}

export interface PlanResume {
  code: string;
  intitule: string;
}

export interface MontantLibelle {
  libelle: string;
  montant: number;
}

export interface DonneesPlan {
  code: string;
  intitule: string;
  dateCible: DateCivile | null;
  texteDateCible: string;
  capitalCible: number;
  capitalActuel: number;
  /** Moyenne mensuelle des versements des 12 derniers mois. */
  epargneMensuelle: number;
  revenusPassifsMensuels: number;
  budgetMensuel: number;
  /** 12 mois glissants, du plus ancien au mois courant (« MM/AAAA »). */
  epargneParMois: MontantLibelle[];
  epargneParSupport: MontantLibelle[];
  /** Postes du module 5 ramenés au mois. */
  revenusParPoste: MontantLibelle[];
  budgetParPoste: MontantLibelle[];
}

const DIVISEURS_FREQUENCE: Readonly<Record<string, number>> = { Mensuel: 1, Trimestriel: 3, Semestriel: 6, Annuel: 12 };

export function lireDate(texte: unknown): DateCivile | null {
  const m = typeof texte === 'string' ? /^(\d{2})\/(\d{2})\/(\d{4})$/.exec(texte.trim()) : null;
  if (!m) return null;
  const [jour, mois, annee] = [Number(m[1]), Number(m[2]), Number(m[3])];
  return mois >= 1 && mois <= 12 && jour >= 1 && jour <= 31 ? { jour, mois, annee } : null;
}

const texte = (v: unknown): string => (typeof v === 'string' ? v : '');

/** Plans dans l'ordre de leur code. */
export function plansDisponibles(plans: readonly Fiche[]): PlanResume[] {
  return plans
    .map((f) => ({ code: texte(f.code_plan), intitule: texte(f.intitule_plan) }))
    .filter((p) => p.code !== '')
    .sort((a, b) => a.code.localeCompare(b.code, 'fr'));
}

function cumuler(cumul: Map<string, number>, cle: string, montant: number): void {
  cumul.set(cle, (cumul.get(cle) ?? 0) + montant);
}

const enListe = (cumul: Map<string, number>): MontantLibelle[] =>
  [...cumul].map(([libelle, montant]) => ({ libelle, montant: Math.round(montant) }));

/** Rang absolu d'un mois (année × 12 + mois − 1). */
const rangMois = (d: DateCivile): number => d.annee * 12 + d.mois - 1;

export function donneesPlan(tables: TablesProjection, code: string, aujourdhui: DateCivile): DonneesPlan | null {
  const plan = tables.plans.find((f) => f.code_plan === code);
  if (!plan) return null;
  const duPlan = (f: Fiche) => f.code_plan === code;

  // Versements : montant déjà versé, daté dans les 12 mois glissants qui finissent ce mois-ci.
  const dernier = rangMois(aujourdhui);
  const parMois = new Map<string, number>();
  for (let r = dernier - 11; r <= dernier; r++) {
    parMois.set(`${String((r % 12) + 1).padStart(2, '0')}/${Math.floor(r / 12)}`, 0);
  }
  const parSupport = new Map<string, number>();
  let total12 = 0;
  for (const f of tables.epargne.filter(duPlan)) {
    const montant = enNombre(f.montant_verse);
    cumuler(parSupport, texte(f.support_epargne) || 'Autre', montant);
    const d = lireDate(f.date_versement);
    if (!d || rangMois(d) > dernier || rangMois(d) < dernier - 11) continue;
    total12 += montant;
    cumuler(parMois, `${String(d.mois).padStart(2, '0')}/${d.annee}`, montant);
  }

  const revenus = new Map<string, number>();
  const budget = new Map<string, number>();
  for (const f of tables.revenus.filter(duPlan)) {
    const mensuel = enNombre(f.montant_flux) / (DIVISEURS_FREQUENCE[texte(f.frequence)] ?? 1);
    cumuler(f.type_flux === 'Charge future' ? budget : revenus, texte(f.poste_flux) || 'Autre', mensuel);
  }
  const somme = (m: Map<string, number>) => [...m.values()].reduce((a, b) => a + b, 0);

  return {
    code,
    intitule: texte(plan.intitule_plan),
    dateCible: lireDate(plan.date_cible),
    texteDateCible: texte(plan.date_cible),
    capitalCible: enNombre(plan.montant_attendu),
    capitalActuel: enNombre(plan.montant_verse),
    epargneMensuelle: Math.round(total12 / 12),
    revenusPassifsMensuels: Math.round(somme(revenus)),
    budgetMensuel: Math.round(somme(budget)),
    epargneParMois: enListe(parMois),
    epargneParSupport: enListe(parSupport),
    revenusParPoste: enListe(revenus),
    budgetParPoste: enListe(budget),
  };
}
