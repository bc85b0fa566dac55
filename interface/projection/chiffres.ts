// Chiffres clés de la projection : la même liste à l'écran et dans le PDF. Pur.
// Monnaie d'aujourd'hui par défaut ; `nominal` montre le capital et la rente en monnaie de
// la date cible.
import { duree } from './calendrier';
import type { DonneesPlan } from './donnees-plan';
import type { Cadrage } from './entrees-projection';
import { texteProbabilite, textePourcentage } from './format-projection';
import type { DateCivile, ResultatProjection } from './noyau';
import { moisPlus, texteMois } from './calendrier';
import {
  debutRetraite,
  effortHorsLimites,
  effortPourDurer,
  horsLimites,
  momentEpuisement,
  phraseDelai,
  sansMoisEpargne,
  type ContextePhrase,
  type Formateur,
} from './phrase';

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
  contexte: Pick<ContextePhrase, 'dateCible' | 'aujourdhui' | 'cadrage' | 'probabiliteFaible'>;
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

const milliers = (n: number) => String(n).replace(/\B(?=(\d{3})+(?!\d))/g, '\u00a0');

/** Effort requis : « — » sans mois d'épargne, phrase au-delà des montants sûrs. */
function effort(libelle: string, montant: number, note: string, e: EntreesChiffres): Chiffre {
  if (e.r.mois <= 0) return { libelle, valeur: '—', note: sansMoisEpargne(e.r, e.contexte) };
  if (horsLimites(montant)) {
    const [debut, fin] = effortHorsLimites(e.formater).split(' : ');
    return { libelle, valeur: (debut ?? '').replace(/^un effort /, ''), note: fin ?? '' };
  }
  return { libelle, valeur: e.formater(montant), note };
}

/**
 * Versements des contrats : effort par mois des lignes à plusieurs mensualités restantes ; une
 * seule restante (versement unique, dernière échéance) est dite à part, avec son mois de crédit.
 */
export function versementsPrevus(d: DonneesPlan, saisie: number | null, formater: Formateur, aujourdhui: DateCivile): Chiffre {
  if (saisie !== null) return { libelle: 'Épargne mensuelle', valeur: formater(saisie), note: 'saisie, versée chaque mois jusqu’au départ' };
  const restantes = d.lignes.reduce((s, l) => s + l.restantes, 0);
  const total = d.versementsContrats.reduce((s, v) => s + v, 0);
  const mensuelles = d.lignes.filter((l) => l.restantes > 1);
  const uniques = d.lignes.filter((l) => l.restantes === 1);
  const parties = [
    ...(mensuelles.length ? [`effort actuel ${formater(mensuelles.reduce((s, l) => s + l.effort, 0))} par mois`] : []),
    ...uniques.map((l) => `versement unique de ${formater(l.montantRestant)} crédité en ${texteMois(moisPlus(aujourdhui, l.premierMois))}`),
  ];
  return {
    libelle: 'Versements prévus des contrats',
    valeur: formater(total),
    note: restantes > 0 ? `${milliers(restantes)} mensualité${restantes > 1 ? 's' : ''} restante${restantes > 1 ? 's' : ''}, ${parties.join(', ')}` : 'aucune mensualité restante',
  };
}

/** Centile 10 sans épuisement : « tous les cas » seulement si aucun chemin ne s'épuise. */
export function noteSansEpuisement(durables: number, chemins: number): string {
  const epuises = chemins - durables;
  if (epuises <= 0) return 'le capital dure dans tous les cas simulés';
  return `le capital dure même dans les 10 % de cas les moins favorables, mais s'épuise dans ${milliers(epuises)} cas sur ${milliers(chemins)}`;
}

