// PDF réels produits par le générateur dans Node, contrôlés par qpdf et pdftotext.
import { describe, expect, it } from 'vitest';
import { pagesDuPdf, verifierPdf } from '../../../tests/e2e/pdf-outils.mjs';
import { module1 } from '../../modules/module1';
import type { ReponseFichier } from '../../hote/fichiers';
import { construireDocumentFiche } from '../construction/document-fiche';
import { construireDocumentListe } from '../construction/document-liste';
import { FORMATS, PNG_1X1, STRUCTURE, fichesModule1 } from '../essais';
import { preferencesParDefaut } from '../preferences-tableau';
import { decodeurSansDom } from './decodeur-navigateur';
import { exporterDocumentPdf } from './export-pdf';

/** Export dont l'enregistrement garde les octets au lieu d'écrire un fichier. */
async function exporter(doc: Parameters<typeof exporterDocumentPdf>[0]) {
  const enregistres: { nom: string; base64: string }[] = [];
  const enregistrer = async (nom: string, _type: string, base64: string): Promise<ReponseFichier> => {
    enregistres.push({ nom, base64 });
    return { ok: true, chemin: `/tmp/${nom}`, message: `Fichier enregistré dans : /tmp/${nom}` };
  };
  const r = await exporterDocumentPdf(doc, 'essai', false, { enregistrer, decodeur: decodeurSansDom });
  return { r, base64: enregistres[0]?.base64 ?? '' };
}

describe('PDF réel', () => {
  it('état paysage de 35 lignes : titre, en-tête sur chaque page, totaux, pied « Page n sur N »', async () => {
    const doc = construireDocumentListe(module1, fichesModule1(35), {
      titre: 'État — Objectifs et plans retraite',
      orientation: 'landscape',
      structure: STRUCTURE,
      formats: FORMATS,
      dateDocument: '14/12/2026',
      preferences: preferencesParDefaut(),
    });
    const { r, base64 } = await exporter(doc);
    expect(r.ok).toBe(true);
    expect(verifierPdf(base64)).toMatch(/No syntax or stream encoding errors/);
    const pages = pagesDuPdf(base64);
    expect(pages.length).toBeGreaterThanOrEqual(2);
    expect(pages[0]).toContain('ÉTAT — OBJECTIFS ET PLANS RETRAITE');
    pages.forEach((page, i) => {
      expect(page).toMatch(/Code plan\s+Intitulé du plan\s+Horizon visé\s+Date cible\s+Capital cible/);
      expect(page).toContain(`A4 Paysage · Page ${i + 1} sur ${pages.length}`);
    });
    const derniere = pages[pages.length - 1]!;
    // Somme des capitaux cibles : 1000 × (1 + … + 35) = 630 000.
    expect(derniere).toMatch(/TOTAL \(35\).*630 000 FCFA/);
    expect(pages.slice(0, -1).join('')).not.toContain('TOTAL (35)');
    expect(derniere).toContain('PLA-0035');
  });

  it.each([
    ['WebP sans moyen de conversion', 'data:image/webp;base64,UklGRgAAAABXRUJQ'],
    ['PNG abîmé', 'data:image/png;base64,iVBORw0KGgoAAAAAAAAAAAAAAAA='],
  ])('logo %s : laissé de côté avec une remarque, le PDF reste valide', async (_cas, logo) => {
    const structure = { ...STRUCTURE, afficherLogo: true, logoDataUrl: logo, apposerCachet: true, cachetDataUrl: PNG_1X1 };
    const doc = construireDocumentFiche(module1, fichesModule1(1)[0]!, {
      titre: module1.objetCentral, orientation: 'portrait', structure, formats: FORMATS, dateDocument: '14/12/2026',
    });
    const { r, base64 } = await exporter(doc);
    expect(r.ok).toBe(true);
    expect(r.message).toMatch(/laissée? de côté : logo/);
    verifierPdf(base64);
    expect(pagesDuPdf(base64).join('')).toContain('OBJECTIF RETRAITE');
  });
});
