// @vitest-environment happy-dom
// Page imprimable (échappement, images sûres, totaux), pagination de l'aperçu, impression par un cadre.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { DocumentA4 } from '../document-a4';
import { PNG_1X1, STRUCTURE } from '../essais';
import { imprimerHtml, MESSAGE_ANNULEE } from './impression-cadre';
import { construirePageImprimable } from './page-imprimable';
import { paginerApercu } from '../pages/lignes-par-page';

const doc = (surcharge: Partial<DocumentA4> = {}): DocumentA4 => ({
  titre: 'Plan <b>gras</b> & "cité"',
  dateDocument: '14/12/2026',
  structure: STRUCTURE,
  entetes: ['Code', 'Note'],
  lignes: [['A', '<img src=x onerror=alert(1)>'], ['B', 'ok'], ['C', 'ok']],
  ligneTotaux: ['TOTAL (3)', ''],
  signable: true,
  orientation: 'landscape',
  ...surcharge,
});

const analyser = (html: string) => new DOMParser().parseFromString(html, 'text/html');

describe('page imprimable', () => {
  it('les textes sont affichés tels quels, jamais interprétés', () => {
    const page = analyser(construirePageImprimable(doc({ reference: '"><script>x</script>' })));
    expect(page.querySelector('h1')!.textContent).toBe('Plan <b>gras</b> & "cité"');
    expect(page.querySelector('h1 b, td img, script')).toBeNull();
    expect(page.querySelector('title')!.textContent).toBe('Plan <b>gras</b> & "cité"');
    expect(page.querySelector('.meta')!.textContent).toContain('Réf. : "><script>x</script>');
  });

  it.each([
    ['javascript:', 'javascript:alert(1)', false],
    ['SVG', 'data:image/svg+xml;base64,PHN2Zz4=', false],
    ['texte', 'data:text/html;base64,PGI+', false],
    ['PNG', PNG_1X1, true],
    ['WebP', 'data:image/webp;base64,UklGRg==', true],
  ])('logo %s : inséré = %s', (_cas, url, insere) => {
    const page = analyser(construirePageImprimable(doc({ structure: { ...STRUCTURE, afficherLogo: true, logoDataUrl: url } })));
    const img = page.querySelector('img.logo');
    expect(img !== null).toBe(insere);
    if (img) expect(img.getAttribute('src')).toBe(url);
  });

  it('une adresse image contenant un guillemet ne sort pas de son attribut', () => {
    const piege = 'data:image/png;base64,AA" onerror="alert(1)';
    const page = analyser(construirePageImprimable(doc({ structure: { ...STRUCTURE, afficherLogo: true, logoDataUrl: piege } })));
    const img = page.querySelector('img.logo')!;
    expect(img.getAttribute('onerror')).toBeNull();
    expect(img.getAttribute('src')).toBe(piege);
  });

  it('totaux après 3 lignes : fond gris imposé même en ligne paire ; pied « Page 1 sur 1 »', () => {
    const html = construirePageImprimable(doc());
    expect(html).toMatch(/tr\.totaux td\{background:#E4E7EC/);
    const page = analyser(html);
    expect(page.querySelectorAll('tbody tr')).toHaveLength(4);
    expect(page.querySelector('tbody tr:last-child')!.className).toBe('totaux');
    expect(page.querySelector('tbody tr:nth-child(2)')!.className).toBe('zebre');
    expect(page.querySelectorAll('.pied')).toHaveLength(1);
    expect(page.querySelector('.pied')!.textContent).toBe('A4 Paysage · Page 1 sur 1');
    expect(html).toContain('@page{size:A4 landscape;margin:28pt}');
    expect(page.querySelector('thead th')).not.toBeNull();
  });

  it('mentions vides : méta réduite à la référence et la date ; non signable : pas de bloc', () => {
    const page = analyser(construirePageImprimable(doc({
      reference: 'R-1', signable: false, orientation: 'portrait', structure: { ...STRUCTURE, mentionsDroite: '' },
    })));
    expect(page.querySelector('.meta')!.textContent).toBe('Réf. : R-1\nDate : 14/12/2026');
    expect(page.querySelector('.signature')).toBeNull();
  });

  it('alignement de cellule appliqué en style, sans texte venu du document', () => {
    const page = analyser(construirePageImprimable(doc({
      alignementsCellules: [[{ h: 'right', v: 'bottom', pad: 'confort' }], [{ h: 'x;background:url(y)' as never, v: '"' as never, pad: '__proto__' as never }]],
      densiteTableau: 'compact',
    })));
    const [a, b] = [...page.querySelectorAll('tbody tr:first-child td')] as HTMLElement[];
    // marges du PDF (densité compacte en paysage : 3 pt et 3,5 pt), marge propre ajoutée en haut (bas, confort : 8 pt)
    expect(a!.getAttribute('style')).toBe('text-align:right;vertical-align:bottom;padding:11pt 3.5pt 3pt');
    expect(b!.getAttribute('style')).toBe('text-align:left;vertical-align:middle;padding:3pt 3.5pt 3pt');
    const hostile = page.querySelector<HTMLElement>('tbody tr:nth-child(2) td')!;
    expect(hostile.getAttribute('style')).toBe('text-align:left;vertical-align:middle;padding:3pt 3.5pt 3pt');
  });
});

describe('pages imprimées', () => {
  /** 35 plans aux textes courts (une ligne de texte chacun), en paysage. */
  const etat = (orientation: 'portrait' | 'landscape') =>
    doc({
      orientation,
      entetes: ['Code', 'Intitulé', 'Montant'],
      lignes: Array.from({ length: 35 }, (_, i) => [`PLA-${i + 1}`, `Plan ${i + 1}`, `${i + 1} 000 FCFA`]),
      ligneTotaux: ['TOTAL (35)', '', '630 000 FCFA'],
    });

  it.each([
    ['landscape', [10, 10, 10, 5], 'A4 Paysage'],
    ['portrait', [16, 16, 3], 'A4 Portrait'],
  ] as const)('%s : une section par page du PDF, chacune avec l’en-tête du tableau et son pied', (orientation, tailles, format) => {
    const page = analyser(construirePageImprimable(etat(orientation)));
    const sections = [...page.querySelectorAll('section.page')];
    expect(sections.map((s) => s.querySelectorAll('tbody tr:not(.totaux)').length)).toEqual(tailles);
    expect(sections.map((s) => s.querySelector('.pied')!.textContent)).toEqual(
      tailles.map((_, i) => `${format} · Page ${i + 1} sur ${tailles.length}`),
    );
    expect(sections.every((s) => s.querySelector('thead')!.textContent === 'CodeIntituléMontant')).toBe(true);
    // la ligne 11 ouvre la page 2 et garde sa zébrure du document entier
    expect(sections[1]!.querySelector('tbody tr')!.textContent).toBe(`PLA-${tailles[0] + 1}Plan ${tailles[0] + 1}${tailles[0] + 1} 000 FCFA`);
    expect(sections.map((s) => [!!s.querySelector('h1'), !!s.querySelector('tr.totaux'), !!s.querySelector('.signature')])).toEqual(
      tailles.map((_, i) => [i === 0, i === tailles.length - 1, i === tailles.length - 1]),
    );
  });

  it('colonnes aux largeurs du PDF, tableau fixe, mots coupés seulement s’ils débordent, sauts de ligne gardés', () => {
    const html = construirePageImprimable(doc({
      orientation: 'portrait',
      entetes: ['Rubrique', 'Information enregistrée'],
      largeursColonnes: ['34%', '66%'],
      lignes: [['Note', 'première ligne\nseconde ligne']],
      ligneTotaux: [],
    }));
    const page = analyser(html);
    expect([...page.querySelectorAll('col')].map((c) => c.getAttribute('style'))).toEqual(['width:34%', 'width:66%']);
    expect(html).toMatch(/table\{[^}]*table-layout:fixed/);
    expect(html).toMatch(/th,td\{white-space:pre-line;word-break:normal;overflow-wrap:break-word/);
    expect(html).not.toContain('anywhere');
    expect(page.querySelector('tbody td:nth-child(2)')!.textContent).toBe('première ligne\nseconde ligne');
  });

  it('police du PDF embarquée quand elle est fournie ; une police qui n’est pas du base64 est écartée', () => {
    const avec = construirePageImprimable(doc(), { normale: 'AAEC', grasse: 'AAED' });
    expect(avec).toContain('@font-face{font-family:"Roboto Document";src:url(data:font/ttf;base64,AAEC) format("truetype");font-weight:100 500}');
    expect(avec).toContain('src:url(data:font/ttf;base64,AAED) format("truetype");font-weight:600 900}');
    const piege = construirePageImprimable(doc(), { normale: 'AA)}body{x', grasse: 'AAED' });
    expect(piege).not.toContain('@font-face');
    expect(piege).toContain('font-family:"Roboto Document",Inter,Arial,sans-serif');
  });
});

describe('pagination de l’aperçu', () => {
  it.each([
    [35, 'landscape', [10, 10, 10, 5]],
    [35, 'portrait', [16, 16, 3]],
    [20, 'portrait', [16, 4]],
    [20, 'landscape', [10, 10]],
    [10, 'landscape', [10]],
    [0, 'portrait', [0]],
  ] as const)('%i lignes en %s → %j', (n, o, tailles) => {
    const pages = paginerApercu(n, o);
    expect(pages.map((p) => p.nombre)).toEqual(tailles);
    expect(pages.map((p) => p.debut)).toEqual(tailles.map((_, k) => k * (o === 'landscape' ? 10 : 16)));
  });
});

describe('impression par un cadre invisible', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
    document.body.innerHTML = '';
  });

  it('écrit la page, annonce l’orientation, imprime après 180 ms, répond une fois print() rendu, retire le cadre 3000 ms plus tard', async () => {
    const ordre: string[] = [];
    // l'hôte répond 50 ms après l'annonce : print() attend sa réponse
    const canal = {
      postMessage: vi.fn((o: string) =>
        o === 'resultat' ? Promise.resolve(null) : new Promise((ok) => setTimeout(() => ok(ordre.push(`orientation ${o}`)), 50))),
    };
    (window as unknown as { webkit: unknown }).webkit = { messageHandlers: { nakoriImpression: canal } };
    let rendu: unknown;
    const r = imprimerHtml('<style>@page{size:A4 landscape;margin:10mm}</style><p>bonjour</p>', 'Titre').then((x) => (rendu = x));
    const cadre = document.querySelector('iframe')!;
    expect(cadre.contentDocument!.querySelector('p')!.textContent).toBe('bonjour');
    cadre.contentWindow!.print = () => ordre.push('print');
    vi.advanceTimersByTime(179);
    await Promise.resolve();
    expect(ordre).toEqual([]);
    expect(rendu).toBeUndefined();
    vi.advanceTimersByTime(1);
    await Promise.resolve();
    expect(ordre).toEqual([]);
    await vi.advanceTimersByTimeAsync(50);
    await r;
    expect(ordre).toEqual(['orientation landscape', 'print']);
    expect(rendu).toEqual({ ok: true, message: "Aperçu d'impression A4 envoyé vers l'imprimante." });
    vi.advanceTimersByTime(2999);
    expect(document.querySelector('iframe')).not.toBeNull();
    vi.advanceTimersByTime(1);
    expect(document.querySelector('iframe')).toBeNull();
    delete (window as unknown as { webkit?: unknown }).webkit;
  });

  it.each([
    ['envoye', { ok: true, message: "Aperçu d'impression A4 envoyé vers l'imprimante." }],
    [null, { ok: true, message: "Aperçu d'impression A4 envoyé vers l'imprimante." }],
    ['annule', { ok: true, annulee: true, message: MESSAGE_ANNULEE }],
    ['erreur:Imprimante hors ligne.', { ok: false, message: "Impression impossible : Imprimante hors ligne. Vérifiez l'imprimante choisie puis réessayez." }],
  ])('issue %j rendue par l’hôte après la boîte → %j', async (issue, attendu) => {
    vi.useRealTimers();
    const ordre: string[] = [];
    let rendreIssue: (v: unknown) => void = () => {};
    const canal = {
      postMessage: vi.fn((m: string) => {
        ordre.push(m);
        return m === 'resultat' ? new Promise((ok) => (rendreIssue = ok)) : Promise.resolve(null);
      }),
    };
    (window as unknown as { webkit: unknown }).webkit = { messageHandlers: { nakoriImpression: canal } };
    let fini = false;
    const r = imprimerHtml('<style>@page{size:A4 portrait;margin:12mm}</style><p>x</p>', 'Titre').then((x) => ((fini = true), x));
    document.querySelector('iframe')!.contentWindow!.print = () => ordre.push('print');
    await vi.waitFor(() => expect(ordre).toEqual(['portrait', 'print', 'resultat']));
    // boîte encore ouverte : aucun message tant que l'hôte n'a pas rendu l'issue
    await new Promise((ok) => setTimeout(ok, 30));
    expect(fini).toBe(false);
    rendreIssue(issue);
    expect(await r).toEqual(attendu);
    delete (window as unknown as { webkit?: unknown }).webkit;
  });

  it('page de 10 pages : écrite par paquets, la première tout de suite, print() une fois tout écrit', async () => {
    vi.useRealTimers();
    const page = (n: number) => `<section class="page"><p>page ${n}</p></section>`;
    const html = `<!doctype html><html><head><style>@page{size:A4 portrait;margin:12mm}</style></head><body>${[1, 2, 3, 4, 5, 6, 7, 8, 9, 10].map(page).join('')}</body></html>`;
    const r = imprimerHtml(html, 'Titre');
    const cadre = document.querySelector('iframe')!;
    const pages = () => [...cadre.contentDocument!.querySelectorAll('section.page p')].map((p) => p.textContent);
    const vues: number[] = [];
    cadre.contentWindow!.print = () => vues.push(pages().length);
    expect(pages()).toEqual(['page 1']);
    expect((await r).message).toBe("Aperçu d'impression A4 envoyé vers l'imprimante.");
    expect(vues).toEqual([10]);
    expect(pages()).toEqual([1, 2, 3, 4, 5, 6, 7, 8, 9, 10].map((n) => `page ${n}`));
  });

  it('impression du cadre en échec : la page de l’interface est imprimée', async () => {
    const imprimerPage = vi.fn();
    window.print = imprimerPage;
    const r = imprimerHtml('<p>x</p>', 'Titre');
    document.querySelector('iframe')!.contentWindow!.print = () => {
      throw new Error('refus');
    };
    vi.advanceTimersByTime(180);
    expect(await r).toEqual({ ok: true, message: "Fenêtre d'impression ouverte." });
    expect(imprimerPage).toHaveBeenCalledOnce();
  });

  it('cadre sans document : retiré, page de l’interface imprimée, « Fenêtre d’impression ouverte. »', async () => {
    const imprimerPage = vi.fn();
    window.print = imprimerPage;
    const creer = document.createElement.bind(document);
    vi.spyOn(document, 'createElement').mockImplementation((nom: string) => {
      const el = creer(nom);
      if (nom === 'iframe') {
        Object.defineProperty(el, 'contentDocument', { value: null });
        Object.defineProperty(el, 'contentWindow', { value: null });
      }
      return el;
    });
    expect(await imprimerHtml('<p>x</p>', 'Titre')).toEqual({ ok: true, message: "Fenêtre d'impression ouverte." });
    expect(document.querySelector('iframe')).toBeNull();
    expect(imprimerPage).toHaveBeenCalledOnce();
  });
});
