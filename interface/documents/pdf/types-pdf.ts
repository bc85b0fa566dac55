// Forme minimale des définitions de document du générateur PDF (pdfmake).

export type ContenuPdf = Record<string, unknown> | string;

export interface DispositionTableau {
  hLineWidth(i: number, noeud: NoeudTableau): number;
  vLineWidth(i: number, noeud: NoeudTableau): number;
  hLineColor(i: number, noeud: NoeudTableau): string;
  vLineColor(i: number, noeud: NoeudTableau): string;
  paddingLeft(i: number): number;
  paddingRight(i: number): number;
  paddingTop(i: number): number;
  paddingBottom(i: number): number;
}

export interface NoeudTableau {
  table: { body: unknown[][]; widths?: unknown[] };
}

export interface DefinitionPdf {
  pageSize: 'A4';
  pageOrientation: 'portrait' | 'landscape';
  pageMargins: [number, number, number, number];
  defaultStyle: { font: string; fontSize: number; color: string };
  styles: Record<string, Record<string, unknown>>;
  content: ContenuPdf[];
  footer: (page: number, total: number) => ContenuPdf;
  info?: { title: string };
}
