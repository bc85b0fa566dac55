import { describe, expect, it } from 'vitest';
import { symboleQr } from './symbole';
import { LISTE_VERSIONS, MOTS_VERSION, MOT_FORMAT, capaciteOctets } from './versions';

/** Reste de la division binaire de valeur × x^degre par le générateur (code BCH). */
function resteBch(valeur: number, generateur: number, degre: number): number {
  let r = valeur << degre;
  for (let bit = 31 - Math.clz32(r); bit >= degre; bit--) if ((r >>> bit) & 1) r ^= generateur << (bit - degre);
  return r;
}

describe('mots fixes', () => {
  it('format : niveau L (01), masque 000, BCH(15,5) puis masque 101010000010010', () => {
    const donnees = 0b01_000;
    expect(((donnees << 10) | resteBch(donnees, 0x537, 10)) ^ 0x5412).toBe(MOT_FORMAT);
  });

  it.each([7, 8] as const)('version %i : BCH(18,6)', (v) => {
    expect((v << 12) | resteBch(v, 0x1f25, 12)).toBe(MOTS_VERSION[v]);
  });
});

describe('choix de la version', () => {
  // Capacités en octets de la norme, niveau L.
  const CAPACITES = [17, 32, 53, 78, 106, 134, 154, 192];

  it.each(LISTE_VERSIONS)('version %i : le texte le plus long tient, un octet de plus passe à la suivante', (v) => {
    const cap = CAPACITES[v - 1]!;
    expect(capaciteOctets(v)).toBe(cap);
    const plein = symboleQr('a'.repeat(cap));
    expect(plein.ok && [plein.version, plein.taille]).toEqual([v, 17 + 4 * v]);
    const deborde = symboleQr('a'.repeat(cap + 1));
    if (v < 8) expect(deborde.ok && deborde.version).toBe(v + 1);
    else expect(deborde).toEqual({ ok: false, message: 'Texte trop long pour le code QR : 193 octets en UTF-8, 192 au plus.' });
  });

  it('compte les octets UTF-8, pas les caractères, et ne coupe jamais', () => {
    expect(symboleQr('€'.repeat(64))).toMatchObject({ ok: true, version: 8 }); // 192 octets
    expect(symboleQr('a'.repeat(191) + 'é')).toMatchObject({ ok: false }); // 193 octets
    expect(symboleQr('é'.repeat(9))).toMatchObject({ ok: true, version: 2 }); // 18 octets
    const long = symboleQr('x'.repeat(300));
    expect(!long.ok && long.message).toContain('300 octets');
  });

  it('texte vide : version 1', () => {
    expect(symboleQr('')).toMatchObject({ ok: true, version: 1, taille: 21 });
  });
});
