// @vitest-environment happy-dom
// Export, fiche vierge et impression : noms de fichiers, messages, images écartées, repli du navigateur.
import { afterEach, describe, expect, it, vi } from 'vitest';
import { module1 } from '../../modules/module1';
import type { ReponseFichier } from '../../hote/fichiers';
import { exporterFichePdf, exporterFicheViergePdf, exporterSelectionPdf, imprimerFiche, type ContexteDocuments } from '../actions-fiches';
import { FORMATS, PNG_1X1, STRUCTURE, fichesModule1 } from '../essais';
import { orientationsParDefaut } from '../orientations';
import { preferencesParDefaut } from '../preferences-tableau';
import { exporterDocumentPdf } from './export-pdf';
import type { DefinitionPdf } from './types-pdf';

const INSTANT = new Date(1796092674485);
const passe = { preparer: async (url: string) => url };

function contexte(surcharge: Partial<ContexteDocuments> = {}) {
  const enregistres: { nom: string; type: string; base64: string; ouvrirApres?: boolean }[] = [];
  const ctx: ContexteDocuments = {
    structure: STRUCTURE,
    formats: FORMATS,
    preferencesTableau: preferencesParDefaut(),
    orientations: { ...orientationsParDefaut(), fiche: 'portrait', liste: 'landscape', vierge: 'landscape' },
    rendre: async () => 'JVBERi0=',
    enregistrer: async (nom, type, base64, ouvrirApres): Promise<ReponseFichier> => {
      enregistres.push({ nom, type, base64, ouvrirApres });
      return { ok: true, chemin: `/docs/${nom}`, message: `Fichier enregistré dans : /docs/${nom}` };
    },
    decodeur: passe,
    maintenant: () => INSTANT,
    ...surcharge,
  };
  return { ctx, enregistres };
}

afterEach(() => {
  delete (globalThis as { nakoriHote?: unknown }).nakoriHote;
  vi.restoreAllMocks();
});

describe('export des fiches', () => {
  it('fiche : « {module}-{orientation}-{ms}.pdf », message d’enregistrement suivi de l’orientation', async () => {
    const { ctx, enregistres } = contexte();
    const r = await exporterFichePdf(module1, fichesModule1(1)[0]!, ctx);
    expect(enregistres).toEqual([
      { nom: 'module1-portrait-1796092674485.pdf', type: 'application/pdf', base64: 'JVBERi0=', ouvrirApres: false },
    ]);
    expect(r).toMatchObject({
      ok: true,
      chemin: '/docs/module1-portrait-1796092674485.pdf',
      message: 'Fichier enregistré dans : /docs/module1-portrait-1796092674485.pdf (Portrait (A4 vertical))',
    });
  });

  it('sélection : état en paysage titré « {module} — Sélection »', async () => {
    const definitions: DefinitionPdf[] = [];
    const { ctx, enregistres } = contexte({ rendre: async (d) => (definitions.push(d), 'AA==') });
    await exporterSelectionPdf(module1, fichesModule1(3), ctx);
    expect(enregistres[0]!.nom).toBe('module1-landscape-1796092674485.pdf');
    expect(JSON.stringify(definitions[0]!.content)).toContain('OBJECTIFS ET PLANS RETRAITE — SÉLECTION');
  });

  it.each([
    ['rendu en échec', { rendre: () => Promise.reject(new Error('police absente')) }, false, 'Erreur export PDF : police absente'],
    [
      'enregistrement refusé',
      { enregistrer: async (): Promise<ReponseFichier> => ({ ok: false, message: "Échec d'enregistrement Windows : disque plein" }) },
      false,
      "Échec d'enregistrement Windows : disque plein (Portrait (A4 vertical))",
    ],
    ['sans message, réussite', { enregistrer: async () => ({ ok: true, message: '' }) }, true, 'Export PDF terminé (Portrait (A4 vertical)).'],
    ['sans message, échec', { enregistrer: async () => ({ ok: false, message: '' }) }, false, "Échec de l'export PDF."],
  ] as const)('%s', async (_cas, surcharge, ok, message) => {
    const { ctx } = contexte(surcharge as Partial<ContexteDocuments>);
    const r = await exporterFichePdf(module1, fichesModule1(1)[0]!, ctx);
    expect(r.ok).toBe(ok);
    expect(r.message).toBe(message);
  });

  it('« .pdf » ajouté seulement s’il manque', async () => {
    const { ctx, enregistres } = contexte();
    const doc = { titre: 't', dateDocument: '', structure: STRUCTURE, entetes: [], lignes: [], signable: false, orientation: 'portrait' } as const;
    await exporterDocumentPdf(doc, 'releve', false, ctx);
    await exporterDocumentPdf(doc, 'releve.PDF', true, ctx);
    expect(enregistres.map((e) => [e.nom, e.ouvrirApres])).toEqual([['releve.pdf', false], ['releve.PDF', true]]);
  });

  it('image refusée par le générateur : retirée, rendu repris, remarque dans le message', async () => {
    const rendre = vi.fn(async (d: DefinitionPdf) => {
      if (JSON.stringify(d.content).includes('data:image')) throw new Error('Invalid image');
      return 'AA==';
    });
    const structure = { ...STRUCTURE, apposerCachet: true, cachetDataUrl: PNG_1X1 };
    const { ctx } = contexte({ rendre, structure });
    const r = await exporterFichePdf(module1, fichesModule1(1)[0]!, ctx);
    expect(rendre).toHaveBeenCalledTimes(2);
    expect(r.ok).toBe(true);
    expect(r.message).toBe(
      'Fichier enregistré dans : /docs/module1-portrait-1796092674485.pdf (Portrait (A4 vertical)) Image illisible laissée de côté : cachet.',
    );
  });

  it('image WebP convertie en PNG avant la définition ; image indécodable écartée', async () => {
    const definitions: DefinitionPdf[] = [];
    const decodeur = {
      preparer: async (url: string) => {
        if (url.includes('abime')) throw new Error('illisible');
        return PNG_1X1;
      },
    };
    const structure = {
      ...STRUCTURE, afficherLogo: true, logoDataUrl: 'data:image/webp;base64,UklGRg==',
      apposerSignature: true, signatureDataUrl: 'data:image/png;base64,abime',
    };
    const { ctx } = contexte({ rendre: async (d) => (definitions.push(d), 'AA=='), decodeur, structure });
    const r = await exporterFichePdf(module1, fichesModule1(1)[0]!, ctx);
    const texte = JSON.stringify(definitions[0]!.content);
    expect(texte).toContain(PNG_1X1);
    expect(texte).not.toContain('webp');
    expect(texte).not.toContain('abime');
    expect(r.remarque).toBe('Image illisible laissée de côté : signature.');
  });
});

