import { describe, expect, it } from 'vitest';
import { assistanceAide, lignesContact } from './contacts-fabricant';

describe('coordonnées du fabricant', () => {
  it.each([
    ['numéro et site', '+242 06 000 00 00', 'https://nakori.example/', ['Assistance officielle NAKORI (WhatsApp) :', 'Portail officiel :']],
    ['numéro non configuré : sa ligne omise', '', 'https://nakori.example/', ['Portail officiel :']],
    ['numéro fait d’espaces', '   ', 'https://nakori.example/', ['Portail officiel :']],
    ['rien de configuré', '', '', []],
  ])('%s', (_, numero, site, libelles) => {
    const lignes = lignesContact(numero, site);
    expect(lignes.map((l) => l.libelle)).toEqual(libelles);
    expect(lignes.map((l) => l.valeur)).not.toContain('non renseigné');
  });

  it('aide : assistance citée seulement avec un numéro', () => {
    expect(assistanceAide('')).toBeNull();
    expect(assistanceAide(' +242 06 000 00 00 ')).toBe('+242 06 000 00 00');
  });
});
