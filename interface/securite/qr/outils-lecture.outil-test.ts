// Outil des tests : rendu par rsvg-convert et lecture par zbarimg, outils installés par le Makefile.
import { execFile, execFileSync } from 'node:child_process';
import { promisify } from 'node:util';

const executer = promisify(execFile);

/** Échoue (sans sauter) quand un outil manque : make deps les installe. */
let outilsPresents = false;

export function verifierOutils(): void {
  if (outilsPresents) return;
  for (const [outil, paquet] of [['rsvg-convert', 'librsvg2-bin'], ['zbarimg', 'zbar-tools']] as const) {
    try {
      execFileSync(outil, ['--version'], { stdio: 'ignore' });
    } catch {
      throw new Error(`${outil} absent : installez le paquet ${paquet} (make deps).`);
    }
  }
  outilsPresents = true;
}

export async function svgVersPng(svg: string, png: string, largeur?: number): Promise<void> {
  const taille = largeur === undefined ? [] : ['-w', String(largeur), '-h', String(largeur)];
  await executer('rsvg-convert', [...taille, svg, '-o', png]);
}

/**
 * Texte lu, ou null si aucun symbole n'est reconnu. -Sbinary rend les octets tels quels :
 * sans lui, zbar devine un jeu de caractères et lit un « é » court comme du Shift JIS.
 */
export async function lireImage(image: string): Promise<string | null> {
  try {
    const { stdout } = await executer('zbarimg', ['-q', '--raw', '--nodbus', '-Sbinary', image], { encoding: 'buffer' });
    return new TextDecoder('utf-8', { fatal: true }).decode(stdout);
  } catch {
    return null; // zbarimg sort en erreur quand rien n'est lu
  }
}

/** Exécute les tâches deux par deux (deux cœurs partagés). */
export async function parDeux<T, R>(elements: readonly T[], tache: (e: T) => Promise<R>): Promise<R[]> {
  const resultats: R[] = new Array(elements.length);
  let suivant = 0;
  const ouvrier = async () => {
    while (suivant < elements.length) {
      const i = suivant++;
      resultats[i] = await tache(elements[i]!);
    }
  };
  await Promise.all([ouvrier(), ouvrier()]);
  return resultats;
}