describe('fiche vierge', () => {
  it('« fiche-vierge-{module}-{orientation}.pdf », jamais ouverte, orientation mémorisée par défaut', async () => {
    const { ctx, enregistres } = contexte({ enregistrer: async (nom, _t, _b, ouvrir) => (enregistres.push({ nom, type: '', base64: '', ouvrirApres: ouvrir }), { ok: true, message: '' }) });
    const r = await exporterFicheViergePdf(module1, ctx);
    expect(enregistres[0]).toMatchObject({ nom: 'fiche-vierge-module1-landscape.pdf', ouvrirApres: false });
    expect(r.message).toBe('Fiche vierge PDF générée (Paysage (A4 horizontal)).');
    await exporterFicheViergePdf(module1, ctx, 'portrait');
    expect(enregistres[1]!.nom).toBe('fiche-vierge-module1-portrait.pdf');
  });

  it('rendu en échec : « Échec fiche vierge. »', async () => {
    const { ctx } = contexte({ rendre: () => Promise.reject(new Error('x')) });
    expect((await exporterFicheViergePdf(module1, ctx)).message).toBe('Échec fiche vierge.');
  });
});

describe('impression', () => {
  it('le PDF est produit d’abord ; un échec arrête l’impression', async () => {
    const imprimer = vi.fn(() => ({ ok: true, message: 'x' }));
    const { ctx } = contexte({ rendre: () => Promise.reject(new Error('boom')), imprimer });
    const r = await imprimerFiche(module1, fichesModule1(1)[0]!, ctx);
    expect(r).toMatchObject({ ok: false, message: 'Erreur impression : boom' });
    expect(imprimer).not.toHaveBeenCalled();
  });

  it.each([
    [{ ok: true, message: "Aperçu d'impression A4 envoyé vers l'imprimante." }, "Aperçu d'impression A4 envoyé vers l'imprimante. (Portrait (A4 vertical))"],
    [{ ok: true, message: '' }, 'Impression prête (Portrait (A4 vertical)).'],
    [{ ok: false, message: '' }, 'Impression impossible.'],
    // issue rendue par l'hôte : motif de l'échec, annulation dans la boîte, sans libellé d'orientation
    [{ ok: false, message: 'Impression impossible : imprimante hors ligne.' }, 'Impression impossible : imprimante hors ligne.'],
    [{ ok: true, annulee: true, message: 'Impression annulée.' }, 'Impression annulée.'],
  ])('%j → %s', async (retour, message) => {
    const imprimer = vi.fn(() => retour);
    const { ctx } = contexte({ imprimer });
    const r = await imprimerFiche(module1, fichesModule1(1)[0]!, ctx);
    expect(r.message).toBe(message);
    expect(imprimer.mock.calls[0]).toEqual([expect.stringContaining('<h1>Objectif retraite</h1>'), 'Objectif retraite']);
  });
});

describe('enregistrement sans pont', () => {
  it('navigateur seul : téléchargement sous le même nom', async () => {
    const { ctx } = contexte();
    delete ctx.enregistrer;
    let telecharge = '';
    vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
      telecharge = this.download;
    });
    const r = await exporterFichePdf(module1, fichesModule1(1)[0]!, ctx);
    expect(telecharge).toBe('module1-portrait-1796092674485.pdf');
    expect(r.message).toBe('Fichier « module1-portrait-1796092674485.pdf » téléchargé. (Portrait (A4 vertical))');
  });

  it('dans la fenêtre : commande de l’hôte avec le dossier de l’application', async () => {
    const invoke = vi.fn(async () => '/home/u/Documents/NAKORI Velorane/x.pdf');
    (globalThis as { nakoriHote?: unknown }).nakoriHote = { invoke };
    const { ctx } = contexte();
    delete ctx.enregistrer;
    await exporterFichePdf(module1, fichesModule1(1)[0]!, ctx);
    expect(invoke).toHaveBeenCalledWith('enregistrer_fichier_local', {
      dossierApp: 'NAKORI Velorane', nomFichier: 'module1-portrait-1796092674485.pdf', contenuBase64: 'JVBERi0=', ouvrirApres: false,
    });
  });
});
