// @vitest-environment happy-dom
// Dessin réel par uPlot sur une toile qui note ses textes : l'axe du temps est posé et écrit ses
// mois (le capital et les versements des 12 mois n'avaient que l'axe des montants), le départ à la
// retraite est marqué, à 390 px comme à 1 280 px.
import { describe, expect, it } from 'vitest';
import { formaterMontant } from '../../espace/format/montants';
import type { ResultatProjection } from '../noyau';
import { dessinerGraphique } from './dessin-uplot';
import { graphiqueCapital, graphiqueVersements, type DonneesGraphique } from './series';

const f = (v: number) => formaterMontant(v, 'FCFA');
const LE_14 = { jour: 14, mois: 12, annee: 2026 };

/** Toile factice : chaque appel est sans effet, les textes écrits sont notés. */
function toileQuiNote(textes: string[]) {
  (globalThis as { Path2D?: unknown }).Path2D ??= class {
    constructor() {
      return new Proxy(this, { get: () => () => {} });
    }
  };
  const mesure = (t: string) => ({ width: t.length * 7, actualBoundingBoxAscent: 9, actualBoundingBoxDescent: 3 });
  HTMLCanvasElement.prototype.getContext = function (this: HTMLCanvasElement) {
    const cible: Record<string, unknown> = { canvas: this, measureText: mesure, fillText: (t: string) => textes.push(t) };
    return new Proxy(cible, { get: (o, k) => (k in o ? o[k as string] : () => {}), set: (o, k, v) => ((o[k as string] = v), true) });
  } as never;
}

async function dessiner(d: DonneesGraphique, largeur: number): Promise<string[]> {
  const textes: string[] = [];
  toileQuiNote(textes);
  const el = document.createElement('div');
  Object.defineProperty(el, 'clientWidth', { value: largeur });
  document.body.append(el);
  const g = await dessinerGraphique(el, d, 240, f);
  await new Promise((r) => setTimeout(r, 50));
  const axes = [...el.querySelectorAll<HTMLElement>('.u-axis')].map((a) => parseFloat(a.style.height));
  g.detruire();
  el.remove();
  return [...textes, `axes:${axes.join(',')}`];
}

const points = [0, ...Array.from({ length: 15 }, (_, k) => 12 * (k + 1)), 186, ...Array.from({ length: 30 }, (_, k) => 192 + 12 * k)];
const serie = points.map((_, k) => 1_000_000 * (k < 17 ? k + 1 : 47 - k));
const r = {
  mois: 186,
  moisPoints: points,
  courbe: serie, courbeReelle: serie, p10: serie, p50: serie, p90: serie, p10Reel: serie, p50Reel: serie, p90Reel: serie,
} as unknown as ResultatProjection;

describe('axe du temps des graphiques', () => {
  it.each([390, 1280])('capital et versements des 12 mois à %i px : mois écrits, départ marqué', async (largeur) => {
    const capital = await dessiner(graphiqueCapital(r, { cible: 20_000_000, aujourdhui: LE_14, inflation: 0.03, nominal: false, avecBande: true, depart: { jour: 30, mois: 6, annee: 2042 } }, f), largeur);
    // l'axe du temps a sa hauteur (sans elle, uPlot le pose hors de la toile)
    expect(capital.at(-1)).toMatch(/^axes:34,\d+$/);
    const moisEcrits = capital.filter((t) => /^\d\d\/\d{4}$/.test(t));
    expect(moisEcrits.length).toBeGreaterThanOrEqual(3);
    // le départ, toujours gradué, et son trait
    expect(moisEcrits).toContain('06/2042');
    expect(capital).toContain('Départ');
    const versements = await dessiner(graphiqueVersements(Array.from({ length: 12 }, () => 125_000), LE_14, f), largeur);
    expect(versements.at(-1)).toMatch(/^axes:34,\d+$/);
    expect(versements.filter((t) => /^\d\d\/\d{4}$/.test(t)).length).toBeGreaterThanOrEqual(3);
  });
});
