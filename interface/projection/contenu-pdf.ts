// Contenu du PDF « Projection retraite » tiré du résultat, des données du plan et des hypothèses. Pur.
import type { DonneesPlan } from './donnees-plan';
import type { DocumentProjection } from './document-projection';
import { graphiqueCapital } from './graphiques/series';
import type { Hypotheses } from './hypotheses';
import type { DateCivile, ResultatProjection } from './noyau';
import { phraseDelai, type Formateur } from './phrase';

interface Entrees {
  r: ResultatProjection;
  d: DonneesPlan;
  h: Hypotheses;
  epargne: number;
  phrase: string;
  formater: Formateur;
  organisme: string;
  aujourdhui: DateCivile;
}

const pourcent = (v: number) => `${String(v).replace('.', ',')} %`;
const deuxChiffres = (n: number) => String(n).padStart(2, '0');

export function contenuPdfProjection({ r, d, h, epargne, phrase, formater, organisme, aujourdhui }: Entrees): Omit<DocumentProjection, 'image'> {
  return {
    organisme,
    dateDocument: `${deuxChiffres(aujourdhui.jour)}/${deuxChiffres(aujourdhui.mois)}/${aujourdhui.annee}`,
    plan: `${d.code} — ${d.intitule} (date cible ${d.texteDateCible})`,
    phrase,
    chiffres: [
      ['Capital cible', formater(d.capitalCible)],
      ['Capital déjà constitué', formater(d.capitalActuel)],
      ['Capital projeté à la date cible', formater(r.capitalNominal)],
      ["En monnaie d'aujourd'hui", formater(r.capitalReel)],
      ['Écart à combler', formater(r.ecart)],
      ['Épargne mensuelle requise', formater(r.mensualiteRequise)],
      ['Effort supplémentaire par mois', formater(r.effortSupplementaire)],
      ['Délai au rythme actuel', phraseDelai(r)],
      ['Rente mensuelle soutenable', formater(r.renteNominale)],
      ['Revenus passifs / budget futur', `${formater(d.revenusPassifsMensuels)} / ${formater(d.budgetMensuel)}`],
      ["Probabilité d'atteindre l'objectif", pourcent(Math.round(r.probabilite * 1000) / 10)],
    ],
    hypotheses: [
      ['Rendement annuel', pourcent(h.rendement)],
      ['Inflation annuelle', pourcent(h.inflation)],
      ['Volatilité annuelle', pourcent(h.volatilite)],
      ['Durée de la retraite', `${h.dureeRetraite} ans`],
      ['Épargne mensuelle', formater(epargne)],
      ['Simulations', '10 000'],
    ],
    tableauCapital: graphiqueCapital(r, d.capitalCible, aujourdhui.annee, formater).tableau,
  };
}
