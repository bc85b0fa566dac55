// @vitest-environment happy-dom
// Visionneuse A4 : pages, orientation, feuille, actions et ligne d'état.
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { module1 } from '../../modules/module1';
import { construireDocumentFiche } from '../construction/document-fiche';
import { construireDocumentListe } from '../construction/document-liste';
import type { DocumentA4 } from '../document-a4';
import { FORMATS, STRUCTURE, fichesModule1 } from '../essais';
import type { Orientation } from '../orientations';
import { paginerDocument } from '../pages/pagination';
import { construireDefinitionPdf } from '../pdf/definition-pdf';
import { definirCellule, preferencesParDefaut } from '../preferences-tableau';
import { VisionneuseA4, type ProprietesVisionneuse } from './VisionneuseA4';

const racine = () => document.body.querySelector<HTMLElement>('#racine')!;
const par = (id: string) => racine().querySelector<HTMLElement>(`[data-testid="${id}"]`)!;
const cliquer = async (id: string) => act(async () => par(id).click());

/** Fiches aux textes courts : chaque ligne tient sur une ligne de texte. */
const fichesCourtes = (n: number) => fichesModule1(n).map((f, i) => ({ ...f, intitule_plan: `Plan ${i + 1}` }));

function documentListe(n: number, orientation: Orientation, titre = 'État — Objectifs'): DocumentA4 {
  const preferences = definirCellule(preferencesParDefaut(), 'id-0012-abcdef', 'intitule_plan', { h: 'right' });
  return construireDocumentListe(module1, fichesCourtes(n), {
    titre, orientation, structure: STRUCTURE, formats: FORMATS, dateDocument: '14/12/2026', preferences,
  });
}

/** Monte la visionneuse ; l'orientation choisie reconstruit le document comme le ferait l'espace. */
async function monter(n: number, orientation: Orientation, extra: Partial<ProprietesVisionneuse> = {}) {
  document.body.innerHTML = '<div id="racine"></div>';
  const choix: Orientation[] = [];
  const fermer = vi.fn();
  const dessiner = (o: Orientation) =>
    render(
      <VisionneuseA4
        document={extra.document ?? documentListe(n, o)}
        idModule="module1"
        onFermer={fermer}
        onOrientation={(nouvelle) => {
          choix.push(nouvelle);
          dessiner(nouvelle);
        }}
        {...extra}
      />,
      racine(),
    );
  await act(async () => dessiner(orientation));
  return { choix, fermer };
}

afterEach(() => {
  render(null, racine());
});

describe('pages', () => {
  it('35 lignes : 4 pages en paysage ; passage en portrait depuis la page 4 → page 1 sur 3', async () => {
    const { choix } = await monter(35, 'landscape');
    expect(par('doc-page-ind').textContent).toBe('Page 1 / 4');
    expect(par('doc-page-prec')).toHaveProperty('disabled', true);
    for (let i = 0; i < 3; i++) await cliquer('doc-page-suiv');
    expect(par('doc-page-ind').textContent).toBe('Page 4 / 4');
    expect(par('doc-page-suiv')).toHaveProperty('disabled', true);
    expect(racine().querySelectorAll('tbody tr')).toHaveLength(5);
    expect(racine().querySelector('tfoot')!.textContent).toContain('TOTAL (35)');
    expect(racine().querySelector('.nk-a4-signature')).not.toBeNull();
    await cliquer('orientation-apercu-portrait');
    expect(choix).toEqual(['portrait']);
    expect(par('doc-page-ind').textContent).toBe('Page 1 / 3');
    expect(par('orientation-apercu-portrait').getAttribute('aria-checked')).toBe('true');
    expect(racine().querySelectorAll('tbody tr')).toHaveLength(16);
  });

  it('totaux et signature seulement sur la dernière page ; alignement d’une ligne gardé en page 2', async () => {
    await monter(20, 'landscape');
    expect(racine().querySelector('tfoot')).toBeNull();
    expect(racine().querySelector('.nk-a4-signature')).toBeNull();
    await cliquer('doc-page-suiv');
    const cellule = racine().querySelector<HTMLElement>('tbody tr:nth-child(2) td:nth-child(2)')!;
    expect(cellule.textContent).toBe('Plan 12');
    expect(cellule.style.textAlign).toBe('right');
    expect(par('doc-page-ind').textContent).toBe('Page 2 / 2');
  });

  it('pages du PDF : une fiche à longue note garde sa note entière sur une page à elle, colonnes du PDF', async () => {
    const note = 'Bulletins archivés et vérifiés auprès de la caisse. '.repeat(30);
    const document = construireDocumentFiche(module1, { ...fichesModule1(1)[0]!, observations: note }, {
      titre: 'Objectif retraite', orientation: 'landscape', structure: STRUCTURE, formats: FORMATS, dateDocument: '14/12/2026',
    });
    await monter(1, 'landscape', { document });
    const pdf = construireDefinitionPdf(document).content.filter((c) => typeof c === 'object' && 'table' in c);
    expect(par('doc-page-ind').textContent).toBe(`Page 1 / ${pdf.length}`);
    expect(pdf.length).toBe(2);
    expect([...racine().querySelectorAll('col')].map((c) => c.style.width)).toEqual(['19%', '31%', '19%', '31%']);
    expect(racine().textContent).not.toContain('Bulletins archivés');
    await cliquer('doc-page-suiv');
    expect(racine().querySelectorAll('tbody tr')).toHaveLength(paginerDocument(document)[1]!.nombre);
    expect(racine().querySelector('tbody')!.textContent).toContain(note.trim());
  });
});

