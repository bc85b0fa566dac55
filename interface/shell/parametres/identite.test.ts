import { beforeEach, describe, expect, it } from 'vitest';
import { base } from '../../stockage/base';
import { avecVisuel, enregistrerIdentite, identiteModifiee, lireImage, retourAuManuscrit, typeImage, MESSAGE_IMAGE_ILLISIBLE } from './identite';
import { structureParDefaut, superposerStructure } from '../../identite/structure';
import { lireStructure } from '../../identite/structure-stockage';

const PNG = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13];
const JPEG = [0xff, 0xd8, 0xff, 0xe0, 0, 16];
const WEBP = [...'RIFF'].map((c) => c.charCodeAt(0)).concat([0, 0, 0, 0], [...'WEBPVP8 '].map((c) => c.charCodeAt(0)));
const SVG = [...'<svg onload="x()">'].map((c) => c.charCodeAt(0));

describe('import des visuels', () => {
  it.each([
    ['PNG', PNG, 'image/png'],
    ['JPEG', JPEG, 'image/jpeg'],
    ['WebP', WEBP, 'image/webp'],
    ['SVG', SVG, null],
    ['vide', [], null],
    ['RIFF non WebP', [...'RIFF\0\0\0\0WAVE'].map((c) => c.charCodeAt(0)), null],
  ])('%s → %s', (_, octets, type) => {
    expect(typeImage(new Uint8Array(octets))).toBe(type);
  });

  it('une image lue passe la relecture de l’identité', async () => {
    const r = await lireImage(new Blob([new Uint8Array(PNG)], { type: 'image/png' }));
    expect(r.ok).toBe(true);
    if (!r.ok) return;
    expect(r.dataUrl).toBe(`data:image/png;base64,${Buffer.from(PNG).toString('base64')}`);
    const s = avecVisuel(structureParDefaut(), 'cachet', r.dataUrl);
    expect(s).toMatchObject({ cachetDataUrl: r.dataUrl, apposerCachet: true, afficherLogo: false });
    expect(superposerStructure(s)).toEqual(s);
  });

  it('un fichier qui n’est pas une image, même nommé .png, est refusé', async () => {
    expect(await lireImage(new Blob([new Uint8Array(SVG)], { type: 'image/png' }))).toEqual({ ok: false, message: MESSAGE_IMAGE_ILLISIBLE });
  });

  it('« Retour au manuscrit » laisse le logo et les images', () => {
    const s = { ...structureParDefaut(), afficherLogo: true, apposerSignature: true, apposerCachet: true, logoDataUrl: 'data:image/png;base64,AA==' };
    expect(retourAuManuscrit(s)).toEqual({ ...s, apposerSignature: false, apposerCachet: false });
  });
});

describe('enregistrement de l’identité', () => {
  beforeEach(async () => {
    await base.delete({ disableAutoOpen: false });
  });
  it('stocke tout l’objet et journalise « MAJ_PARAMETRES »', async () => {
    const s = { ...structureParDefaut(), nomOrganisme: 'Cabinet Mbemba', villeSignature: 'Pointe-Noire' };
    await enregistrerIdentite(s, 'Admin');
    expect(await lireStructure()).toEqual(s);
    expect(await base.journal.toArray()).toMatchObject([{ utilisateur: 'Admin', action: 'MAJ_PARAMETRES', cible: 'structure', details: 'Cabinet Mbemba' }]);
  });
});

describe('identité modifiée sans être enregistrée', () => {
  const enregistree = structureParDefaut();
  it.each([
    ['rien de changé', {}, false],
    ['ville signature', { villeSignature: 'Pointe-Noire' }, true],
    ['nom', { nomOrganisme: 'Famille Okemba' }, true],
    ['pays et devise', { paysCode: 'SN', devise: 'FCFA' }, true],
    ['mentions', { mentionsDroite: 'Sénégal' }, true],
    // les visuels et leurs cases sont enregistrés aussitôt : ils ne retiennent pas la navigation
    ['case du logo', { afficherLogo: true }, false],
    ['image de signature', { signatureDataUrl: 'data:image/png;base64,AAAA' }, false],
  ])('%s : %s', (_, changement, attendu) => {
    expect(identiteModifiee(enregistree, { ...enregistree, ...changement })).toBe(attendu);
  });
});
