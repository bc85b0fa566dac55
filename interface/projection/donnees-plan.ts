// Ce que la projection lit des fiches d'un plan. Pur : reçoit les fiches et la date du jour.
// - Module 1 : capital cible et rente visée (monnaie d'aujourd'hui), « Déjà constitué ».
// - Module 3 : chaque ligne est un contrat, « Effort mensuel » × « Mensualités » ; ce qui reste
//   à verser (« Reste période ») l'est à raison d'un effort par mois à partir de la prochaine
//   échéance, la dernière pour le solde. La date de la ligne est celle du dernier versement fait
//   (échéance suivante : un mois après) ou, sans versement, celle de la première échéance ; une
//   échéance passée (en retard) tombe le mois qui vient. Une ligne d'une seule mensualité est
//   un versement unique à sa date : crédité à la fin du mois de la projection qui la contient
//   (mois comptés d'aujourd'hui au même jour : le 15/06/2027 vu du 14/12/2026 tombe en 07/2027).
//   Lignes « Bloqué » : aucun versement à venir.
// - Capital de départ compté une fois : le plus grand de « Déjà constitué » (le plan, qui
//   comprend ses lignes) et de la somme des « Déjà épargné » (lignes plus à jour que le plan).
// - Module 5, ramené au mois selon la fréquence : revenus « Actif »/« Sécurisé » garantis,
//   « Projeté »/« À développer » incertains (montrés, hors du cas garanti) ; charges = budget.
// - Module 4 : valeur des actifs, montrée à côté du capital. Revenus liés à un actif : les flux
//   du module 5 qui citent sa référence (libellé ou détails), sinon ceux du poste de sa catégorie
//   (loyers d'un immeuble, coupons de titres) : candidats, le choix de l'écran tranche.
import { enNombre } from '../modules/nombres';
import type { Fiche } from '../modules/types';
import { lireDate, moisEntre, moisPlus } from './calendrier';
import type { DateCivile } from './noyau';

export interface TablesProjection {
  plans: readonly Fiche[];
  epargne: readonly Fiche[];
  revenus: readonly Fiche[];
  actifs: readonly Fiche[];
}

export interface PlanResume {
  code: string;
  intitule: string;
}

export interface MontantLibelle {
  libelle: string;
  montant: number;
}

export interface LigneEpargne {
  reference: string;
  support: string;
  statut: string;
  effort: number;
  dejaEpargne: number;
  /** Mensualités encore dues (0 : soldée ou bloquée). */
  restantes: number;
  montantRestant: number;
  /** Mois de la prochaine échéance (1 : le mois qui vient). */
  premierMois: number;
  bloquee: boolean;
}

export interface FluxRevenu {
  id: string;
  poste: string;
  designation: string;
  statut: string;
  mensuel: number;
  garanti: boolean;
}

export interface Actif {
  id: string;
  reference: string;
  designation: string;
  categorie: string;
  statut: string;
  valeur: number;
  /** Ses revenus figurent déjà au module 5 (loyers, coupons) : jamais comptés deux fois. */
  revenuDejaCompte: boolean;
  /** Flux de revenu (ids) qui citent sa référence. */
  revenusLies: string[];
  /** Flux de revenu (ids) du poste de sa catégorie. */
  revenusDuPoste: string[];
}

export interface DonneesPlan {
  code: string;
  intitule: string;
  dateCible: DateCivile | null;
  texteDateCible: string;
  capitalCible: number;
  renteVisee: number;
  capitalPlan: number;
  dejaEpargneLignes: number;
  capitalActuel: number;
  lignes: LigneEpargne[];
  /** Versements nominaux prévus des mois 1, 2… */
  versementsContrats: number[];
  /** Somme des efforts mensuels des lignes qui ont encore des mensualités. */
  effortMensuelContrats: number;
  revenus: FluxRevenu[];
  revenusGarantis: number;
  revenusIncertains: number;
  budgetCharges: number;
  /** Budget de la retraite : les charges, ou la rente visée sans charge enregistrée. */
  budgetMensuel: number;
  budgetSource: 'charges' | 'rente';
  actifs: Actif[];
  valeurActifs: number;
  epargneParSupport: MontantLibelle[];
  revenusParPoste: MontantLibelle[];
  budgetParPoste: MontantLibelle[];
}

