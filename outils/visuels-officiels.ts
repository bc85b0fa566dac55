// Visuels officiels du fabricant : SVG de content/medias/officiels/ convertis en PNG transparents
// par rsvg-convert (paquet librsvg2-bin), aux dimensions fixées ici.
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

export interface VisuelOfficiel {
  source: string;
  largeur: number;
  hauteur: number;
}

export const VISUELS_OFFICIELS: Readonly<Record<'logo' | 'signature' | 'cachet', VisuelOfficiel>> = {
  logo: { source: 'logo-nakori', largeur: 292, hauteur: 147 },
  signature: { source: 'signature-manager', largeur: 460, hauteur: 356 },
  cachet: { source: 'cachet-nakori', largeur: 440, hauteur: 442 },
};

/** Écrit chaque `{source}.png` dans `sortie` ; lève si l'outil manque ou échoue. */
export function convertirVisuels(dossierSvg: string, sortie: string): string[] {
  mkdirSync(sortie, { recursive: true });
  return Object.values(VISUELS_OFFICIELS).map(({ source, largeur, hauteur }) => {
    const png = join(sortie, `${source}.png`);
    try {
      execFileSync('rsvg-convert', ['-w', String(largeur), '-h', String(hauteur), '-f', 'png', '-o', png, join(dossierSvg, `${source}.svg`)], {
        stdio: ['ignore', 'ignore', 'pipe'],
      });
    } catch (e) {
      const code = (e as { code?: string }).code;
      throw new Error(code === 'ENOENT' ? 'rsvg-convert introuvable : installer librsvg2-bin (make deps)' : `Conversion de ${source}.svg impossible : ${String(e)}`);
    }
    return png;
  });
}