describe('feuille et cadre', () => {
  it('titre balisé affiché littéralement ; en-tête du PDF sur la première page seulement, pied sur chacune', async () => {
    await monter(20, 'portrait', { document: documentListe(20, 'portrait', 'Plan <b>x</b>') });
    expect(racine().querySelector('.nk-a4-titre')!.textContent).toBe('Plan <b>x</b>');
    expect(racine().querySelector('.nk-a4-titre b')).toBeNull();
    expect(par('visualiseur-a4-interne').getAttribute('aria-label')).toBe('Visualiseur PDF A4 : Plan <b>x</b>');
    expect(racine().querySelector('.nk-a4-meta')!.textContent).toBe('République du Congo\nDevise : FCFA (XAF)\nDate : 14/12/2026');
    expect(racine().querySelector('.nk-a4-pied')!.textContent).toContain('A4 Portrait · Page 1 / 2');
    await cliquer('doc-page-suiv');
    expect(racine().querySelector('.nk-a4-entete, .nk-a4-titre, .nk-a4-bande')).toBeNull();
    expect(racine().querySelector('.nk-a4-pied')!.textContent).toContain('A4 Portrait · Page 2 / 2');
  });

  it('tableau aux tailles du PDF : police et marges des cellules en points', async () => {
    await monter(3, 'landscape');
    const table = racine().querySelector<HTMLElement>('table')!;
    expect(table.style.fontSize).toBe('8pt');
    // densité normale en paysage : 4,8 pt en haut et en bas, 5 pt sur les côtés
    expect(racine().querySelector<HTMLElement>('tbody td')!.style.padding).toBe('4.8pt 5pt');
  });

  it('« + » passe en manuel ; « Largeur » revient à l’ajustement', async () => {
    await monter(2, 'portrait');
    expect(par('doc-zoom-fit').getAttribute('aria-pressed')).toBe('true');
    const avant = par('doc-zoom-pct').textContent;
    await cliquer('doc-zoom-plus');
    expect(par('doc-zoom-fit').getAttribute('aria-pressed')).toBe('false');
    expect(par('doc-zoom-pct').textContent).not.toBe(avant);
    await cliquer('doc-plein-ecran');
    expect(par('doc-plein-ecran').textContent).toBe('Réduire');
  });

  it('Échap, « Retour » et « Fermer » ferment', async () => {
    const { fermer } = await monter(2, 'portrait');
    await act(async () => {
      par('visualiseur-a4-interne').dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    });
    await cliquer('doc-btn-retour');
    await cliquer('fermer-apercu');
    expect(fermer).toHaveBeenCalledTimes(3);
  });

  it('après un clic hors des boutons (focus tombé sur la page), Échap ferme encore ; Tab ramène dans la visionneuse', async () => {
    const { fermer } = await monter(12, 'landscape');
    // « Suiv. » désactivé sur la dernière page : le focus quitte la visionneuse
    await cliquer('doc-page-suiv');
    (document.activeElement as HTMLElement | null)?.blur();
    expect(document.activeElement).toBe(document.body);
    await act(async () => {
      document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'Tab', bubbles: true, cancelable: true }));
    });
    expect(par('visualiseur-a4-interne').contains(document.activeElement)).toBe(true);
    (document.activeElement as HTMLElement).blur();
    await act(async () => {
      document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true, cancelable: true }));
    });
    expect(fermer).toHaveBeenCalledOnce();
  });

  it('la boîte elle-même prend le focus d’un clic hors des boutons ; Maj+Tab depuis elle reste dedans', async () => {
    await monter(2, 'portrait');
    const boite = par('visualiseur-a4-interne');
    expect(boite.getAttribute('tabindex')).toBe('-1');
    boite.focus();
    await act(async () => {
      boite.dispatchEvent(new KeyboardEvent('keydown', { key: 'Tab', shiftKey: true, bubbles: true, cancelable: true }));
    });
    expect(document.activeElement).toBe(par('apercu-ouvrir-externe'));
  });
});

