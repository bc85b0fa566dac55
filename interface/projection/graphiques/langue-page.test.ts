import { describe, expect, it } from 'vitest';
import { assurerLangue, langueAcceptee } from './langue-page';

describe('langue de la page pour Intl', () => {
  it.each([
    ['fr-FR', true],
    ['fr', true],
    ['en-US', true],
    ['c', false],
    ['C.UTF-8', false],
    ['', false],
    [undefined, false],
  ])('%s : %s', (langue, acceptee) => {
    expect(langueAcceptee(langue)).toBe(acceptee);
  });

  it('une langue refusée devient le français, une langue acceptée reste', () => {
    const c = { language: 'c' };
    expect(assurerLangue(c)).toBe('fr-FR');
    expect(c.language).toBe('fr-FR');
    // même sur un objet dont la langue est un accesseur en lecture seule, comme navigator
    const nav = Object.create({ get language() { return 'C.UTF-8'; } }) as { language: string };
    assurerLangue(nav);
    expect(nav.language).toBe('fr-FR');
    expect(() => new Intl.NumberFormat(nav.language)).not.toThrow();
    const fr = { language: 'fr-CG' };
    expect(assurerLangue(fr)).toBe('fr-CG');
  });
});
