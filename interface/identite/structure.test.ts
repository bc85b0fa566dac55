import { describe, expect, it } from 'vitest';
import { choisirPays, structureParDefaut, superposerStructure } from './structure';

const PNG = 'data:image/png;base64,iVBORw0KGgo=';

describe('superposerStructure', () => {
  it.each<[string, unknown]>([
    ['rien de stocké', undefined],
    ['null', null],
    ['texte', 'Mon Entreprise'],
    ['tableau', [{ nomOrganisme: 'X' }]],
    ['objet vide', {}],
  ])('%s → défauts', (_, stockee) => {
    const s = superposerStructure(stockee);
    expect(s).toEqual(structureParDefaut());
    expect(s.nomOrganisme).toBe('Mon Entreprise');
    expect(s.devise).toBe('FCFA');
    expect(s.mentionsDroite).toBe('République du Congo\nDevise : FCFA (XAF)');
  });

  it('seul le nom stocké : tous les autres défauts restent', () => {
    const s = superposerStructure({ nomOrganisme: 'Cabinet Mbemba' });
    expect(s).toEqual({ ...structureParDefaut(), nomOrganisme: 'Cabinet Mbemba' });
    expect(s.villeSignature).toBe('Brazzaville');
    expect(s.signataireFonction).toBe('Le Responsable');
  });

  it('les valeurs stockées de bon type l’emportent, même vides ou fausses', () => {
    const stockee = {
      nomOrganisme: '',
      niveaux: ['Direction', 'Service retraite'],
      paysCode: 'CD',
      devise: 'CDF',
      afficherLogo: true,
      apposerCachet: false,
      logoDataUrl: PNG,
      signatureDataUrl: 'data:image/webp;base64,UklGRg==',
    };
    expect(superposerStructure(stockee)).toEqual({ ...structureParDefaut(), ...stockee });
  });

  it.each<[string, Record<string, unknown>]>([
    ['nom non textuel', { nomOrganisme: 42 }],
    ['booléen en texte', { afficherLogo: 'true' }],
    ['niveaux non liste', { niveaux: 'Direction' }],
    ['image distante', { logoDataUrl: 'https://exemple.invalid/pixel.png' }],
    ['image d’un autre type', { cachetDataUrl: 'data:image/svg+xml;base64,PHN2Zz4=' }],
    ['image au contenu non base64', { signatureDataUrl: 'data:image/png;base64,"><script>' }],
  ])('%s : valeur ignorée, défaut gardé', (_, stockee) => {
    expect(superposerStructure(stockee)).toEqual(structureParDefaut());
  });

  it('niveaux : seules les lignes de texte sont gardées', () => {
    expect(superposerStructure({ niveaux: ['A', 3, null, 'B'] }).niveaux).toEqual(['A', 'B']);
  });

  it('un champ inconnu est conservé', () => {
    expect(superposerStructure({ telephone: '+242 06' })).toMatchObject({ telephone: '+242 06', nomOrganisme: 'Mon Entreprise' });
  });

  it('ne partage pas la liste des défauts entre deux lectures', () => {
    superposerStructure(undefined).niveaux.push('X');
    expect(superposerStructure(undefined).niveaux).toEqual([]);
  });
});

describe('choisirPays', () => {
  it.each([
    ['CD', 'CDF', 'République démocratique du Congo\nDevise : CDF (CDF)'],
    ['SN', 'FCFA', 'Sénégal\nDevise : FCFA (XOF)'],
    ['ZZ', 'FCFA', 'République du Congo\nDevise : FCFA (XAF)'],
  ])('%s → %s', (code, devise, mentions) => {
    const s = choisirPays({ ...structureParDefaut(), mentionsDroite: 'texte saisi' }, code);
    expect(s.devise).toBe(devise);
    expect(s.mentionsDroite).toBe(mentions);
    expect(s.nomOrganisme).toBe('Mon Entreprise');
  });
});
