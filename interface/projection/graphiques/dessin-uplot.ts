// Dessin d'un graphique par uPlot, chargé au premier graphique (morceau à part).
import type uPlot from 'uplot';
import { bandesUplot, couperEtiquette, largeurAxe, LIGNES_ETIQUETTE, montantCompact, pasEtiquettes } from './axes';
import { assurerLangue } from './langue-page';
import type { DonneesGraphique, Serie } from './series';

export interface GraphiqueDessine {
  ajuster(largeur: number): void;
  detruire(): void;
}

let chargement: Promise<typeof uPlot> | null = null;
const chargerUplot = () => {
  // uPlot lit navigator.language à son chargement : une langue refusée par Intl le ferait échouer
  if (typeof navigator !== 'undefined') assurerLangue(navigator);
  // un échec n'est pas gardé : le graphique suivant réessaie
  chargement ??= Promise.all([import('uplot'), import('uplot/dist/uPlot.min.css')]).then(
    ([m]) => m.default,
    (e: unknown) => {
      chargement = null;
      throw e;
    },
  );
  return chargement;
};

/** Couleur résolue d'une variable de thème (la toile ne lit pas le CSS). */
const couleur = (el: Element, variable: string): string => getComputedStyle(el).getPropertyValue(variable).trim() || 'currentColor';

/** Teinte transparente d'une couleur #rrggbb (sinon la couleur telle quelle). */
function voile(c: string, alpha: number): string {
  const m = /^#([0-9a-f]{6})$/i.exec(c);
  if (!m?.[1]) return c;
  const n = parseInt(m[1], 16);
  return `rgba(${n >> 16}, ${(n >> 8) & 255}, ${n & 255}, ${alpha})`;
}

export async function dessinerGraphique(
  el: HTMLElement,
  d: DonneesGraphique,
  hauteur: number,
  formaterValeur: (v: number) => string,
): Promise<GraphiqueDessine> {
  const U = await chargerUplot();
  const texte = couleur(el, '--nakori-text');
  const grille = couleur(el, '--nakori-table-grid');
  const barres = d.series.some((s) => s.forme === 'barres');
  const x = d.etiquettes.map((_, k) => k);
  const categories = barres && x.length <= 6;
  const serie = (s: Serie): uPlot.Series => {
    const c = couleur(el, s.couleur);
    return {
      label: s.libelle,
      stroke: c,
      width: s.forme === 'barres' ? 1 : 2,
      dash: s.forme === 'tirets' ? [6, 4] : undefined,
      fill: s.forme === 'barres' ? voile(c, 0.75) : undefined,
      paths: s.forme === 'barres' ? U.paths.bars?.({ size: [0.6, 64] }) : undefined,
      points: { show: false },
      value: (_u, v) => (v == null ? '—' : formaterValeur(v)),
    };
  };
  const axe = { stroke: texte, grid: { stroke: grille, width: 1 }, ticks: { stroke: grille, width: 1 } };
  const largeurTrace = (u: uPlot) => u.bbox.width / (devicePixelRatio || 1);
  const options: uPlot.Options = {
    width: Math.max(200, el.clientWidth),
    height: hauteur,
    legend: { show: true, live: false },
    cursor: { show: false },
    scales: { x: { time: false, range: barres ? [-0.5, x.length - 0.5] : undefined }, y: { range: (_u, min, max) => [Math.min(0, min), max * 1.05 || 1] } },
    axes: [
      {
        ...axe,
        // peu de catégories : chaque étiquette coupée en lignes à sa place ; sinon une étiquette sur « pas »
        values: (u, ticks) => {
          const place = largeurTrace(u) / Math.max(1, x.length);
          return ticks.map((t) => (Number.isInteger(t) ? (categories ? couperEtiquette(d.etiquettes[t] ?? '', place - 6) : (d.etiquettes[t] ?? '')) : ''));
        },
        // hauteur de l'axe : ses lignes d'étiquettes
        size: categories ? 24 + 14 * LIGNES_ETIQUETTE : undefined,
        splits: (u) => {
          if (categories) return x;
          const pas = pasEtiquettes(d.etiquettes, largeurTrace(u));
          return x.filter((k) => k % pas === 0);
        },
      },
      { ...axe, values: (_u, ticks) => ticks.map(montantCompact), size: (_u, valeurs) => largeurAxe(valeurs ?? []) },
    ],
    series: [{}, ...d.series.map(serie)],
    bands: bandesUplot(d.bande)?.map((b) => ({ ...b, fill: voile(couleur(el, '--nakori-gold'), 0.18) })),
  };
  const u = new U(options, [x, ...d.series.map((s) => s.valeurs)], el);
  return {
    ajuster: (largeur) => u.setSize({ width: Math.max(200, largeur), height: hauteur }),
    detruire: () => u.destroy(),
  };
}
