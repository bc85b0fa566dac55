// Garde de la structure : seul `shell/` connaît les écrans, et aucun fichier ne s'importe en boucle.
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import ts from 'typescript';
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
  // « ./x.js » désigne x.ts pour TypeScript ; « ?raw » et autres suffixes ne changent pas le fichier
  const exact = resolve(dirname(depuis), specificateur.replace(/\?.*$/, ''));
  if (existsSync(exact) && statSync(exact).isFile()) return exact;
  const base = exact.replace(/\.(m?js|jsx)$/, '');
  for (const fin of ['', '.ts', '.tsx', '/index.ts', '/index.tsx']) {
    const chemin = base + fin;
    if (existsSync(chemin) && statSync(chemin).isFile()) return chemin;
  }
  return null;
}

// ressources que la construction importe sans les lire comme du code
const RESSOURCE = /\.(css|svg|png|woff2?|ttf|json|wasm)(\?.*)?$/;

/** Graphe des imports relatifs (statiques, dynamiques, de types), lus par TypeScript : commentaires ignorés. */
function graphe(): { aretes: Map<string, string[]>; perdus: string[] } {
  const aretes = new Map<string, string[]>();
  const perdus: string[] = [];
  for (const fichier of sources(RACINE)) {
    const texte = readFileSync(fichier, 'utf8');
    const lus = ts.preProcessFile(texte, true, true).importedFiles.map((f) => f.fileName);
    // travailleurs créés par une adresse relative au module (new URL(chemin, import.meta.url))
    for (const m of texte.matchAll(/new URL\(\s*['"](\.[^'"]+)['"]\s*,\s*import\.meta\.url/g)) lus.push(m[1]!);
    const cibles: string[] = [];
    for (const spec of lus) {
      const alias = spec.startsWith('@interface/');
      if (!spec.startsWith('.') && !alias) continue;
      const chemin = alias ? join(RACINE, spec.slice('@interface/'.length)) : spec;
      const cible = alias ? resoudre(join(RACINE, 'x'), `./${relative(RACINE, chemin)}`) : resoudre(fichier, chemin);
      if (cible && /\.(ts|tsx)$/.test(cible)) cibles.push(relative(RACINE, cible));
      else if (!cible && !RESSOURCE.test(spec)) perdus.push(`${relative(RACINE, fichier)} : ${spec}`);
    }
    aretes.set(relative(RACINE, fichier), cibles);
  }
  return { aretes, perdus };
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
  const { aretes: g, perdus } = graphe();

  it('chaque import relatif mène à un fichier (aucun n’échappe au contrôle)', () => {
    expect(perdus).toEqual([]);
  });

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
