// Les quatre graphiques de l'écran : capital sur les deux phases, versements prévus, épargne
// par support, revenus et budget.
import { useMemo } from 'preact/hooks';
import type { DonneesPlan } from './donnees-plan';
import { Graphique } from './graphiques/Graphique';
import { graphiqueCapital, graphiqueEpargneSupport, graphiqueRevenusBudget, graphiqueVersements, type OptionsCapital } from './graphiques/series';
import type { ResultatProjection } from './noyau';
import type { Formateur } from './phrase';

interface Proprietes {
  r: ResultatProjection;
  d: DonneesPlan;
  versements: readonly number[];
  options: OptionsCapital;
  theme: string;
  formater: Formateur;
  devise: string;
  garantisArretes: number;
}

export function GraphiquesProjection({ r, d, versements, options, theme, formater, devise, garantisArretes }: Proprietes) {
  const capital = useMemo(() => graphiqueCapital(r, options, formater), [r, options, formater]);
  const prevus = useMemo(() => graphiqueVersements(versements, options.aujourdhui, formater), [versements, options.aujourdhui, formater]);
  const supports = useMemo(() => graphiqueEpargneSupport(d, formater), [d, formater]);
  const revenus = useMemo(() => graphiqueRevenusBudget(d, r, formater, garantisArretes), [d, r, formater, garantisArretes]);
  const monnaie = options.nominal ? 'monnaie de chaque année' : "monnaie d'aujourd'hui";
  return (
    <div class="graphiques-projection">
      <Graphique
        id="graphique-capital"
        titre={`Capital projeté et objectif, épargne puis retraite (${devise}, ${monnaie} ; bande : centiles 10 à 90)`}
        donnees={capital}
        theme={theme}
        hauteur={280}
        formaterValeur={formater}
      />
      <Graphique id="graphique-epargne-mois" titre={`Versements prévus des 12 prochains mois (${devise})`} donnees={prevus} theme={theme} formaterValeur={formater} />
      <Graphique id="graphique-epargne-support" titre={`Épargne par support (${devise})`} donnees={supports} theme={theme} formaterValeur={formater} />
      <Graphique
        id="graphique-revenus-budget"
        titre={`Revenus passifs et budget futur, par mois (${devise}, monnaie d'aujourd'hui)`}
        donnees={revenus}
        theme={theme}
        formaterValeur={formater}
      />
    </div>
  );
}
