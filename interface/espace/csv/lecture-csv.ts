// Lecture CSV : lignes logiques (une cellule entre guillemets peut couvrir plusieurs lignes) et cellules.

export interface LignesCsv {
  lignes: string[];
  /** Ligne du fichier (à partir de 1) où commence chaque ligne gardée. */
  numeros: number[];
  /** Ligne du fichier (à partir de 1) où s'ouvre un guillemet jamais refermé. */
  guillemetOuvertLigne?: number;
}

/**
 * Retire un BOM de tête, coupe aux LF ou CR LF, recolle les lignes physiques tant qu'une
 * cellule entre guillemets reste ouverte (les notes sur plusieurs lignes reviennent entières,
 * leurs retours à la ligne en LF), puis écarte les lignes vides ou blanches. Un guillemet
 * encore ouvert à la fin du fichier est signalé avec sa ligne : rien n'est avalé en silence.
 */
export function lireLignesCsv(texte: string): LignesCsv {
  const sansBom = texte.startsWith('\uFEFF') ? texte.slice(1) : texte;
  const physiques = sansBom.split(/\r?\n/);
  const logiques: { texte: string; numero: number }[] = [];
  let enCours: string | null = null;
  let debutEnCours = 0;
  let guillemetsOuverts = false;
  physiques.forEach((ligne, i) => {
    if (enCours === null) debutEnCours = i + 1;
    enCours = enCours === null ? ligne : `${enCours}\n${ligne}`;
    // Chaque guillemet bascule l'état ; « "" » entre guillemets bascule deux fois.
    for (const c of ligne) if (c === '"') guillemetsOuverts = !guillemetsOuverts;
    if (!guillemetsOuverts) {
      logiques.push({ texte: enCours, numero: debutEnCours });
      enCours = null;
    }
  });
  const gardees = logiques.filter((l) => l.texte.trim() !== '');
  const lignes = gardees.map((l) => l.texte);
  const numeros = gardees.map((l) => l.numero);
  if (enCours !== null) return { lignes, numeros, guillemetOuvertLigne: debutEnCours };
  return { lignes, numeros };
}

/** « ; » quand la première ligne en contient un, sinon « , ». */
export function separateurCsv(premiereLigne: string): ';' | ',' {
  return premiereLigne.includes(';') ? ';' : ',';
}

/** Cellules d'une ligne ; k séparateurs hors guillemets donnent k + 1 cellules, rognées. */
export function cellulesCsv(ligne: string, separateur: string): string[] {
  const cellules: string[] = [];
  let courante = '';
  let dansGuillemets = false;
  for (let i = 0; i < ligne.length; i++) {
    const c = ligne[i]!;
    if (dansGuillemets) {
      if (c === '"') {
        if (ligne[i + 1] === '"') {
          courante += '"';
          i++;
        } else {
          dansGuillemets = false;
        }
      } else {
        courante += c;
      }
    } else if (c === '"') {
      dansGuillemets = true;
    } else if (c === separateur) {
      cellules.push(courante.trim());
      courante = '';
    } else {
      courante += c;
    }
  }
  cellules.push(courante.trim());
  return cellules;
}
