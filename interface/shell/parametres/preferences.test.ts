// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { StockageMemoire } from '../../stockage/cle-valeur-memoire';
import {
  CLE_AFFICHAGE,
  CLE_AFFICHAGE_TELEPHONE,
  appliquerAffichage,
  lireAffichage,
} from './affichage-formulaire';
import { appliquerTheme, CLE_THEME, lireThemeAppareil, lireThemeCompte } from '../demarrage/theme';

const avec = (valeurs: Record<string, unknown>) => {
  const s = new StockageMemoire();
  for (const [cle, v] of Object.entries(valeurs)) s.setItem(cle, typeof v === 'string' ? v : JSON.stringify(v));
  return s;
};

describe('thème', () => {
  it.each([
    ['sombre', 'sombre'],
    ['clair', 'clair'],
    ['SOMBRE', 'clair'],
    [null, 'clair'],
  ])('stocké %s → %s', (stocke, attendu) => {
    expect(lireThemeAppareil(stocke === null ? new StockageMemoire() : avec({ [CLE_THEME]: stocke }))).toBe(attendu);
  });

  it('stockage en panne : clair', () => {
    const enPanne = { getItem: () => { throw new Error('refusé'); }, setItem: () => { throw new Error('refusé'); }, removeItem: () => undefined };
    expect(lireThemeAppareil(enPanne)).toBe('clair');
    expect(() => appliquerTheme('sombre', 'c1', enPanne)).not.toThrow();
    expect(document.documentElement.getAttribute('data-theme')).toBe('sombre');
  });

  it('appliquer : racine, clé de l’appareil et clé du compte', () => {
    const s = new StockageMemoire();
    appliquerTheme('sombre', 'c1', s);
    expect(document.documentElement.getAttribute('data-theme')).toBe('sombre');
    expect(s.getItem(CLE_THEME)).toBe('sombre');
    expect(lireThemeCompte(s, 'c1')).toBe('sombre');
    expect(lireThemeCompte(s, 'c2')).toBeNull();
    appliquerTheme('clair', null, s);
    expect(s.getItem(CLE_THEME)).toBe('clair');
    expect(lireThemeCompte(s, 'c1')).toBe('sombre');
  });
});

describe('affichage des formulaires : lecture', () => {
  it.each<[string, Record<string, unknown>, boolean, string | null, [number, number]]>([
    ['rien : défauts ordinaires', {}, false, null, [44, 8]],
    ['rien : défauts téléphone', {}, true, null, [40, 2]],
    ['hauteur 70 bornée à 56', { [CLE_AFFICHAGE]: { hauteurChampPx: 70, espacementLibellePx: 10 } }, false, null, [56, 10]],
    ['écart 0 : défaut', { [CLE_AFFICHAGE]: { hauteurChampPx: 48, espacementLibellePx: 0 } }, false, null, [48, 8]],
    ['écart 30 borné à 16', { [CLE_AFFICHAGE]: { hauteurChampPx: 48, espacementLibellePx: 30 } }, false, null, [48, 16]],
    ['hauteur absente : défaut', { [CLE_AFFICHAGE]: { espacementLibellePx: 4 } }, false, null, [44, 4]],
    ['hauteur en texte : défaut', { [CLE_AFFICHAGE]: { hauteurChampPx: '50' } }, false, null, [44, 8]],
    ['JSON illisible : défauts', { [CLE_AFFICHAGE]: '{oups' }, false, null, [44, 8]],
    ['clé du compte d’abord', { [CLE_AFFICHAGE]: { hauteurChampPx: 50, espacementLibellePx: 5 }, [`${CLE_AFFICHAGE}-c1`]: { hauteurChampPx: 52, espacementLibellePx: 12 } }, false, 'c1', [52, 12]],
    ['sans clé du compte : celle de l’appareil', { [CLE_AFFICHAGE]: { hauteurChampPx: 50, espacementLibellePx: 5 } }, false, 'c1', [50, 5]],
    ['chaque disposition a sa clé', { [CLE_AFFICHAGE]: { hauteurChampPx: 50, espacementLibellePx: 5 } }, true, null, [40, 2]],
    ['téléphone personnalisé 44 / 8 gardé', { [CLE_AFFICHAGE_TELEPHONE]: { hauteurChampPx: 44, espacementLibellePx: 8, personnaliseParUtilisateur: true } }, true, null, [44, 8]],
  ])('%s', (_, stocke, telephone, compte, [h, g]) => {
    const a = lireAffichage(avec(stocke), telephone, compte);
    expect([a.hauteurChampPx, a.espacementLibellePx]).toEqual([h, g]);
  });

  it('téléphone : 44 / 8 non personnalisé devient 40 / 2 et est réécrit pour l’appareil et le compte', () => {
    const s = avec({ [CLE_AFFICHAGE_TELEPHONE]: { hauteurChampPx: 44, espacementLibellePx: 8, versionSchema: 2 } });
    expect(lireAffichage(s, true, 'c1')).toEqual({ hauteurChampPx: 40, espacementLibellePx: 2, personnaliseParUtilisateur: false });
    const attendu = { hauteurChampPx: 40, espacementLibellePx: 2, personnaliseParUtilisateur: false, versionSchema: 2 };
    expect(JSON.parse(s.getItem(CLE_AFFICHAGE_TELEPHONE)!)).toEqual(attendu);
    expect(JSON.parse(s.getItem(`${CLE_AFFICHAGE_TELEPHONE}-c1`)!)).toEqual(attendu);
  });
});

describe('affichage des formulaires : application', () => {
  it('propriétés de style, valeurs bornées, écriture appareil et compte', () => {
    const s = new StockageMemoire();
    const a = appliquerAffichage({ hauteurChampPx: 60, espacementLibellePx: 1 }, s, false, 'c1');
    expect(a).toEqual({ hauteurChampPx: 56, espacementLibellePx: 2, personnaliseParUtilisateur: false });
    const style = document.documentElement.style;
    expect(style.getPropertyValue('--nakori-field-height')).toBe('56px');
    expect(style.getPropertyValue('--nakori-label-gap')).toBe('2px');
    expect(JSON.parse(s.getItem(CLE_AFFICHAGE)!)).toEqual({ ...a, versionSchema: 2 });
    expect(JSON.parse(s.getItem(`${CLE_AFFICHAGE}-c1`)!)).toEqual({ ...a, versionSchema: 2 });
  });

  it('la marque de personnalisation stockée est gardée, sauf choix explicite', () => {
    const s = avec({ [CLE_AFFICHAGE_TELEPHONE]: { hauteurChampPx: 48, espacementLibellePx: 6, personnaliseParUtilisateur: true } });
    expect(appliquerAffichage({ hauteurChampPx: 50, espacementLibellePx: 6 }, s, true, null).personnaliseParUtilisateur).toBe(true);
    expect(appliquerAffichage({ hauteurChampPx: 40, espacementLibellePx: 2 }, s, true, null, false).personnaliseParUtilisateur).toBe(false);
  });

  it('un 44 / 8 choisi au curseur sur téléphone survit à la relecture', () => {
    const s = new StockageMemoire();
    appliquerAffichage({ hauteurChampPx: 44, espacementLibellePx: 8 }, s, true, 'c1', true);
    expect(lireAffichage(s, true, 'c1')).toMatchObject({ hauteurChampPx: 44, espacementLibellePx: 8 });
  });
});
