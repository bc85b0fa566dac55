// Dessin d'un graphique par uPlot, chargé au premier graphique (morceau à part).
import type uPlot from 'uplot';
import { bandesUplot, couperEtiquette, graduationsTemps, HAUTEUR_AXE_TEMPS, largeurAxe, LIGNES_ETIQUETTE, montantCompact, pasEtiquettes } from './axes';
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
  const temps = d.etiquettesAxe ?? d.etiquettes;
  const repere = d.repere;
  const marque = couleur(el, '--nakori-text-muted');
  // trait vertical pointillé au départ à la retraite, son libellé en haut
  const tracerRepere = (u: uPlot) => {
    if (!repere) return;
    const ctx = u.ctx;
    const x0 = Math.round(u.valToPos(repere.indice, 'x', true));
    const { top, height } = u.bbox;
    const r = devicePixelRatio || 1;
    ctx.save();
    ctx.strokeStyle = marque;
    ctx.lineWidth = r;
    ctx.setLineDash([3 * r, 3 * r]);
    ctx.beginPath();
    ctx.moveTo(x0, top);
    ctx.lineTo(x0, top + height);
    ctx.stroke();
    ctx.setLineDash([]);
    ctx.fillStyle = texte;
    ctx.font = `${Math.round(11 * r)}px sans-serif`;
    ctx.textBaseline = 'top';
    ctx.textAlign = x0 > u.bbox.left + u.bbox.width / 2 ? 'right' : 'left';
    ctx.fillText(repere.libelle, x0 + (ctx.textAlign === 'right' ? -4 : 4) * r, top + 2 * r);
    ctx.restore();
  };
  const options: uPlot.Options = {
    width: Math.max(200, el.clientWidth),
    height: hauteur,
    legend: { show: true, live: false },
    cursor: { show: false },
    // une clé présente mais indéfinie remplace le défaut de uPlot : jamais `undefined` écrit ici
    scales: { x: { time: false, ...(barres ? { range: [-0.5, x.length - 0.5] as uPlot.Range.MinMax } : {}) }, y: { range: (_u, min, max) => [Math.min(0, min), max * 1.05 || 1] } },
    axes: [
      {
        ...axe,
        // peu de catégories : chaque étiquette coupée en lignes à sa place ; sinon axe du temps, une étiquette sur « pas »
        values: (u, ticks) => {
          const place = largeurTrace(u) / Math.max(1, x.length);
          return ticks.map((t) => (Number.isInteger(t) ? (categories ? couperEtiquette(d.etiquettes[t] ?? '', place - 6) : (temps[t] ?? '')) : ''));
        },
        // hauteur de l'axe : ses lignes d'étiquettes
        size: categories ? 24 + 14 * LIGNES_ETIQUETTE : HAUTEUR_AXE_TEMPS,
        splits: (u) => (categories ? x : graduationsTemps(x.length, pasEtiquettes(temps, largeurTrace(u)), repere?.indice)),
      },
      { ...axe, values: (_u, ticks) => ticks.map(montantCompact), size: (_u, valeurs) => largeurAxe(valeurs ?? []) },
    ],
    series: [{}, ...d.series.map(serie)],
    ...(d.bande ? { bands: bandesUplot(d.bande)?.map((b) => ({ ...b, fill: voile(couleur(el, '--nakori-gold'), 0.18) })) } : {}),
    hooks: { draw: [tracerRepere] },
  };
  const u = new U(options, [x, ...d.series.map((s) => s.valeurs)], el);
  return {
    ajuster: (largeur) => u.setSize({ width: Math.max(200, largeur), height: hauteur }),
    detruire: () => u.destroy(),
  };
}
