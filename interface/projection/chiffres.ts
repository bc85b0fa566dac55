// Chiffres clés de la projection : la même liste à l'écran et dans le PDF. Pur.
// Monnaie d'aujourd'hui par défaut ; `nominal` montre le capital et la rente en monnaie de
// la date cible.
import { duree } from './calendrier';
import type { DonneesPlan } from './donnees-plan';
import type { Cadrage } from './entrees-projection';
import { texteProbabilite, textePourcentage } from './format-projection';
import type { ResultatProjection } from './noyau';
import { momentEpuisement, phraseDelai, type ContextePhrase, type Formateur } from './phrase';

export interface Chiffre {
  libelle: string;
  valeur: string;
  note?: string;
}

export interface EntreesChiffres {
  r: ResultatProjection;
  d: DonneesPlan;
  cadrage: Cadrage;
  epargneSaisie: number | null;
  nominal: boolean;
  formater: Formateur;
  contexte: Pick<ContextePhrase, 'dateCible' | 'aujourdhui' | 'cadrage'>;
  /** Sans simulation (carte) : pas de probabilité. */
  avecSimulation: boolean;
}

/** « Déjà constitué » du plan et « Déjà épargné » des lignes : comptés une fois. */
export function origineCapital(d: DonneesPlan, formater: Formateur): string {
  if (d.lignes.length === 0) return `« Déjà constitué » du plan`;
  const lignes = `« Déjà épargné » des lignes : ${formater(d.dejaEpargneLignes)}`;
  return d.capitalPlan >= d.dejaEpargneLignes
    ? `« Déjà constitué » du plan, qui comprend ses lignes (${lignes})`
    : `${lignes}, plus que le « Déjà constitué » du plan (${formater(d.capitalPlan)})`;
}

function versementsPrevus(d: DonneesPlan, saisie: number | null, formater: Formateur): Chiffre {
  if (saisie !== null) return { libelle: 'Épargne mensuelle', valeur: formater(saisie), note: 'saisie, versée chaque mois jusqu’au départ' };
  const restantes = d.lignes.reduce((s, l) => s + l.restantes, 0);
  const total = d.versementsContrats.reduce((s, v) => s + v, 0);
  return {
    libelle: 'Versements prévus des contrats',
    valeur: formater(total),
    note: restantes > 0 ? `${restantes} mensualité${restantes > 1 ? 's' : ''} restante${restantes > 1 ? 's' : ''}, effort actuel ${formater(d.effortMensuelContrats)} par mois` : 'aucune mensualité restante',
  };
}

export function chiffresProjection(e: EntreesChiffres): Chiffre[] {
  const { r, d, cadrage: c, formater: f } = e;
  const monnaie = e.nominal ? 'en monnaie de la date cible' : "en monnaie d'aujourd'hui";
  const chiffres: Chiffre[] = [
    {
      libelle: 'Capital à la date cible',
      valeur: f(e.nominal ? r.capitalNominal : r.capitalReel),
      note: `${textePourcentage(r.pourcentageAtteint)} de l'objectif de ${f(d.capitalCible)} d'aujourd'hui ; ${monnaie}`,
    },
    { libelle: 'Capital de départ', valeur: f(c.capitalDepart), note: origineCapital(d, f) + (c.actifsComptes > 0 ? ` ; actifs comptés : ${f(c.actifsComptes)}` : '') },
    { libelle: 'Patrimoine (module 4)', valeur: f(d.valeurActifs), note: c.actifsComptes > 0 ? `dont ${f(c.actifsComptes)} dans le capital de la retraite` : 'hors du capital de la retraite' },
    versementsPrevus(d, e.epargneSaisie, f),
    {
      libelle: "Effort mensuel pour l'objectif",
      valeur: f(r.effortCible),
      note: r.mois > 0 ? `en plus, jusqu'au départ ; au rythme prévu : ${phraseDelai(r).replace(' au rythme prévu', '').toLowerCase()}` : 'date cible trop proche',
    },
    {
      libelle: 'Rente indexée que le capital soutient',
      valeur: f(e.nominal ? r.renteNominale : r.renteReelle),
      note: `${monnaie}, revalorisée chaque mois de l'inflation pendant ${duree(c.moisRetraite)}`,
    },
    {
      libelle: 'Rente visée',
      valeur: f(d.renteVisee),
      note: `soutenue : ${f(r.renteReelle + d.revenusGarantis)} avec les revenus garantis ; capital requis ${f(r.capitalRequisRente)} d'aujourd'hui`,
    },
    {
      libelle: 'Budget de la retraite',
      valeur: f(d.budgetMensuel),
      note: `${d.budgetSource === 'charges' ? 'charges du module 5' : 'rente visée (aucune charge enregistrée)'} ; revenus garantis ${f(d.revenusGarantis)}, incertains ${f(d.revenusIncertains)}`,
    },
    {
      libelle: 'Solde mensuel à la retraite',
      valeur: f(r.soldeMensuel),
      note: `rente + revenus garantis − budget, monnaie d'aujourd'hui${d.revenusIncertains > 0 ? ` ; avec les revenus incertains : ${f(r.soldeMensuel + d.revenusIncertains)}` : ''}`,
    },
    {
      libelle: "Effort mensuel pour que l'argent dure",
      valeur: f(r.effortDurer),
      note: r.dure ? 'aucun : le capital dure' : r.retardPourDurer > 0 ? `ou départ ${duree(r.retardPourDurer)} plus tard` : 'un départ repoussé de 20 ans ne suffit pas',
    },
  ];
  if (e.avecSimulation) {
    const quand = (m: number) => momentEpuisement(m, e.contexte);
    const epuisement =
      r.epuisementP10 < 0
        ? 'le capital dure même dans les 10 % de cas les moins favorables'
        : r.epuisementP50 < 0
          ? `épuisement dans les 10 % de cas les moins favorables : ${quand(r.epuisementP10)}`
          : `épuisement médian ${quand(r.epuisementP50)} ; 10 % des cas : ${quand(r.epuisementP10)}`;
    chiffres.push(
      {
        libelle: "Probabilité que l'argent dure",
        valeur: texteProbabilite(r.durables, r.chemins),
        note: epuisement,
      },
      { libelle: "Probabilité d'atteindre l'objectif", valeur: texteProbabilite(r.atteints, r.chemins), note: `${String(r.chemins).replace(/\B(?=(\d{3})+(?!\d))/g, ' ')} simulations` },
    );
  }
  return chiffres;
}
