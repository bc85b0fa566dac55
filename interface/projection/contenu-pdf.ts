// Contenu du PDF « Projection retraite » : la phrase, les chiffres et les sensibilités de l'écran,
// tels quels (mêmes textes, mêmes arrondis). Pur.
import type { Chiffre } from './chiffres';
import type { DonneesPlan } from './donnees-plan';
import type { DocumentProjection } from './document-projection';
import { textePoints } from './format-projection';
import { graphiqueCapital, type OptionsCapital } from './graphiques/series';
import type { Hypotheses } from './hypotheses';
import type { DateCivile, ResultatProjection } from './noyau';
import type { Formateur } from './phrase';
import { ENTETES_SENSIBILITES, texteEffortSensibilite, type Sensibilite } from './sensibilites';

interface Entrees {
  r: ResultatProjection;
  d: DonneesPlan;
  h: Hypotheses;
  chiffres: readonly Chiffre[];
  sensibilites: readonly Sensibilite[];
  phrase: string;
  formater: Formateur;
  organisme: string;
  aujourdhui: DateCivile;
  options: OptionsCapital;
}

const pourcent = (v: number) => `${String(v).replace('.', ',')} %`;
const deuxChiffres = (n: number) => String(n).padStart(2, '0');

export function contenuPdfProjection({ r, d, h, chiffres, sensibilites, phrase, formater, organisme, aujourdhui, options }: Entrees): Omit<DocumentProjection, 'image'> {
  const capital = graphiqueCapital(r, options, formater).tableau;
  return {
    organisme,
    dateDocument: `${deuxChiffres(aujourdhui.jour)}/${deuxChiffres(aujourdhui.mois)}/${aujourdhui.annee}`,
    plan: `${d.code} — ${d.intitule} (date cible ${d.texteDateCible})`,
    phrase,
    chiffres: chiffres.map((c) => [c.libelle, c.valeur, c.note ?? '']),
    hypotheses: [
      ['Rendement annuel', pourcent(h.rendement)],
      ['Inflation annuelle', pourcent(h.inflation)],
      ['Volatilité annuelle', pourcent(h.volatilite)],
      h.ageActuel === null ? ['Durée de la retraite', `${h.dureeRetraite} ans`] : ['Âge aujourd’hui / fin', `${h.ageActuel} ans / ${h.ageFin} ans`],
      ['Épargne', h.epargneSaisie === null ? 'versements des contrats' : `${formater(h.epargneSaisie)} par mois`],
      ['Monnaie', h.nominal ? 'de chaque année (capital, rente)' : "d'aujourd'hui"],
    ],
    sensibilites: {
      entetes: [...ENTETES_SENSIBILITES],
      lignes: sensibilites.map((s) => [s.libelle, textePoints(s.probabilite), texteEffortSensibilite(s.effort, formater)]),
    },
    tableauCapital: capital,
  };
}
