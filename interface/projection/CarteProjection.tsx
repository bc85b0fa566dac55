// Carte du tableau de bord : phrase et capital projeté du premier plan, lien vers l'écran.
import { useEffect, useMemo } from 'preact/hooks';
import { formaterMontant } from '../espace/format/montants';
import { marquerPeint } from '../hote/marques';
import type { ContexteRacine } from '../shell/ecrans';
import { Graphique } from './graphiques/Graphique';
import { graphiqueCapital } from './graphiques/series';
import { phraseProjection } from './phrase';
import { useProjection } from './use-projection';
import './projection.css';

export function CarteProjection({ racine }: { racine: ContexteRacine }) {
  const p = useProjection(racine, true);
  const devise = racine.structure.devise;
  const formater = useMemo(() => (v: number) => formaterMontant(v, devise), [devise]);
  const axe = useMemo(() => (v: number) => formater(v).replace(/ [^ ]+$/, ''), [formater]);
  const { resultat: r, donnees: d } = p;
  const capital = useMemo(
    () => (r && d ? graphiqueCapital(r, d.capitalCible, p.aujourdhui.annee, formater, false) : null),
    [r, d, p.aujourdhui, formater],
  );
  useEffect(() => {
    if (capital) marquerPeint('nakori:carte-projection');
  }, [capital]);
  if (p.erreur || (!p.chargement && p.plans.length === 0)) return null;
  return (
    <div class="carte-indicateur carte-projection" data-testid="carte-projection">
      <span class="indicateur-libelle">Projection retraite{d ? ` — ${d.code}` : ''}</span>
      {r && d && capital ? (
        <>
          <p class="phrase-projection">{phraseProjection(r, d.texteDateCible, formater)}</p>
          <Graphique id="carte-graphique-capital" titre="Capital projeté et objectif" donnees={capital} theme={racine.theme} hauteur={160} formaterAxe={axe} />
        </>
      ) : (
        <p>Calcul de la projection…</p>
      )}
      <button type="button" class="bouton" onClick={() => racine.ouvrirEcran('projection')}>
        Ouvrir la projection
      </button>
    </div>
  );
}
