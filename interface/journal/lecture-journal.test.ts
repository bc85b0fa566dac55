import { describe, expect, it } from 'vitest';
import { base } from '../stockage/base';
import { journaliser } from '../stockage/journal';
import { verifierJournal } from '../stockage/journal';
import { baseNeuveParTest, figerHorloge } from '../stockage/test-outils';
import { ligneJournal, lireDernieresEntrees, messageVerification } from './lecture-journal';

baseNeuveParTest();

describe('écran du journal', () => {
  it('les 80 plus récentes, la plus récente d’abord, dans l’ordre de la chaîne', async () => {
    figerHorloge('2026-03-01T10:00:00.000Z');
    // horloge figée : chaque entrée prend 1 ms de plus que la précédente
    for (let i = 0; i < 85; i++) await journaliser('proprio', 'TEST', `cible-${i}`, '');
    const lues = await lireDernieresEntrees();
    expect(lues).toHaveLength(80);
    expect(lues.map((e) => e.cible)).toEqual(Array.from({ length: 80 }, (_, k) => `cible-${84 - k}`));
  });

  it('ligne affichée : horodatage à la seconde sans « T », 12 chiffres d’empreinte', () => {
    const l = ligneJournal({
      id: 'x', horodatage: '2026-01-05T08:30:12.345Z', utilisateur: 'awa', action: 'CREATION', cible: 'plans_retraite:1', details: 'version=1',
      hash_precedent: '0'.repeat(64), hash_courant: 'abcdef0123456789'.repeat(4),
    });
    expect(l).toEqual({ id: 'x', horodatage: '2026-01-05 08:30:12', utilisateur: 'awa', action: 'CREATION', cible: 'plans_retraite:1', empreinte: 'abcdef012345' });
  });

  it('messages : chaîne intacte, puis position de l’entrée modifiée', async () => {
    for (let i = 0; i < 5; i++) await journaliser('proprio', 'TEST', `c${i}`, `i=${i}`);
    expect(messageVerification(await verifierJournal())).toBe('Chaîne SHA-256 intacte (5 entrées).');
    const troisieme = (await base.journal.orderBy('horodatage').toArray())[2]!;
    await base.journal.update(troisieme.id, { details: 'i=falsifié' });
    expect(messageVerification(await verifierJournal())).toBe("Anomalie détectée à l'index 2.");
  });
});