export const VERSEMENTS_MAX = 1440;
const DIVISEURS_FREQUENCE: Readonly<Record<string, number>> = { Mensuel: 1, Trimestriel: 3, Semestriel: 6, Annuel: 12 };
const STATUTS_INCERTAINS = new Set(['Projeté', 'À développer']);
/** Mots d'un texte libre, ponctuation finale exclue (« PAT-VLR-302, » → « PAT-VLR-302 »). */
const MOTS = /[\p{L}\p{N}]+(?:[-_/.][\p{L}\p{N}]+)*/gu;
/** Catégories d'actifs dont les revenus ont leur poste au module 5. */
const POSTE_DES_REVENUS: Readonly<Record<string, string>> = {
  'Immeuble locatif': 'Loyers immobiliers',
  'Actions / Obligations': 'Dividendes / Coupons',
  'Parts PME': 'Dividendes / Coupons',
};

const texte = (v: unknown): string => (typeof v === 'string' ? v : '');
const positif = (v: unknown): number => Math.max(0, enNombre(v));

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

/** Une ligne du module 3 lue comme un contrat. */
export function lireLigne(f: Fiche, aujourdhui: DateCivile): LigneEpargne {
  const effort = positif(f.prix_unitaire);
  const mensualites = Math.floor(positif(f.quantite));
  const dejaEpargne = positif(f.montant_verse);
  const statut = texte(f.statut);
  const bloquee = statut === 'Bloqué';
  const montantRestant = bloquee || effort === 0 ? 0 : Math.max(0, mensualites * effort - dejaEpargne);
  const restantes = montantRestant > 0 ? Math.ceil(montantRestant / effort) : 0;
  const date = lireDate(f.date_versement);
  // prochaine échéance : un mois après le dernier versement fait, ou la date si rien n'est versé
  const echeance = date ? moisPlus(date, dejaEpargne > 0 ? 1 : 0) : null;
  const premierMois = echeance
    ? Math.max(1, moisEntre(aujourdhui, { jour: date?.jour ?? 1, mois: echeance.mois, annee: echeance.annee }) + 1)
    : 1;
  return {
    reference: texte(f.reference_epargne),
    support: texte(f.support_epargne) || 'Autre',
    statut,
    effort,
    dejaEpargne,
    restantes,
    montantRestant,
    premierMois,
    bloquee,
  };
}

/** Versements mois par mois des lignes (mois 1 = le mois qui vient), au plus `longueur` mois. */
export function echeancier(lignes: readonly LigneEpargne[], longueur = VERSEMENTS_MAX): number[] {
  let fin = 0;
  for (const l of lignes) if (l.restantes > 0) fin = Math.max(fin, Math.min(longueur, l.premierMois + l.restantes - 1));
  const v = new Array<number>(fin).fill(0);
  for (const l of lignes) {
    for (let k = 0; k < l.restantes; k++) {
      const m = l.premierMois + k;
      if (m > longueur) break;
      const montant = k === l.restantes - 1 ? l.montantRestant - k * l.effort : l.effort;
      v[m - 1] = (v[m - 1] ?? 0) + montant;
    }
  }
  return v;
}

