// Les graphiques d'un plan : capital et bande des centiles, épargne, revenus et budget.
import { useMemo } from 'preact/hooks';
import type { DonneesPlan } from './donnees-plan';
import { Graphique } from './graphiques/Graphique';
import { graphiqueCapital, graphiqueEpargneMois, graphiqueEpargneSupport, graphiqueRevenusBudget } from './graphiques/series';
import type { ResultatProjection } from './noyau';
import type { Formateur } from './phrase';

interface Proprietes {
  r: ResultatProjection;
  d: DonneesPlan;
  anneeDepart: number;
  theme: string;
  formater: Formateur;
}

export function GraphiquesProjection({ r, d, anneeDepart, theme, formater }: Proprietes) {
  const capital = useMemo(() => graphiqueCapital(r, d.capitalCible, anneeDepart, formater), [r, d, anneeDepart, formater]);
  const mois = useMemo(() => graphiqueEpargneMois(d, formater), [d, formater]);
  const supports = useMemo(() => graphiqueEpargneSupport(d, formater), [d, formater]);
  const revenus = useMemo(() => graphiqueRevenusBudget(d, r, formater), [d, r, formater]);
  const axe = useMemo(() => (v: number) => formater(v).replace(/ [^ ]+$/, ''), [formater]);
  return (
    <div class="graphiques-projection">
      <Graphique id="graphique-capital" titre="Capital projeté et objectif (bande : centiles 10 à 90)" donnees={capital} theme={theme} hauteur={280} formaterAxe={axe} />
      <Graphique id="graphique-epargne-mois" titre="Versements d'épargne des 12 derniers mois" donnees={mois} theme={theme} formaterAxe={axe} />
      <Graphique id="graphique-epargne-support" titre="Épargne par support" donnees={supports} theme={theme} formaterAxe={axe} />
      <Graphique id="graphique-revenus-budget" titre="Revenus passifs et budget futur, par mois" donnees={revenus} theme={theme} formaterAxe={axe} />
    </div>
  );
}
