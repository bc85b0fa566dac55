import { describe, expect, it } from 'vitest';
import { formaterMontant } from '../../espace/format/montants';
import type { ResultatProjection } from '../noyau';
import { estVide, etiquettePoint, graphiqueCapital, graphiqueVersements } from './series';

const f = (v: number) => formaterMontant(v, 'FCFA');
const r = {
  mois: 174,
  moisPoints: [0, 12, 168, 174, 180, 474],
  courbe: [1, 2, 3, 4, 3, 0],
  courbeReelle: [1, 2, 3, 4, 3, 0],
  p10: [1, 1, 1, 1, 1, 0], p50: [1, 2, 3, 4, 3, 0], p90: [1, 3, 5, 6, 5, 1],
  p10Reel: [1, 1, 1, 1, 1, 0], p50Reel: [1, 2, 3, 4, 3, 0], p90Reel: [1, 3, 5, 6, 5, 1],
} as unknown as ResultatProjection;
const LE_14 = { jour: 14, mois: 12, annee: 2026 };

describe('séries des graphiques', () => {
  it('étiquettes : le mois réel de chaque point, la date cible 30/06/2041 est « 06/2041 », pas « 2040 (+6 m) »', () => {
    const g = graphiqueCapital(r, { cible: 10, aujourdhui: LE_14, inflation: 0.03, nominal: false, avecBande: true }, f);
    expect(g.etiquettes).toEqual(['12/2026', '12/2027', '12/2040', '06/2041 (départ)', '12/2041', '06/2066']);
    // axe du temps : mois courts, départ marqué à son point
    expect(g.etiquettesAxe).toEqual(['12/2026', '12/2027', '12/2040', '06/2041', '12/2041', '06/2066']);
    expect(g.repere).toEqual({ indice: 3, libelle: 'Départ' });
    expect(g.bande).toEqual([0, 1]);
    expect(g.series.map((s) => s.libelle)).toEqual(['Centile 90', 'Centile 10', 'Médiane simulée', 'Capital projeté', 'Capital cible']);
    // cible en monnaie d'aujourd'hui jusqu'au départ, puis plus de cible
    expect(g.series[4]?.valeurs).toEqual([10, 10, 10, 10, null, null]);
    const nominal = graphiqueCapital(r, { cible: 100, aujourdhui: LE_14, inflation: 0.03, nominal: true, avecBande: false }, f);
    expect(nominal.series[1]?.valeurs[3]).toBe(Math.round(100 * 1.03 ** 14.5));
  });

  it('graphique sans valeur : une phrase au lieu d’axes vides', () => {
    const g = graphiqueVersements([], LE_14, f);
    expect(estVide(g)).toBe(true);
    expect(g.vide).toBe('Aucun versement prévu dans les 12 prochains mois.');
    expect(estVide(graphiqueVersements([0, 125_000], LE_14, f))).toBe(false);
    expect(graphiqueVersements([0, 125_000], LE_14, f).etiquettes.slice(0, 2)).toEqual(['01/2027', '02/2027']);
  });
});

describe('étiquettes du capital : une seule convention avec la phrase', () => {
  it('cible au 01/01/2042 : départ en 01/2042, la retraite comptée depuis lui ; l’épargne depuis aujourd’hui', () => {
    const o = { aujourdhui: LE_14, depart: { jour: 1, mois: 1, annee: 2042 } };
    expect([168, 180, 192, 480].map((m) => etiquettePoint(m, 180, o))).toEqual(['12/2040', '01/2042 (départ)', '01/2043', '01/2067']);
    // date cible passée ou du jour : tout depuis aujourd'hui
    expect(etiquettePoint(12, 0, { aujourdhui: LE_14, depart: LE_14 })).toBe('12/2027');
  });
});