export function donneesPlan(tables: TablesProjection, code: string, aujourdhui: DateCivile): DonneesPlan | null {
  const plan = tables.plans.find((f) => f.code_plan === code);
  if (!plan) return null;
  const duPlan = (f: Fiche) => f.code_plan === code;

  const lignes = tables.epargne.filter(duPlan).map((f) => lireLigne(f, aujourdhui));
  const parSupport = new Map<string, number>();
  for (const l of lignes) cumuler(parSupport, l.support, l.dejaEpargne);
  const dejaEpargneLignes = lignes.reduce((s, l) => s + l.dejaEpargne, 0);
  const capitalPlan = positif(plan.montant_verse);

  const revenus: FluxRevenu[] = [];
  const revenusParPoste = new Map<string, number>();
  const charges = new Map<string, number>();
  for (const f of tables.revenus.filter(duPlan)) {
    const mensuel = positif(f.montant_flux) / (DIVISEURS_FREQUENCE[texte(f.frequence)] ?? 1);
    const poste = texte(f.poste_flux) || 'Autre';
    if (f.type_flux === 'Charge future') {
      cumuler(charges, poste, mensuel);
      continue;
    }
    const statut = texte(f.statut);
    revenus.push({ id: texte(f.id), poste, designation: texte(f.designation), statut, mensuel: Math.round(mensuel), garanti: !STATUTS_INCERTAINS.has(statut) });
    cumuler(revenusParPoste, poste, mensuel);
  }
  const somme = (valeurs: Iterable<number>) => [...valeurs].reduce((a, b) => a + b, 0);
  const revenusGarantis = Math.round(somme(revenus.filter((r) => r.garanti).map((r) => r.mensuel)));
  const revenusIncertains = Math.round(somme(revenus.filter((r) => !r.garanti).map((r) => r.mensuel)));
  const budgetCharges = Math.round(somme(charges.values()));
  const renteVisee = positif(plan.rente_mensuelle);
  const postesRevenus = new Set(revenus.map((r) => r.poste));
  // mots des flux de revenu (libellé, détails) → flux qui les citent : une référence d'actif y est
  // cherchée en une lecture, jamais actif par flux (5 000 × 5 000)
  const citations = new Map<string, string[]>();
  for (const f of tables.revenus) {
    if (!duPlan(f) || f.type_flux === 'Charge future') continue;
    for (const mot of new Set(`${texte(f.designation)} ${texte(f.observations)}`.match(MOTS) ?? [])) {
      const ids = citations.get(mot);
      if (ids) ids.push(texte(f.id));
      else citations.set(mot, [texte(f.id)]);
    }
  }
  const parPoste = new Map<string, string[]>();
  for (const r of revenus) {
    const ids = parPoste.get(r.poste);
    if (ids) ids.push(r.id);
    else parPoste.set(r.poste, [r.id]);
  }

  const actifs: Actif[] = tables.actifs.filter(duPlan).map((f) => {
    const categorie = texte(f.categorie_actif);
    const poste = POSTE_DES_REVENUS[categorie];
    const reference = texte(f.reference_actif).trim();
    return {
      id: texte(f.id),
      reference: texte(f.reference_actif),
      designation: texte(f.designation),
      categorie,
      statut: texte(f.statut),
      valeur: Math.round(positif(f.quantite_stock) * positif(f.prix_unitaire)),
      revenuDejaCompte: poste !== undefined && postesRevenus.has(poste),
      revenusLies: reference ? (citations.get(reference) ?? []) : [],
      revenusDuPoste: poste === undefined ? [] : (parPoste.get(poste) ?? []),
    };
  });

  return {
    code,
    intitule: texte(plan.intitule_plan),
    dateCible: lireDate(plan.date_cible),
    texteDateCible: texte(plan.date_cible),
    capitalCible: positif(plan.montant_attendu),
    renteVisee,
    capitalPlan,
    dejaEpargneLignes,
    capitalActuel: Math.max(capitalPlan, dejaEpargneLignes),
    lignes,
    versementsContrats: echeancier(lignes),
    effortMensuelContrats: lignes.filter((l) => l.restantes > 0).reduce((s, l) => s + l.effort, 0),
    revenus,
    revenusGarantis,
    revenusIncertains,
    budgetCharges,
    budgetMensuel: budgetCharges > 0 ? budgetCharges : renteVisee,
    budgetSource: budgetCharges > 0 ? 'charges' : 'rente',
    actifs,
    valeurActifs: actifs.reduce((s, a) => s + a.valeur, 0),
    epargneParSupport: enListe(parSupport),
    revenusParPoste: enListe(revenusParPoste),
    budgetParPoste: enListe(charges),
  };
}
