// Phrase de synthèse : en une phrase, l'objectif à la date cible, si l'argent dure pendant la
// retraite et ce qui le ferait durer (effort mensuel ou départ repoussé). Montants en monnaie
// d'aujourd'hui. Effort dit « avec une probabilité de 80 % » (centile des chemins simulés) ou
// « au rendement moyen » (forme déterministe) : toujours l'un ou l'autre, nommé.
import { duree, joursEntre, moisPlus, texteMois } from './calendrier';
import type { Cadrage } from './entrees-projection';
import { textePourcentage } from './format-projection';
import type { DateCivile, ResultatProjection } from './noyau';

export type Formateur = (montant: number) => string;

export interface ContextePhrase {
  texteDateCible: string;
  dateCible: DateCivile | null;
  aujourdhui: DateCivile;
  cadrage: Pick<Cadrage, 'mois' | 'moisRetraite' | 'ageCible'>;
  ageFin: number;
  /** « 78,3 % » ; null : sans simulation (carte du tableau de bord). */
  probabilite: string | null;
  /** Probabilité que l'argent dure sous 80 % : « dure » au rendement moyen ne suffit pas à rassurer. */
  probabiliteFaible?: boolean;
  /** Sans mois d'épargne avant la date cible : départ repoussé et effort qui le ferait durer. */
  departRepousse?: DepartRepousse | null;
  formater: Formateur;
}

/** Début de la retraite : la date cible si elle est à venir, sinon aujourd'hui. */
export function debutRetraite(c: Pick<ContextePhrase, 'dateCible' | 'aujourdhui' | 'cadrage'>): DateCivile {
  return c.dateCible && c.cadrage.mois > 0 ? c.dateCible : c.aujourdhui;
}

/** « à 74 ans (03/2058) » ou « en 03/2058, après 4 ans et 5 mois de retraite ». */
export function momentEpuisement(moisRetraite: number, c: Pick<ContextePhrase, 'dateCible' | 'aujourdhui' | 'cadrage'>): string {
  const quand = texteMois(moisPlus(debutRetraite(c), moisRetraite));
  const age = c.cadrage.ageCible;
  return age === null ? `en ${quand}, après ${duree(moisRetraite)} de retraite` : `à ${Math.floor(age + moisRetraite / 12)} ans (${quand})`;
}

/** Départ repoussé quand la date cible ne laisse aucun mois d'épargne : effort à 80 % sur les mois ajoutés. */
export interface DepartRepousse {
  /** Mois de la date du jour au départ. */
  mois: number;
  effort: number;
}

/** Au-delà, un montant ne s'écrit plus exactement (entiers sûrs des nombres de la page). */
export const MONTANT_SUR_MAX = Number.MAX_SAFE_INTEGER;
const TEXTE_MAX = '9 007 199 254 740 991';

export const horsLimites = (v: number) => Math.abs(v) > MONTANT_SUR_MAX;

/** « 9 007 199 254 740 991 FCFA » : le plus grand montant écrit exactement, avec la devise. */
function texteMax(f: Formateur): string {
  const devise = f(0).replace(/^0\s*/, '');
  return `${TEXTE_MAX}${devise ? ` ${devise}` : ''}`;
}

/** « un effort au-delà de … FCFA par mois : l'objectif n'est pas atteignable ainsi ». */
export function effortHorsLimites(f: Formateur): string {
  return `un effort au-delà de ${texteMax(f)} par mois : l'objectif n'est pas atteignable ainsi`;
}

/** Raison d'un effort sans objet : aucun mois d'épargne avant la date cible. */
export function sansMoisEpargne(r: ResultatProjection, c: Pick<ContextePhrase, 'dateCible' | 'aujourdhui'>): string {
  if (r.echeanceDepassee) return 'date cible passée : plus aucun mois pour épargner';
  const jours = c.dateCible ? joursEntre(c.aujourdhui, c.dateCible) : 0;
  return jours === 0 ? "date cible aujourd'hui : aucun mois pour épargner" : `date cible dans moins d'un mois (${jours} jour${jours > 1 ? 's' : ''}) : aucun mois pour épargner`;
}

/** Effort pour durer montré : celui qui fait durer 80 % des chemins, sinon celui du rendement moyen. */
export function effortPourDurer(r: ResultatProjection, avecSimulation: boolean): { montant: number; probable: boolean } {
  return avecSimulation && r.effortProbable > 0 ? { montant: r.effortProbable, probable: true } : { montant: r.effortDurer, probable: false };
}

