import { describe, expect, it } from 'vitest';
import { bandesUplot, couperEtiquette, graduationsTemps, largeurAxe, montantCompact, pasEtiquettes, raccourcir } from './axes';

describe('axes des graphiques', () => {
  it('montants compacts : la plus longue étiquette tient dans la largeur de l’axe', () => {
    expect(['0', '800', '950 k', '120 M', '1,5 Md', '-2 M'].join('|')).toBe([0, 800, 950_000, 120_000_000, 1.5e9, -2e6].map(montantCompact).join('|'));
    const etiquettes = [0, 40e6, 80e6, 120e6].map(montantCompact);
    // « 120 000 000 » rognée en « 00 000 000 » dans 80 px : l'axe suit son étiquette la plus longue
    expect(largeurAxe(etiquettes)).toBeGreaterThanOrEqual(7 * '120 M'.length + 10);
    expect(largeurAxe(['9 007 199 254 740 991'])).toBeGreaterThan(150);
  });

  it('étiquettes horizontales : espacées ou raccourcies, jamais chevauchées', () => {
    const mois = Array.from({ length: 46 }, (_, k) => `12/${2026 + k}`);
    const pas = pasEtiquettes(mois, 600);
    expect(Math.ceil(mois.length / pas) * (7 * 7 + 10)).toBeLessThanOrEqual(600);
    expect(pasEtiquettes(['a', 'b'], 600)).toBe(1);
    expect(raccourcir("Rente du capital (monnaie d'aujourd'hui)", 100)).toBe('Rente du capi…');
    expect(raccourcir('Budget', 100)).toBe('Budget');
    // à 390 px, trois catégories de 90 px : coupées en lignes entières, jamais « Revenus ga… »
    expect(couperEtiquette('Revenus garantis', 84)).toBe('Revenus\ngarantis');
    expect(couperEtiquette('Rente du capital', 84)).toBe('Rente du\ncapital');
    expect(couperEtiquette('Revenus garantis', 200)).toBe('Revenus garantis');
    expect(couperEtiquette('Microfinance coopérative de la vallée du fleuve', 84)).toBe('Microfinance\ncoopérative\nde la vallé…');
  });

  it.each([
    [46, 5, 17],
    [46, 5, 15],
    [12, 3, undefined],
    [46, 1, 17],
    [5, 9, 3],
  ])('axe du temps : %i points, une étiquette sur %i, départ %s toujours gradué, sans voisine trop proche', (n, pas, repere) => {
    const g = graduationsTemps(n, pas, repere);
    if (repere !== undefined) expect(g).toContain(repere);
    expect(g[0]).toBe(repere !== undefined && repere < pas ? repere : 0);
    g.slice(1).forEach((k, i) => expect(k - (g[i] ?? 0)).toBeGreaterThanOrEqual(pas > n ? 1 : pas));
  });

  it('bande P10–P90 : indices de uPlot, dont 0 est la série des abscisses', () => {
    expect(bandesUplot([0, 1])).toEqual([{ series: [1, 2] }]);
    expect(bandesUplot(undefined)).toBeUndefined();
  });
});
