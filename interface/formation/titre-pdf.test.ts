// PDF des titres : définition pure, puis vrai rendu contrôlé par qpdf et pdftotext.
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { convertirVisuels } from '../../outils/visuels-officiels';
import { pagesDuPdf, verifierPdf } from '../../tests/e2e/pdf-outils.mjs';
import { rendrePdf } from '../documents/pdf/generateur';
import type { ReponseFichier } from '../hote/fichiers';
import { definitionTitrePdf, type Fabricant, type ImagesTitre } from './definition-titre-pdf';
import { telechargerTitrePdf } from './export-titre';
import type { TitreOfficiel } from './titre';

const CERTIFICAT: TitreOfficiel = {
  sorte: 'certificat',
  apprenant: 'Awa Diallo',
  nomModule: 'Objectifs et plans retraite',
  note: 20,
  dateReussite: '02/03/2026',
  dateDelivrance: '02/03/2026',
  reference: 'CERT-VLR-MODULE1-7691',
};
const DIPLOME: TitreOfficiel = { sorte: 'diplome', apprenant: 'Awa Diallo', dateReussite: '14/05/2026', dateDelivrance: '14/05/2026', reference: 'DIPL-VLR-0042' };

const dossier = mkdtempSync(join(tmpdir(), 'nakori-visuels-'));
afterAll(() => rmSync(dossier, { recursive: true, force: true }));

/** Vrais visuels officiels, convertis depuis leurs SVG comme à la construction. */
function visuelsReels(): ImagesTitre {
  const [logo, signature, cachet] = convertirVisuels(resolve(import.meta.dirname, '../../content/medias/officiels'), dossier).map(
    (png) => `data:image/png;base64,${readFileSync(png).toString('base64')}`,
  );
  return { logo, signature, cachet };
}

async function telecharger(t: TitreOfficiel, services: Parameters<typeof telechargerTitrePdf>[1] = {}) {
  const enregistres: { nom: string; type: string; base64: string; ouvrir?: boolean }[] = [];
  const enregistrer = async (nom: string, type: string, base64: string, ouvrir?: boolean): Promise<ReponseFichier> => {
    enregistres.push({ nom, type, base64, ouvrir });
    return { ok: true, chemin: nom, message: `Fichier « ${nom} » téléchargé.` };
  };
  const r = await telechargerTitrePdf(t, { enregistrer, visuels: async () => visuelsReels(), ...services });
  return { r, fichier: enregistres[0] };
}

describe('définition du titre', () => {
  it('A4 portrait, marges, bande et double filet sur toute la largeur utile', () => {
    const d = definitionTitrePdf(CERTIFICAT);
    expect([d.pageSize, d.pageOrientation, d.pageMargins]).toEqual(['A4', 'portrait', [36, 32, 36, 40]]);
    const [bande, , filet] = d.content as { canvas: { x?: number; w?: number; x2?: number }[] }[];
    expect(bande!.canvas.map((r) => [r.x, r.w])).toEqual([[0, 390], [390, 133]]);
    expect(filet!.canvas.map((l) => l.x2)).toEqual([523, 523]);
  });

  it('sans numéro d’assistance : ni ligne WhatsApp ni séparateur dans le pied', () => {
    const f: Fabricant = { marque: 'NAKORI', slogan: 'Slogan', numero: '', titreManager: 'Direction générale NAKORI' };
    const d = definitionTitrePdf(CERTIFICAT, {}, f);
    expect(JSON.stringify(d.content)).not.toContain('WhatsApp officiel');
    expect(JSON.stringify(d.footer(1, 1))).toContain('"NAKORI — Slogan"');
    const avec = definitionTitrePdf(CERTIFICAT, {}, { ...f, numero: '+242 06 000 00 00' });
    expect(JSON.stringify(avec.content)).toContain('WhatsApp officiel : +242 06 000 00 00');
    expect(JSON.stringify(avec.footer(1, 1))).toContain('NAKORI — Slogan · +242 06 000 00 00');
  });
});

describe('PDF réel du titre', () => {
  it.each([
    ['certificat', CERTIFICAT, 'Certificat-NAKORI-CERT-VLR-MODULE1-7691.pdf', ['CERTIFICAT OFFICIEL DE RÉUSSITE DE MODULE', 'Objectifs et plans retraite — Note 20/20']],
    ['diplôme', DIPLOME, 'Diplome-NAKORI-DIPL-VLR-0042.pdf', ['DIPLÔME OFFICIEL NAKORI DE FIN DE FORMATION', 'Intégralité des 5 modules métier']],
  ])('%s : une page valide, apprenant, textes, référence et pied', async (_sorte, t, nom, attendus) => {
    const { r, fichier } = await telecharger(t);
    expect(r).toEqual({ ok: true, message: `Fichier « ${nom} » téléchargé.`, nomFichier: nom });
    expect(fichier).toMatchObject({ nom, type: 'application/pdf', ouvrir: false });
    expect(verifierPdf(fichier!.base64)).toMatch(/No syntax or stream encoding errors/);
    const pages = pagesDuPdf(fichier!.base64);
    expect(pages).toHaveLength(1);
    const texte = pages[0]!.replace(/\s+/g, ' ');
    for (const a of [...attendus, 'Décerné à', 'Awa Diallo', `Réf. : ${t.reference}`, 'Le Manager', 'Direction générale NAKORI', `Réf. ${t.reference} · Page 1 / 1`]) {
      expect(texte).toContain(a);
    }
    // les trois visuels sont dans le fichier
    expect(Buffer.from(fichier!.base64, 'base64').toString('latin1').match(/\/Subtype \/Image/g)?.length).toBeGreaterThanOrEqual(3);
  });

  it('un visuel refusé par le générateur : titre refait sans visuels ; un échec d’enregistrement est rapporté', async () => {
    // le générateur refuse toute définition qui porte une image
    const definitions: string[] = [];
    const rendre = async (d: Parameters<typeof rendrePdf>[0]) => {
      definitions.push(JSON.stringify(d.content));
      if (definitions.at(-1)!.includes('"image"')) throw new Error('Invalid image');
      return rendrePdf(d);
    };
    const casse = await telecharger(CERTIFICAT, { rendre });
    expect(casse.r.ok).toBe(true);
    expect(definitions.map((d) => d.includes('"image"'))).toEqual([true, false]);
    expect(pagesDuPdf(casse.fichier!.base64)[0]).toContain('Awa Diallo');

    const refus = await telechargerTitrePdf(CERTIFICAT, {
      visuels: async () => ({}),
      enregistrer: async () => ({ ok: false, message: "Échec d'enregistrement Windows : disque plein" }),
    });
    expect(refus).toEqual({ ok: false, message: "Échec d'enregistrement Windows : disque plein", nomFichier: 'Certificat-NAKORI-CERT-VLR-MODULE1-7691.pdf' });
  });
});
