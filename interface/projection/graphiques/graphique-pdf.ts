// Graphique du PDF en SVG vectoriel : mêmes séries et même axe du temps que l'écran, couleurs du
// papier (jamais celles du thème), dates sous l'axe, départ marqué, légende. Pur.
import { COULEURS_DOCUMENT as C } from '../../documents/couleurs-document';
import { graduationsTemps, montantCompact } from './axes';
import type { DonneesGraphique, VariableTheme } from './series';

/** Couleur imprimée de chaque variable de thème des séries. */
const COULEURS: Record<string, string> = {
  '--nakori-accent-texte': C.bleu,
  '--nakori-gold': C.or,
  '--nakori-danger-texte': '#B42318',
  '--nakori-text-muted': C.gris,
};
const couleur = (v: VariableTheme) => COULEURS[v] ?? C.texte;

const TAILLE = 7;
/** Chasse moyenne d'un caractère à 7 pt. */
const CHASSE_PDF = 3.9;

const echapper = (t: string) => t.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const nombre = (v: number) => String(Math.round(v * 10) / 10);
const texte = (x: number, y: number, t: string, ancre: 'start' | 'middle' | 'end' = 'middle', gras = false) =>
  `<text x="${nombre(x)}" y="${nombre(y)}" font-size="${TAILLE}" font-family="Roboto"${gras ? ' font-weight="bold"' : ''} text-anchor="${ancre}" fill="${C.texte}">${echapper(t)}</text>`;

/** Pas « rond » (1, 2, 2,5 ou 5 × 10^k) qui donne au plus 5 graduations jusqu'à `max`. */
function pasRond(max: number): number {
  const brut = max / 5;
  const p = 10 ** Math.floor(Math.log10(brut));
  return [1, 2, 2.5, 5, 10].map((m) => m * p).find((s) => s >= brut) ?? 10 * p;
}