describe('actions', () => {
  it('le message d’une action faite dans l’autre orientation s’efface au changement d’orientation', async () => {
    const enregistrer = vi.fn(async () => ({ message: 'Fichier enregistré dans : /d/x.pdf (Paysage (A4 horizontal))' }));
    await monter(2, 'landscape', { actions: { enregistrer } });
    await cliquer('apercu-telecharger-pdf');
    expect(racine().querySelector('[role="status"]')!.textContent).toContain('Paysage');
    await cliquer('orientation-apercu-portrait');
    expect(racine().querySelector('[role="status"]')!.textContent).toBe('');
  });

  it('ligne d’état vide à l’ouverture malgré le message d’un export précédent ; un nouveau message du module s’affiche', async () => {
    document.body.innerHTML = '<div id="racine"></div>';
    const dessiner = (messageModule: string) =>
      render(
        <VisionneuseA4 document={documentListe(2, 'portrait')} idModule="module1" onFermer={() => {}} onOrientation={() => {}} messageModule={messageModule} />,
        racine(),
      );
    await act(async () => dessiner('Fichier « module1-portrait-1.pdf » téléchargé. (Portrait (A4 vertical))'));
    expect(racine().querySelector('[role="status"]')?.textContent ?? '').toBe('');
    await act(async () => dessiner("Aperçu d'impression A4 envoyé vers l'imprimante. (Portrait (A4 vertical))"));
    expect(racine().querySelector('[role="status"]')!.textContent).toBe("Aperçu d'impression A4 envoyé vers l'imprimante. (Portrait (A4 vertical))");
  });

  it('« Enregistrer PDF » : état pendant l’action puis message du module', async () => {
    let terminer: (v: { message: string }) => void = () => {};
    const enregistrer = vi.fn(() => new Promise<{ message: string }>((r) => (terminer = r)));
    await monter(2, 'landscape', { actions: { enregistrer } });
    await cliquer('apercu-telecharger-pdf');
    expect(racine().querySelector('[role="status"]')!.textContent).toBe('Enregistrement du PDF A4 Paysage…');
    await act(async () => terminer({ message: 'Fichier enregistré dans : /d/x.pdf (Paysage (A4 horizontal))' }));
    expect(racine().querySelector('[role="status"]')!.textContent).toBe('Fichier enregistré dans : /d/x.pdf (Paysage (A4 horizontal))');
  });

  it('« Partager » d’une seule fiche : résumé WhatsApp, aucun PDF produit', async () => {
    const genererPdf = vi.fn(async () => 'AA==');
    const onPartagerFiche = vi.fn();
    await monter(1, 'portrait', { actions: { genererPdf }, onPartagerFiche });
    await cliquer('apercu-partager');
    expect(onPartagerFiche).toHaveBeenCalledOnce();
    expect(genererPdf).not.toHaveBeenCalled();
  });

  it('« Partager » d’un état : PDF produit une fois, partagé sous « {module}-{orientation}.pdf »', async () => {
    const genererPdf = vi.fn(async () => 'AA==');
    const partager = vi.fn(async () => ({ ok: true, message: 'Fichier prêt à partager : /d/module1-landscape.pdf' }));
    await monter(3, 'landscape', { actions: { genererPdf }, dependances: { partager } });
    await cliquer('apercu-partager');
    await cliquer('apercu-partager');
    expect(genererPdf).toHaveBeenCalledOnce();
    expect(partager).toHaveBeenCalledWith('module1-landscape.pdf', 'application/pdf', 'AA==', 'État — Objectifs');
    expect(racine().querySelector('[role="status"]')!.textContent).toBe('Fichier prêt à partager : /d/module1-landscape.pdf');
  });

  it('échec de la production du PDF : « Partage PDF impossible. »', async () => {
    await monter(3, 'landscape', { actions: { genererPdf: () => Promise.reject(new Error('x')) } });
    await cliquer('apercu-partager');
    expect(racine().querySelector('[role="status"]')!.textContent).toBe('Partage PDF impossible.');
  });
});