function partieObjectif(r: ResultatProjection, c: ContextePhrase): string {
  if (horsLimites(r.capitalReel) || horsLimites(r.capitalNominal)) {
    return `Au rythme actuel, votre capital au ${c.texteDateCible} dépasse les montants que l'application sait compter (plus de ${texteMax(c.formater)})`;
  }
  const p = textePourcentage(r.pourcentageAtteint);
  if (!c.dateCible) return `Sans date cible lisible, vous avez aujourd'hui ${p} de votre objectif`;
  if (r.echeanceDepassee) return `La date cible du ${c.texteDateCible} est passée, avec ${p} de votre objectif`;
  if (c.cadrage.mois === 0) {
    const jours = joursEntre(c.aujourdhui, c.dateCible);
    if (jours === 0) return `La date cible du ${c.texteDateCible} est aujourd'hui, avec ${p} de votre objectif`;
    return `La date cible du ${c.texteDateCible} est dans moins d'un mois (${jours} jour${jours > 1 ? 's' : ''}), avec ${p} de votre objectif`;
  }
  return `Au rythme actuel, vous atteindrez ${p} de votre objectif au ${c.texteDateCible}`;
}

/** « partez 2 ans plus tard (12/2048) ». */
const partirPlusTard = (mois: number, c: ContextePhrase) => `partez ${duree(mois)} plus tard (${texteMois(moisPlus(debutRetraite(c), mois))})`;

/** Remède quand aucun mois d'épargne ne reste avant la date cible. */
function remedeSansEpargne(r: ResultatProjection, c: ContextePhrase): string {
  if (r.retardPourDurer > 0) return `${partirPlusTard(r.retardPourDurer, c)}, en poursuivant l'épargne prévue, pour qu'il dure au rendement moyen`;
  const dr = c.departRepousse;
  if (dr && dr.effort > 0 && !horsLimites(dr.effort)) {
    return `sans mois d'épargne d'ici la date cible, partez ${duree(dr.mois)} plus tard (${texteMois(moisPlus(c.aujourdhui, dr.mois))}) en épargnant ${c.formater(dr.effort)} par mois pour qu'il dure avec une probabilité de 80 %`;
  }
  return "même un départ repoussé de 20 ans, avec l'épargne prévue, ne suffit pas : revoyez le budget de retraite ou épargnez en partant plus tard";
}

function partieDuree(r: ResultatProjection, c: ContextePhrase): string {
  const fin = c.cadrage.ageCible === null ? `les ${duree(c.cadrage.moisRetraite)} de retraite` : `jusqu'à ${c.ageFin} ans`;
  if (c.cadrage.moisRetraite === 0) return "l'âge de fin choisi est déjà atteint à la date cible";
  if (r.retraitMensuel === 0) return 'vos revenus garantis couvrent votre budget de retraite sans entamer le capital';
  const simule = c.probabilite !== null;
  if (r.dure && simule && c.probabiliteFaible) {
    const debut = `votre argent dure ${fin} au rendement moyen, mais avec une probabilité de ${c.probabilite} seulement`;
    if (r.mois > 0 && r.effortProbable > 0) {
      return horsLimites(r.effortProbable)
        ? `${debut} : la porter à 80 % demanderait ${effortHorsLimites(c.formater)}`
        : `${debut} : épargnez ${c.formater(r.effortProbable)} de plus par mois pour la porter à 80 %`;
    }
    return `${debut} : partir plus tard ou réduire le budget de retraite la renforcerait`;
  }
  if (r.dure) {
    const p = simule ? ` (probabilité ${c.probabilite})` : '';
    return `votre argent dure ${fin}${p} : aucun effort supplémentaire n'est nécessaire`;
  }
  const p = simule ? ` (probabilité ${c.probabilite} qu'il dure)` : '';
  const debut = `votre argent s'épuise ${momentEpuisement(r.moisEpuisement, c)} au lieu de durer ${fin}${p}`;
  if (r.mois <= 0) return `${debut} : ${remedeSansEpargne(r, c)}`;
  const e = effortPourDurer(r, simule);
  if (horsLimites(e.montant)) return `${debut} : il faudrait ${effortHorsLimites(c.formater)}`;
  const remedes: string[] = [];
  if (e.montant > 0) {
    remedes.push(
      e.probable
        ? `épargnez ${c.formater(e.montant)} de plus par mois pour qu'il dure avec une probabilité de 80 % (${c.formater(r.effortDurer)} au rendement moyen)`
        : `épargnez ${c.formater(e.montant)} de plus par mois pour qu'il dure au rendement moyen`,
    );
  }
  if (r.retardPourDurer > 0) remedes.push(`${partirPlusTard(r.retardPourDurer, c)} pour qu'il dure au rendement moyen`);
  const remede = remedes.length ? remedes.join(', ou ') : "ni l'épargne ni un départ repoussé de 20 ans ne suffisent : revoyez le budget de retraite";
  return `${debut} : ${remede}`;
}

export function phraseProjection(r: ResultatProjection, c: ContextePhrase): string {
  return `${partieObjectif(r, c)}, et ${partieDuree(r, c)}.`;
}

export function phraseDelai(r: ResultatProjection): string {
  if (r.moisPourCible < 0) return 'Objectif non atteint en 100 ans au rythme prévu';
  if (r.moisPourCible === 0) return 'Objectif déjà atteint';
  return `Objectif atteint dans ${duree(r.moisPourCible)} au rythme prévu`;
}
