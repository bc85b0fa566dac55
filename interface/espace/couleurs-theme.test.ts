// Les feuilles de style des écrans ne nomment aucune couleur : tout vient des variables de thème,
// définies une fois par thème dans la feuille de l'application.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { describe, expect, it } from 'vitest';

const RACINE = join(import.meta.dirname, '..');
const LITTERAL = /#[0-9a-f]{3,8}\b|\b(?:rgb|rgba|hsl|hsla)\(|(?<![-\w])(?:white|black)(?![-\w])/i;

function feuilles(dossier: string): string[] {
  return readdirSync(dossier).flatMap((n) => {
    const p = join(dossier, n);
    if (statSync(p).isDirectory()) return feuilles(p);
    return n.endsWith('.css') ? [p] : [];
  });
}

describe('couleurs des écrans', () => {
  it('aucune couleur littérale dans les feuilles de style de l’interface', () => {
    const fautes = feuilles(RACINE).flatMap((f) =>
      readFileSync(f, 'utf8')
        .split('\n')
        .map((l, i) => [l.replace(/\/\*.*?\*\//g, ''), i + 1] as const)
        .filter(([l]) => LITTERAL.test(l))
        .map(([l, n]) => `${relative(RACINE, f)}:${n} ${l.trim()}`),
    );
    expect(fautes).toEqual([]);
  });

  it('la feuille de l’application définit chaque variable utilisée par les écrans, dans les deux thèmes', () => {
    const app = readFileSync(join(RACINE, '../content/style.css'), 'utf8');
    const bloc = (theme: string) => app.slice(app.indexOf(`[data-theme='${theme}']`), app.indexOf('}', app.indexOf(`[data-theme='${theme}']`)));
    const communes = app.slice(app.indexOf(':root {'), app.indexOf('}', app.indexOf(':root {')));
    const utilisees = new Set(feuilles(RACINE).flatMap((f) => [...readFileSync(f, 'utf8').matchAll(/var\((--nakori-[a-z0-9-]+)/g)].map((m) => m[1]!)));
    for (const theme of ['clair', 'sombre']) {
      const definies = bloc(theme) + communes;
      const manquantes = [...utilisees].filter((v) => !definies.includes(`${v}:`));
      expect(manquantes, `thème ${theme}`).toEqual([]);
    }
  });
});
