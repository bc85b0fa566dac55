// PDF réels produits par le générateur dans Node, contrôlés par qpdf et pdftotext.
import { describe, expect, it } from 'vitest';
import { chevauchements, motsDuPdf, pagesDuPdf, verifierPdf } from '../../../tests/e2e/pdf-outils.mjs';
import { module1 } from '../../modules/module1';
import { module2 } from '../../modules/module2';
import type { ReponseFichier } from '../../hote/fichiers';
import { construireDocumentFiche } from '../construction/document-fiche';
import { construireDocumentListe } from '../construction/document-liste';
import type { DocumentA4 } from '../document-a4';
import { FORMATS, PNG_1X1, STRUCTURE, fichesModule1 } from '../essais';
import type { Orientation } from '../orientations';
import { paginerDocument } from '../pages/pagination';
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

// premier rendu : chargement du générateur et de ses polices, lent sur une machine chargée
describe('PDF réel', { timeout: 30000 }, () => {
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

  const options = (orientation: Orientation) => ({
    titre: 'Objectif retraite', orientation, structure: STRUCTURE, formats: FORMATS, dateDocument: '14/12/2026',
  });
  const NOTE = 'Attestation retirée au guichet, bulletins vérifiés et archivés.\n'.repeat(24).slice(0, 1500);
  const INTITULE = 'Préparation progressive de la retraite familiale avec rente et capital '.repeat(3).slice(0, 200);
  const fiche = (orientation: Orientation, observations = NOTE) =>
    construireDocumentFiche(module1, { ...fichesModule1(1)[0]!, intitule_plan: INTITULE, observations }, options(orientation));
  const releves = Array.from({ length: 35 }, (_, i) => ({
    ...module2.exemples[0], id: `r-${i}`, employeur_periode: `Employeur${i} Société Énergie et Services du Littoral, période 2016 à 2023`,
  }));
  const cas: [string, DocumentA4, string][] = [
    ['état paysage du module 1', construireDocumentListe(module1, fichesModule1(35), { ...options('landscape'), preferences: preferencesParDefaut() }), 'Code plan'],
    ['état paysage du module 2', construireDocumentListe(module2, releves, { ...options('landscape'), preferences: preferencesParDefaut() }), 'Réf. relevé'],
    ['fiche portrait à note de 1 500 caractères', fiche('portrait'), 'Rubrique'],
    ['fiche paysage à note de 1 500 caractères', fiche('landscape'), 'Rubrique'],
    ['fiche au titre de document de 200 caractères', { ...fiche('portrait'), titre: INTITULE }, 'Rubrique'],
  ];

  it.each(cas)('%s : les pages de la page imprimée et de l’aperçu, chacune avec sa rangée d’en-tête', async (_cas, doc, entete) => {
    const { base64 } = await exporter(doc);
    const pages = pagesDuPdf(base64);
    expect(pages).toHaveLength(paginerDocument(doc).length);
    pages.forEach((page, i) => {
      expect(page).toContain(entete);
      expect(page).toContain(`Page ${i + 1} sur ${pages.length}`);
    });
  });

  // Notes plus hautes qu'une page : le générateur laissait tomber la rangée entière, sans erreur.
  const PROSE = 'Versements constatés au relevé, écarts expliqués par les changements d’employeur.\n'.repeat(60).slice(0, 4000);
  const COURTES = Array.from({ length: 150 }, (_, i) => `- point ${i + 1} vérifié`).join('\n');
  it.each([
    ['note de 4 000 caractères, portrait', 'portrait', PROSE],
    ['note de 4 000 caractères, paysage', 'landscape', PROSE],
    ['note de 150 lignes courtes, portrait', 'portrait', COURTES],
    ['note de 150 lignes courtes, paysage', 'landscape', COURTES],
  ] as const)('%s : rien de la note ne manque, la rangée continue sur les pages suivantes', async (_cas, orientation, note) => {
    const doc = fiche(orientation, note);
    const { base64 } = await exporter(doc);
    const pages = pagesDuPdf(base64);
    const texte = pages.join('\n').replace(/\s+/g, ' ');
    for (const ligne of note.split('\n')) expect(texte).toContain(ligne.replace(/\s+/g, ' ').trim());
    expect(texte).toContain('Stratégie et jalons (suite)');
    pages.forEach((page, i) => {
      expect(page).toContain('Rubrique');
      expect(page).toContain(`Page ${i + 1} sur ${pages.length}`);
    });
  });

  it('lettres d’Afrique de l’Ouest et centrale dessinées (police de secours), arabe et hébreu : un signe par mot', async () => {
    const note = 'Kɔfi Mensah, ɛ ŋ ƙ ɗ ɓ ƴ, Ọ̀ṣun, ₵ 500 versés.\nمرحبا بالعالم et שלום עולם fin.';
    const { base64 } = await exporter(fiche('portrait', note));
    const texte = pagesDuPdf(base64).join(' ').replace(/\s+/g, ' ');
    expect(texte).toContain('Kɔfi Mensah, ɛ ŋ ƙ ɗ ɓ ƴ,');
    expect(texte).toContain('₵ 500 versés.');
    expect(texte).toMatch(/\uFFFD \uFFFD et \uFFFD \uFFFD fin\./);
    expect(chevauchements(motsDuPdf(base64).flatMap((p) => p.mots))).toEqual([]);
  });

  it('état de textes en arabe et en hébreu : à peine plus de pages que le même état en lettres latines', async () => {
    const rtl = 'مرحبا بالعالم שלום עולם '.repeat(7).slice(0, 160);
    const latin = 'Kilomètre carré de terrain bâti '.repeat(5).slice(0, 160);
    const etat = (texte: string) => construireDocumentListe(module1, fichesModule1(17).map((f) => ({ ...f, intitule_plan: texte })), {
      ...options('portrait'), preferences: preferencesParDefaut(),
    });
    const pagesRtl = pagesDuPdf((await exporter(etat(rtl))).base64).length;
    const pagesLatin = pagesDuPdf((await exporter(etat(latin))).base64).length;
    // chaque lettre comptée un em entier, l'état prenait presque deux fois plus de pages
    expect(pagesRtl).toBeLessThanOrEqual(pagesLatin + 1);
  });

  it('émojis joints remplacés par un signe visible, jamais posés sur le mot suivant', async () => {
    const note = 'Famille 👨‍👩‍👧 soutenue, drapeau 🇫🇷 validé, pouce 👍🏽 levé, tâche ✅ faite, touche 1️⃣ premier.';
    const { base64 } = await exporter(fiche('portrait', note));
    const mots = motsDuPdf(base64).flatMap((p) => p.mots);
    expect(chevauchements(mots)).toEqual([]);
    const texte = pagesDuPdf(base64).join(' ').replace(/\s+/g, ' ');
    expect(texte).toMatch(/Famille \uFFFD soutenue, drapeau \uFFFD validé, pouce \uFFFD levé, tâche \uFFFD faite, touche \uFFFD premier\./);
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
