// Phrase de synthèse : en une phrase, l'objectif à la date cible, si l'argent dure pendant la
// retraite et ce qui le ferait durer (effort mensuel ou départ repoussé). Montants en monnaie
// d'aujourd'hui.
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

function partieObjectif(r: ResultatProjection, c: ContextePhrase): string {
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

function partieDuree(r: ResultatProjection, c: ContextePhrase): string {
  const fin = c.cadrage.ageCible === null ? `les ${duree(c.cadrage.moisRetraite)} de retraite` : `jusqu'à ${c.ageFin} ans`;
  if (c.cadrage.moisRetraite === 0) return "l'âge de fin choisi est déjà atteint à la date cible";
  if (r.retraitMensuel === 0) return 'vos revenus garantis couvrent votre budget de retraite sans entamer le capital';
  if (r.dure && c.probabilite && c.probabiliteFaible) {
    return `votre argent dure ${fin} au rendement moyen, mais avec une probabilité de ${c.probabilite} seulement : épargner davantage ou partir plus tard la renforcerait`;
  }
  if (r.dure) {
    const p = c.probabilite ? ` (probabilité ${c.probabilite})` : '';
    return `votre argent dure ${fin}${p} : aucun effort supplémentaire n'est nécessaire`;
  }
  const p = c.probabilite ? ` (probabilité ${c.probabilite} qu'il dure)` : '';
  const remedes: string[] = [];
  if (r.effortDurer > 0 && r.mois > 0) remedes.push(`épargnez ${c.formater(r.effortDurer)} de plus par mois`);
  if (r.retardPourDurer > 0) {
    remedes.push(`partez ${duree(r.retardPourDurer)} plus tard (${texteMois(moisPlus(debutRetraite(c), r.retardPourDurer))})`);
  }
  const remede = remedes.length
    ? `${remedes.join(' ou ')} pour qu'il dure`
    : "ni l'épargne ni un départ repoussé de 20 ans ne suffisent : revoyez le budget de retraite";
  return `votre argent s'épuise ${momentEpuisement(r.moisEpuisement, c)} au lieu de durer ${fin}${p} : ${remede}`;
}

export function phraseProjection(r: ResultatProjection, c: ContextePhrase): string {
  return `${partieObjectif(r, c)}, et ${partieDuree(r, c)}.`;
}

export function phraseDelai(r: ResultatProjection): string {
  if (r.moisPourCible < 0) return 'Objectif non atteint en 100 ans au rythme prévu';
  if (r.moisPourCible === 0) return 'Objectif déjà atteint';
  return `Objectif atteint dans ${duree(r.moisPourCible)} au rythme prévu`;
}
