// Carte du tableau de bord : phrase et capital projeté du premier plan, lien vers l'écran. La
// phrase est celle de l'écran (synthese.ts), probabilité comprise : la même simulation.
// « Calcul de la projection… » pendant le calcul (hors du fil : le tableau de bord répond) ;
// revisitée sans fiche changée, la carte reprend ses fiches et son calcul dès le premier rendu.
import { useEffect, useMemo } from 'preact/hooks';
import { formaterMontant } from '../espace/format/montants';
import { marquerPeint } from '../hote/marques';
import type { ContexteRacine } from '../ecrans/ecrans';
import { Graphique } from './graphiques/Graphique';
import { graphiqueCapital } from './graphiques/series';
import { debutRetraite } from './phrase';
import { phraseSynthese } from './synthese';
import { useProjection } from './use-projection';
import './projection.css';

export function CarteProjection({ racine }: { racine: ContexteRacine }) {
  const p = useProjection(racine, true);
  const devise = racine.structure.devise;
  const formater = useMemo(() => (v: number) => formaterMontant(v, devise), [devise]);
  const { resultat: r, donnees: d, cadrage: c, hypotheses: h } = p;
  const capital = useMemo(
    () =>
      r && d && c
        ? graphiqueCapital(
            r,
            { cible: d.capitalCible, aujourdhui: p.aujourdhui, inflation: h.inflation / 100, nominal: h.nominal, avecBande: false, depart: debutRetraite({ dateCible: d.dateCible, aujourdhui: p.aujourdhui, cadrage: c }) },
            formater,
          )
        : null,
    [r, d, c, p.aujourdhui, h.inflation, h.nominal, formater],
  );
  useEffect(() => {
    if (capital || p.refus) marquerPeint('nakori:carte-projection');
  }, [capital, p.refus]);
  if (p.erreur || (!p.chargement && p.plans.length === 0)) return null;
  const phrase = r && d && c ? phraseSynthese({ r, d, cadrage: c, h, aujourdhui: p.aujourdhui, departRepousse: p.departRepousse, formater }) : '';
  return (
    <div class="carte-indicateur carte-projection" data-testid="carte-projection">
      <span class="indicateur-libelle">Projection retraite{d ? ` — ${d.code}` : ''}</span>
      {d && p.refus ? (
        <p class="ligne-erreur">{p.refus}</p>
      ) : r && d && capital ? (
        <>
          <p class="phrase-projection">{phrase}</p>
          <Graphique
            id="carte-graphique-capital"
            titre={`Capital projeté, épargne puis retraite (${devise}, ${h.nominal ? 'monnaie de chaque année' : "monnaie d'aujourd'hui"})`}
            donnees={capital}
            theme={racine.theme}
            hauteur={160}
            formaterValeur={formater}
            immediat
          />
        </>
      ) : (
        <p role="status">Calcul de la projection…</p>
      )}
      <button type="button" class="bouton" onClick={() => racine.ouvrirEcran('projection')}>
        Ouvrir la projection
      </button>
    </div>
  );
}
