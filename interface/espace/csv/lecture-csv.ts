// Lecture CSV : lignes logiques (une cellule entre guillemets peut couvrir plusieurs lignes) et cellules.
// Seule une cellule qui commence par « " » (blancs permis avant) est entre guillemets ; un « " » au
// milieu d'une cellule est un caractère comme un autre (« Écran 12" acheté »), comme dans les tableurs.

export type SeparateurCsv = ';' | ',' | '\t';

export interface LignesCsv {
  /** Séparateur annoncé par une ligne « sep=… », sinon déduit de la première ligne. */
  separateur: SeparateurCsv;
  lignes: string[];
  /** Ligne du fichier (à partir de 1) où commence chaque ligne gardée. */
  numeros: number[];
  /** Ligne du fichier (à partir de 1) où s'ouvre un guillemet jamais refermé. */
  guillemetOuvertLigne?: number;
}

const SEPARATEURS: readonly string[] = [';', ',', '\t'];
const LIGNE_SEP = /^sep=(.)\s*$/i;

/** « ; » quand la première ligne en contient un, sinon la tabulation, sinon « , ». */
export function separateurCsv(premiereLigne: string): SeparateurCsv {
  if (premiereLigne.includes(';')) return ';';
  return premiereLigne.includes('\t') ? '\t' : ',';
}

const estBlanc = (c: string) => c === ' ' || c === '\u00a0';

/**
 * État des guillemets après une ligne physique : `ouvert` en entrée dit si la ligne continue une
 * cellule entre guillemets. « "" » dans une cellule entre guillemets est un guillemet.
 */
function guillemetsApres(ligne: string, separateur: string, ouvert: boolean): boolean {
  let dans = ouvert;
  let debutCellule = !ouvert;
  for (let i = 0; i < ligne.length; i++) {
    const c = ligne[i]!;
    if (dans) {
      if (c !== '"') continue;
      if (ligne[i + 1] === '"') i++;
      else dans = false;
    } else if (c === separateur) debutCellule = true;
    else if (c === '"' && debutCellule) dans = true;
    else if (!estBlanc(c)) debutCellule = false;
  }
  return dans;
}

/**
 * Retire un BOM de tête et une ligne « sep=; » (tableurs), coupe aux LF, CR LF ou CR seuls
 * (anciens Mac), recolle les lignes physiques tant qu'une cellule entre guillemets reste ouverte
 * (les notes sur plusieurs lignes reviennent entières, CR LF en LF), puis écarte
 * les lignes vides ou blanches. Un guillemet encore ouvert à la fin du fichier est signalé avec sa
 * ligne : rien n'est avalé en silence.
 */
export function lireLignesCsv(texte: string): LignesCsv {
  const sansBom = texte.startsWith('\uFEFF') ? texte.slice(1) : texte;
  const morceaux = sansBom.split(/(\r\n|\r|\n)/);
  const physiques = morceaux.filter((_, i) => i % 2 === 0);
  // dans une cellule entre guillemets, CR LF devient LF ; un CR seul est gardé (relu tel qu'écrit)
  const fins = morceaux.filter((_, i) => i % 2 === 1).map((f) => (f === '\r' ? '\r' : '\n'));
  const annonce = LIGNE_SEP.exec(physiques[0] ?? '')?.[1];
  const premiere = annonce !== undefined ? 1 : 0;
  const separateur: SeparateurCsv =
    annonce !== undefined && SEPARATEURS.includes(annonce) ? (annonce as SeparateurCsv) : separateurCsv(physiques.slice(premiere).find((l) => l.trim() !== '') ?? '');
  const logiques: { texte: string; numero: number }[] = [];
  let enCours: string | null = null;
  let debutEnCours = 0;
  let ouvert = false;
  physiques.forEach((ligne, i) => {
    if (i < premiere) return;
    if (enCours === null) debutEnCours = i + 1;
    enCours = enCours === null ? ligne : `${enCours}${fins[i - 1]!}${ligne}`;
    ouvert = guillemetsApres(ligne, separateur, ouvert);
    if (!ouvert) {
      logiques.push({ texte: enCours, numero: debutEnCours });
      enCours = null;
    }
  });
  const gardees = logiques.filter((l) => l.texte.trim() !== '');
  const lignes = gardees.map((l) => l.texte);
  const numeros = gardees.map((l) => l.numero);
  if (enCours !== null) return { separateur, lignes, numeros, guillemetOuvertLigne: debutEnCours };
  return { separateur, lignes, numeros };
}

/** Cellules d'une ligne ; k séparateurs hors guillemets donnent k + 1 cellules, rognées. */
export function cellulesCsv(ligne: string, separateur: string): string[] {
  const cellules: string[] = [];
  let courante = '';
  let dansGuillemets = false;
  let debutCellule = true;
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
    } else if (c === separateur) {
      cellules.push(courante.trim());
      courante = '';
      debutCellule = true;
    } else if (c === '"' && debutCellule) {
      dansGuillemets = true;
      debutCellule = false;
    } else {
      courante += c;
      if (!estBlanc(c)) debutCellule = false;
    }
  }
  cellules.push(courante.trim());
  return cellules;
}
