// Un graphique uPlot (chargé à la demande) avec son tableau de valeurs pour les lecteurs
// d'écran et l'impression. Couleurs lues dans les variables du thème, redessiné au
// changement de thème et de largeur.
import { useEffect, useLayoutEffect, useRef } from 'preact/hooks';
import { estVide, type DonneesGraphique } from './series';
import { dessinerGraphique, type GraphiqueDessine } from './dessin-uplot';

interface Proprietes {
  id: string;
  titre: string;
  donnees: DonneesGraphique;
  theme: string;
  hauteur?: number;
  /** Formate les montants de la légende. */
  formaterValeur: (v: number) => string;
  /**
   * Dessiné dès le rendu, peint avec lui (carte du tableau de bord) ; sinon après la première
   * image (écran : le rendu et les dessins de ses graphiques restent des tâches séparées).
   */
  immediat?: boolean;
}

export function Graphique({ id, titre, donnees, theme, hauteur = 240, formaterValeur, immediat = false }: Proprietes) {
  const zone = useRef<HTMLDivElement>(null);
  const graphique = useRef<GraphiqueDessine | null>(null);
  const vide = estVide(donnees);

  // choix fixé pour la vie du composant : l'ordre des crochets ne change pas
  const effetDessin = useRef(immediat ? useLayoutEffect : useEffect).current;
  effetDessin(() => {
    const el = zone.current;
    if (!el || vide) {
      graphique.current?.detruire();
      graphique.current = null;
      return;
    }
    let actif = true;
    void dessinerGraphique(el, donnees, hauteur, formaterValeur).then((g) => {
      if (!actif) return g.detruire();
      graphique.current?.detruire();
      graphique.current = g;
    });
    return () => {
      actif = false;
    };
  }, [donnees, theme, hauteur, formaterValeur, vide]);

  useEffect(() => {
    const el = zone.current;
    if (!el || typeof ResizeObserver === 'undefined') return;
    const suivi = new ResizeObserver(() => graphique.current?.ajuster(el.clientWidth));
    suivi.observe(el);
    return () => {
      suivi.disconnect();
      graphique.current?.detruire();
      graphique.current = null;
    };
  }, []);

  return (
    <figure class="graphique-projection" aria-labelledby={`${id}-titre`} data-graphique={id}>
      <figcaption id={`${id}-titre`}>{titre}</figcaption>
      {vide && <p class="graphique-vide">{donnees.vide}</p>}
      <div ref={zone} class="graphique-zone" aria-hidden="true" hidden={vide} />
      <div class="sr-seulement tableau-graphique">
      <table aria-label={`${titre} — tableau des valeurs`}>
        <thead>
          <tr>
            {donnees.tableau.entetes.map((e) => (
              <th key={e} scope="col">
                {e}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {donnees.tableau.lignes.map((l) => (
            <tr key={l[0]}>
              {l.map((c, k) => (k === 0 ? <th scope="row" key={k}>{c}</th> : <td key={k}>{c}</td>))}
            </tr>
          ))}
        </tbody>
      </table>
      </div>
    </figure>
  );
}
