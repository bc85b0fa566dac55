import { describe, expect, it } from 'vitest';
import { genererQrSvg, type ResultatQr } from './index';

const LIEN = 'http://192.168.1.23:47820/rejoindre-equipe?invite=123456';

function reussi(r: ResultatQr) {
  if (!r.ok) throw new Error(r.message);
  return r;
}

describe('genererQrSvg', () => {
  it('chemin : un carré par module sombre, décalé de la zone de silence, en ordre de lecture', () => {
    const r = reussi(genererQrSvg(LIEN));
    const carres = [...r.cheminSvg.matchAll(/M(\d+),(\d+)h1v1h-1z/g)];
    expect(carres.map((m) => m[0]).join('')).toBe(r.cheminSvg);
    const attendus = r.modules.flatMap((ligne, l) => ligne.flatMap((s, c) => (s ? [`${c + 4},${l + 4}`] : [])));
    expect(carres.map((m) => `${m[1]},${m[2]}`)).toEqual(attendus);
  });

  it('document SVG : taille en pixels, cadre de n + 8 modules, fond blanc puis un chemin', () => {
    const r = reussi(genererQrSvg(LIEN, 200));
    expect(r.taille).toBe(33);
    expect(r.svg).toBe(
      '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 41 41">' +
        `<rect width="100%" height="100%" fill="#FFFFFF"/><path fill="#111318" d="${r.cheminSvg}"/></svg>`,
    );
    expect(reussi(genererQrSvg(LIEN)).svg).toContain('width="220" height="220"');
    expect(reussi(genererQrSvg(LIEN, 176)).svg.replace('"176" height="176"', '"200" height="200"')).toBe(r.svg);
  });

  it('adresse data: : préfixe, seuls lettres, chiffres et - _ . ! ~ * \' ( ) en clair, relue à l’identique', () => {
    const r = reussi(genererQrSvg('é€ 😀'));
    const prefixe = 'data:image/svg+xml;charset=utf-8,';
    expect(r.dataUrl.startsWith(prefixe)).toBe(true);
    const corps = r.dataUrl.slice(prefixe.length);
    expect(corps).toMatch(/^(?:[A-Za-z0-9\-_.!~*'()]|%[0-9A-F]{2})+$/);
    expect(corps.startsWith('%3Csvg%20xmlns%3D%22http%3A%2F%2Fwww.w3.org%2F2000%2Fsvg%22')).toBe(true);
    expect(corps).toContain('fill%3D%22%23111318%22');
    expect(decodeURIComponent(corps)).toBe(r.svg);
  });

  it.each([
    ['x'.repeat(193), 200, 'Texte trop long pour le code QR : 193 octets en UTF-8, 192 au plus.'],
    ['😀'.repeat(60), 200, 'Texte trop long pour le code QR : 240 octets en UTF-8, 192 au plus.'],
    [LIEN, 0, 'Taille du code QR invalide : 0 (nombre de pixels positif attendu).'],
    [LIEN, -200, 'Taille du code QR invalide : -200 (nombre de pixels positif attendu).'],
    [LIEN, Number.NaN, 'Taille du code QR invalide : NaN (nombre de pixels positif attendu).'],
    [LIEN, Number.POSITIVE_INFINITY, 'Taille du code QR invalide : Infinity (nombre de pixels positif attendu).'],
  ])('refus sans symbole : %#', (texte, taille, message) => {
    expect(genererQrSvg(texte, taille)).toEqual({ ok: false, message });
  });
});
