// Garde de la structure : seul `shell/` connaît les écrans, et aucun fichier ne s'importe en boucle.
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { describe, expect, it } from 'vitest';

const RACINE = import.meta.dirname;
// points d'entrée de la page, au-dessus de shell/
const ENTREES = new Set(['main.tsx', 'amorce.ts']);

function sources(dossier: string): string[] {
  return readdirSync(dossier, { withFileTypes: true }).flatMap((e) => {
    const chemin = join(dossier, e.name);
    if (e.isDirectory()) return sources(chemin);
    return /\.(ts|tsx)$/.test(e.name) ? [chemin] : [];
  });
}

function resoudre(depuis: string, specificateur: string): string | null {
  const base = resolve(dirname(depuis), specificateur);
  for (const fin of ['', '.ts', '.tsx', '/index.ts', '/index.tsx']) {
    const chemin = base + fin;
    if (existsSync(chemin) && statSync(chemin).isFile()) return chemin;
  }
  return null;
}

const IMPORT = /(?:from\s*|import\s*\(\s*|import\s+|vi\.mock\(\s*)['"](\.[^'"\n]+)['"]/g;

/** Graphe des imports relatifs : fichier → fichiers importés (chemins depuis `interface/`). */
function graphe(): Map<string, string[]> {
  const g = new Map<string, string[]>();
  for (const fichier of sources(RACINE)) {
    const cibles: string[] = [];
    for (const m of readFileSync(fichier, 'utf8').matchAll(IMPORT)) {
      const cible = resoudre(fichier, m[1]!);
      if (cible && /\.(ts|tsx)$/.test(cible)) cibles.push(relative(RACINE, cible));
    }
    g.set(relative(RACINE, fichier), cibles);
  }
  return g;
}

/** Un cycle par composante fortement connexe de plus d'un fichier (ou fichier qui s'importe). */
function cycles(g: Map<string, string[]>): string[][] {
  let compteur = 0;
  const index = new Map<string, number>();
  const bas = new Map<string, number>();
  const pile: string[] = [];
  const surPile = new Set<string>();
  const trouves: string[][] = [];
  const visiter = (v: string): void => {
    index.set(v, compteur);
    bas.set(v, compteur++);
    pile.push(v);
    surPile.add(v);
    for (const w of g.get(v) ?? []) {
      if (!index.has(w)) {
        visiter(w);
        bas.set(v, Math.min(bas.get(v)!, bas.get(w)!));
      } else if (surPile.has(w)) bas.set(v, Math.min(bas.get(v)!, index.get(w)!));
    }
    if (bas.get(v) === index.get(v)) {
      const composante: string[] = [];
      let w: string;
      do {
        w = pile.pop()!;
        surPile.delete(w);
        composante.push(w);
      } while (w !== v);
      if (composante.length > 1 || (g.get(v) ?? []).includes(v)) trouves.push(composante.sort());
    }
  };
  for (const v of g.keys()) if (!index.has(v)) visiter(v);
  return trouves;
}

describe('structure de l’interface', () => {
  const g = graphe();

  it('le graphe est lu (les écrans et shell/ y sont)', () => {
    expect(g.get('shell/composants-ecrans.tsx')?.some((c) => c.startsWith('espace/'))).toBe(true);
    expect(g.get('main.tsx')?.some((c) => c.startsWith('shell/'))).toBe(true);
  });

  it('aucun fichier hors de shell/ n’importe shell/', () => {
    const fautes = [...g].flatMap(([de, cibles]) =>
      de.startsWith('shell/') || ENTREES.has(de) ? [] : cibles.filter((c) => c.startsWith('shell/')).map((c) => `${de} → ${c}`),
    );
    expect(fautes).toEqual([]);
  });

  it('aucun import en boucle entre fichiers', () => {
    expect(cycles(g)).toEqual([]);
  });
});