export function svgGraphique(d: DonneesGraphique, largeur = 539, hauteur = 200): string {
  const n = d.etiquettes.length;
  const temps = d.etiquettesAxe ?? d.etiquettes;
  const valeurs = d.series.flatMap((s) => s.valeurs.filter((v): v is number => v != null));
  const max = Math.max(1, ...valeurs);
  const min = Math.min(0, ...valeurs);
  const pas = pasRond(max - min);
  const graduationsY: number[] = [];
  for (let v = Math.floor(min / pas) * pas; v <= max + pas / 2; v += pas) graduationsY.push(v);
  const haut = graduationsY.at(-1) ?? max;
  const bas = graduationsY[0] ?? 0;
  const etiquettesY = graduationsY.map(montantCompact);
  const gauche = 8 + CHASSE_PDF * Math.max(...etiquettesY.map((e) => e.length));
  const droite = largeur - 8;
  const lignesLegende = Math.ceil((d.series.length + (d.bande ? 1 : 0)) / 4);
  const sommet = 12;
  const pied = hauteur - 16 - 12 * lignesLegende;
  const px = (k: number) => gauche + (n > 1 ? (k * (droite - gauche)) / (n - 1) : (droite - gauche) / 2);
  const py = (v: number) => pied - ((v - bas) * (pied - sommet)) / (haut - bas || 1);
  const parts: string[] = [];
  // grille et montants
  graduationsY.forEach((v, k) => {
    parts.push(`<line x1="${nombre(gauche)}" y1="${nombre(py(v))}" x2="${nombre(droite)}" y2="${nombre(py(v))}" stroke="${C.filet}" stroke-width="0.5"/>`);
    parts.push(texte(gauche - 3, py(v) + 2.5, etiquettesY[k] ?? '', 'end'));
  });
  // bande entre deux séries
  if (d.bande) {
    const [h, b] = d.bande.map((i) => d.series[i]?.valeurs ?? []);
    const pts: string[] = [];
    for (let k = 0; k < n; k++) if (h?.[k] != null) pts.push(`${nombre(px(k))},${nombre(py(h[k] ?? 0))}`);
    for (let k = n - 1; k >= 0; k--) if (b?.[k] != null) pts.push(`${nombre(px(k))},${nombre(py(b[k] ?? 0))}`);
    parts.push(`<polygon points="${pts.join(' ')}" fill="${C.or}" fill-opacity="0.18" stroke="none"/>`);
  }
  // séries : lignes coupées aux valeurs absentes, ou barres
  for (const s of d.series) {
    const c = couleur(s.couleur);
    if (s.forme === 'barres') {
      const l = Math.max(2, ((droite - gauche) / Math.max(1, n)) * 0.6);
      s.valeurs.forEach((v, k) => {
        if (v == null) return;
        parts.push(`<rect x="${nombre(px(k) - l / 2)}" y="${nombre(Math.min(py(v), py(0)))}" width="${nombre(l)}" height="${nombre(Math.abs(py(0) - py(v)))}" fill="${c}"/>`);
      });
      continue;
    }
    const tirets = s.forme === 'tirets' ? ' stroke-dasharray="4 2"' : '';
    let morceau: string[] = [];
    const fermer = () => {
      if (morceau.length > 1) parts.push(`<polyline points="${morceau.join(' ')}" fill="none" stroke="${c}" stroke-width="1.2"${tirets}/>`);
      morceau = [];
    };
    s.valeurs.forEach((v, k) => (v == null ? fermer() : morceau.push(`${nombre(px(k))},${nombre(py(v))}`)));
    fermer();
  }
  // axe du temps : dates espacées, départ toujours écrit et marqué
  parts.push(`<line x1="${nombre(gauche)}" y1="${nombre(pied)}" x2="${nombre(droite)}" y2="${nombre(pied)}" stroke="${C.ligneExterieure}" stroke-width="0.6"/>`);
  const place = CHASSE_PDF * Math.max(1, ...temps.map((t) => t.length)) + 8;
  const pasX = Math.max(1, Math.ceil((n * place) / Math.max(1, droite - gauche)));
  for (const k of graduationsTemps(n, pasX, d.repere?.indice)) {
    parts.push(`<line x1="${nombre(px(k))}" y1="${nombre(pied)}" x2="${nombre(px(k))}" y2="${nombre(pied + 3)}" stroke="${C.ligneExterieure}" stroke-width="0.6"/>`);
    parts.push(texte(px(k), pied + 11, temps[k] ?? '', k === 0 ? 'start' : k === n - 1 ? 'end' : 'middle', k === d.repere?.indice));
  }
  if (d.repere) {
    const x = px(d.repere.indice);
    parts.push(`<line x1="${nombre(x)}" y1="${sommet}" x2="${nombre(x)}" y2="${nombre(pied)}" stroke="${C.gris}" stroke-width="0.8" stroke-dasharray="2 2"/>`);
    parts.push(texte(x + 3, sommet + 2, d.repere.libelle, 'start', true));
  }
  // légende, quatre entrées par ligne
  const entrees = [
    ...d.series.map((s) => ({ libelle: s.libelle, c: couleur(s.couleur), forme: s.forme })),
    ...(d.bande ? [{ libelle: `Bande : ${d.series[d.bande[1]]?.libelle ?? ''} à ${d.series[d.bande[0]]?.libelle ?? ''}`.replace(/Centile (\d+) à Centile (\d+)/, 'centiles $1 à $2'), c: C.or, forme: 'bande' as const }] : []),
  ];
  const colonne = (droite - gauche) / 4;
  entrees.forEach((e, k) => {
    const x = gauche + (k % 4) * colonne;
    const y = pied + 24 + 12 * Math.floor(k / 4);
    if (e.forme === 'bande' || e.forme === 'barres') parts.push(`<rect x="${nombre(x)}" y="${nombre(y - 5)}" width="14" height="6" fill="${e.c}"${e.forme === 'bande' ? ' fill-opacity="0.35"' : ''}/>`);
    else parts.push(`<line x1="${nombre(x)}" y1="${nombre(y - 2)}" x2="${nombre(x + 14)}" y2="${nombre(y - 2)}" stroke="${e.c}" stroke-width="1.5"${e.forme === 'tirets' ? ' stroke-dasharray="4 2"' : ''}/>`);
    parts.push(texte(x + 18, y, e.libelle, 'start'));
  });
  return `<svg xmlns="http://www.w3.org/2000/svg" width="${largeur}" height="${hauteur}" viewBox="0 0 ${largeur} ${hauteur}">${parts.join('')}</svg>`;
}
