// Axes des graphiques : montants compacts, largeur de l'axe vertical tirée de sa plus longue
// étiquette, étiquettes horizontales espacées ou raccourcies pour ne jamais se chevaucher,
// bande de uPlot (indices de uPlot : 0 est la série des abscisses). Pur.

/** Chasse moyenne d'un caractère à 12 px, en pixels. */
export const CHASSE = 7;

/** « 120 M », « 1,5 Md », « 950 k », « 800 » : sans la devise, portée par le titre de l'axe. */
export function montantCompact(v: number): string {
  const a = Math.abs(v);
  const signe = v < 0 ? '-' : '';
  const court = (x: number, unite: string) => {
    const t = x >= 100 || Number.isInteger(x) ? String(Math.round(x)) : x.toFixed(1).replace('.', ',').replace(/,0$/, '');
    return `${signe}${t} ${unite}`;
  };
  if (a >= 1e12) return court(a / 1e12, 'Bn');
  if (a >= 1e9) return court(a / 1e9, 'Md');
  if (a >= 1e6) return court(a / 1e6, 'M');
  if (a >= 1e3) return court(a / 1e3, 'k');
  return `${signe}${Math.round(a)}`;
}

/** Largeur de l'axe vertical : sa plus longue étiquette et une marge pour les graduations. */
export function largeurAxe(etiquettes: readonly string[]): number {
  return 18 + CHASSE * Math.max(1, ...etiquettes.map((e) => e.length));
}

/** Une étiquette sur `pas` : assez pour qu'elles tiennent côte à côte dans `largeur` pixels. */
export function pasEtiquettes(etiquettes: readonly string[], largeur: number): number {
  if (etiquettes.length === 0 || largeur <= 0) return 1;
  const place = CHASSE * Math.max(...etiquettes.map((e) => e.length)) + 10;
  return Math.max(1, Math.ceil((etiquettes.length * place) / largeur));
}

/** Étiquette raccourcie à la place dont elle dispose (« Microfinance / C… »). */
export function raccourcir(texte: string, largeur: number): string {
  const n = Math.max(3, Math.floor(largeur / CHASSE));
  return texte.length <= n ? texte : `${texte.slice(0, n - 1).trimEnd()}…`;
}

/** Lignes maximales d'une étiquette de catégorie. */
export const LIGNES_ETIQUETTE = 3;

/**
 * Étiquette coupée aux espaces en lignes qui tiennent dans `largeur` (« Revenus\ngarantis ») :
 * un mot trop long, ou ce qui dépasse la dernière ligne, est seul raccourci.
 */
export function couperEtiquette(texte: string, largeur: number): string {
  const n = Math.max(3, Math.floor(largeur / CHASSE));
  const lignes: string[] = [];
  for (const mot of texte.split(/\s+/).filter(Boolean)) {
    const derniere = lignes.at(-1);
    if (derniere !== undefined && `${derniere} ${mot}`.length <= n) lignes[lignes.length - 1] = `${derniere} ${mot}`;
    else lignes.push(mot);
  }
  const gardees = lignes.slice(0, LIGNES_ETIQUETTE);
  if (lignes.length > LIGNES_ETIQUETTE) gardees[LIGNES_ETIQUETTE - 1] = `${gardees[LIGNES_ETIQUETTE - 1]} ${lignes.slice(LIGNES_ETIQUETTE).join(' ')}`;
  return gardees.map((l) => raccourcir(l, largeur)).join('\n');
}

/** Bande de uPlot entre deux séries de données (indices de `series`, la haute puis la basse). */
export function bandesUplot(bande: readonly [number, number] | undefined): { series: [number, number] }[] | undefined {
  return bande ? [{ series: [bande[0] + 1, bande[1] + 1] }] : undefined;
}

/**
 * Graduations d'un axe du temps (indices des points) : une sur `pas`, et le repère (départ à la
 * retraite) toujours, sans voisine plus proche que `pas` qui chevaucherait son étiquette.
 */
export function graduationsTemps(nombre: number, pas: number, repere?: number): number[] {
  const p = Math.max(1, Math.floor(pas));
  const t: number[] = [];
  for (let k = 0; k < nombre; k += p) t.push(k);
  if (repere === undefined || repere < 0 || repere >= nombre) return t;
  return [...t.filter((k) => Math.abs(k - repere) >= p), repere].sort((a, b) => a - b);
}

/** Hauteur de l'axe du temps : une ligne d'étiquettes et ses graduations. */
export const HAUTEUR_AXE_TEMPS = 34;