export function chiffresProjection(e: EntreesChiffres): Chiffre[] {
  const { r, d, cadrage: c, formater: f } = e;
  const monnaie = e.nominal ? 'en monnaie de la date cible' : "en monnaie d'aujourd'hui";
  const garantis = d.revenusGarantis - c.garantisArretes;
  const capital = e.nominal ? r.capitalNominal : r.capitalReel;
  const premierMois = texteMois(moisPlus(debutRetraite(e.contexte), 1));
  const arretes = c.garantisArretes + c.incertainsArretes > 0 ? ` (après l'arrêt des revenus des actifs vendus : ${f(c.garantisArretes + c.incertainsArretes)} de moins)` : '';
  const durer = effortPourDurer(r, e.avecSimulation);
  const chiffres: Chiffre[] = [
    {
      libelle: 'Capital à la date cible',
      valeur: f(capital),
      note: horsLimites(capital)
        ? `au-delà des montants que l'application sait compter : pourcentage de l'objectif non calculé ; ${monnaie}`
        : `${textePourcentage(r.pourcentageAtteint)} de l'objectif de ${f(d.capitalCible)} d'aujourd'hui ; ${monnaie}`,
    },
    { libelle: 'Capital de départ', valeur: f(c.capitalDepart), note: origineCapital(d, f) + (c.actifsComptes > 0 ? ` ; actifs comptés : ${f(c.actifsComptes)}` : '') },
    {
      libelle: 'Patrimoine (module 4)',
      valeur: f(d.valeurActifs),
      note:
        (c.actifsComptes > 0
          ? `dont ${f(c.actifsComptes)} dans le capital de la retraite`
          : 'hors du capital de la retraite : actifs gardés (« À vendre au départ » compte leur prix ; « Productif » garde l’actif et ses revenus du module 5)') +
        (c.ventesEnAttente.length > 0 ? ` ; vente non comptée, revenu qui s'arrête à choisir : ${c.ventesEnAttente.join(', ')}` : ''),
    },
    versementsPrevus(d, e.epargneSaisie, f, e.contexte.aujourdhui),
    effort("Effort mensuel pour l'objectif", r.effortCible, `en plus, jusqu'au départ ; au rythme prévu : ${phraseDelai(r).replace(' au rythme prévu', '').toLowerCase()}`, e),
    {
      libelle: 'Rente indexée que le capital soutient',
      valeur: f(e.nominal ? r.renteNominale : r.renteReelle),
      note: `${e.nominal ? `en monnaie du premier mois de la retraite (${premierMois})` : monnaie}, revalorisée chaque mois de l'inflation pendant ${duree(c.moisRetraite)}`,
    },
    {
      libelle: 'Rente visée',
      valeur: f(d.renteVisee),
      note: `soutenue, en monnaie d'aujourd'hui : ${f(r.renteReelle + garantis)} avec les revenus garantis ; capital requis ${f(r.capitalRequisRente)} d'aujourd'hui`,
    },
    {
      libelle: 'Budget de la retraite',
      valeur: f(d.budgetMensuel),
      note: `${d.budgetSource === 'charges' ? 'charges du module 5' : 'rente visée (aucune charge enregistrée)'} ; revenus garantis ${f(garantis)}, incertains ${f(d.revenusIncertains - c.incertainsArretes)}${arretes}`,
    },
    {
      libelle: 'Solde mensuel à la retraite',
      valeur: f(r.soldeMensuel),
      note: `rente + revenus garantis − budget, monnaie d'aujourd'hui${d.revenusIncertains - c.incertainsArretes > 0 ? ` ; avec les revenus incertains : ${f(r.soldeMensuel + d.revenusIncertains - c.incertainsArretes)}` : ''}`,
    },
    r.dure && !(e.avecSimulation && e.contexte.probabiliteFaible)
      ? { libelle: "Effort mensuel pour que l'argent dure", valeur: f(0), note: e.avecSimulation ? "aucun : il dure dans au moins 80 % des cas simulés" : 'aucun : le capital dure' }
      : effort(
          "Effort mensuel pour que l'argent dure",
          durer.montant,
          (durer.probable ? `pour qu'il dure avec une probabilité de 80 % ; au rendement moyen : ${r.dure ? 'il dure déjà' : f(r.effortDurer)}` : 'pour qu\'il dure au rendement moyen') +
            (r.retardPourDurer > 0 ? ` ; ou départ ${duree(r.retardPourDurer)} plus tard` : r.dure ? '' : ' ; un départ repoussé de 20 ans ne suffit pas'),
          e,
        ),
  ];
  if (e.avecSimulation) {
    const quand = (m: number) => momentEpuisement(m, e.contexte);
    const epuisement =
      r.epuisementP10 < 0
        ? noteSansEpuisement(r.durables, r.chemins)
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
