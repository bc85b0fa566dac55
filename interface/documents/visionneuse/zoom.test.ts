// Ajustement et pas du zoom de l'aperçu.
import { describe, expect, it } from 'vitest';
import { pourcentage, tailleCadre, zoomAjuste, zoomMoins, zoomPlus } from './zoom';

describe('zoom', () => {
  it('scène de 500 px, portrait ajusté à la largeur : 480 / 794 → 60 % ; « + » ajoute 0,12', () => {
    const z = zoomAjuste('width', 1, { largeur: 500, hauteur: 900 }, 794, 1123);
    expect(z).toBe(0.6045);
    expect(pourcentage(z)).toBe('60 %');
    expect(zoomPlus(z)).toBe(0.725);
  });

  it('mode page : la hauteur limite aussi ; jamais au-delà de 1', () => {
    expect(zoomAjuste('page', 1, { largeur: 1000, hauteur: 600 }, 794, 1123)).toBe(0.5165);
    expect(zoomAjuste('width', 0.5, { largeur: 3000, hauteur: 3000 }, 794, 1123)).toBe(1);
  });

  it('place disponible au moins 240 px ; écart de 0,004 ou moins : zoom gardé ; manuel : gardé', () => {
    expect(zoomAjuste('width', 1, { largeur: 100, hauteur: 100 }, 794, 1123)).toBe(0.3023);
    expect(zoomAjuste('width', 0.603, { largeur: 500, hauteur: 900 }, 794, 1123)).toBe(0.603);
    expect(zoomAjuste('manual', 1.37, { largeur: 500, hauteur: 900 }, 794, 1123)).toBe(1.37);
  });

  it('« − » répété s’arrête à 20 %, « + » à 200 %', () => {
    let z = 1;
    for (let i = 0; i < 20; i++) z = zoomMoins(z);
    expect(pourcentage(z)).toBe('20 %');
    for (let i = 0; i < 30; i++) z = zoomPlus(z);
    expect(pourcentage(z)).toBe('200 %');
  });

  it('cadre arrondi au pixel supérieur', () => {
    expect(tailleCadre(0.6045, 794, 1123)).toEqual({ largeur: 480, hauteur: 679 });
  });
});
