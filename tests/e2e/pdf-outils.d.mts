// Types des outils de contrôle des PDF.
export function verifierPdf(pdf: Uint8Array | string): string;
export function pagesDuPdf(pdf: Uint8Array | string): string[];
