import { describe, expect, it } from 'vitest';
import { chiffresCode, verifierAcces, verifierCode, verifierIdentite, type SaisieConnexion } from './rejoindre';

const s = (champs: Partial<SaisieConnexion> = {}): SaisieConnexion => ({
  identifiant: 'awa',
  pin: '135790',
  motDePasse: 'initial1',
  nouveauMotDePasse: 'personnel2',
  confirmationMotDePasse: 'personnel2',
  nouveauPin: '246801',
  confirmationPin: '246801',
  ...champs,
});

describe('écran Rejoindre : contrôles avant toute requête', () => {
  it('code : six chiffres, zéro de tête gardé, le reste retiré', () => {
    expect(chiffresCode('0a4-2917 9')).toBe('042917');
    expect(verifierCode(' 042917 ')).toBeNull();
    expect(verifierCode('42917')).toMatch(/^Saisissez le code/);
  });

  it.each([
    ['identifiant vide', { identifiant: '  ' }, 'Saisissez votre identifiant collaborateur.'],
    ['PIN de 5 chiffres', { pin: '12345' }, 'Saisissez votre code PIN à 6 chiffres.'],
  ])('%s', (_n, champs, attendu) => {
    expect(verifierIdentite(s(champs))).toBe(attendu);
  });

  it.each([
    ['mot de passe manquant', { motDePasse: '' }, true, false, 'Saisissez votre mot de passe.'],
    ['sans premier accès : rien de plus', { nouveauMotDePasse: '' }, true, false, null],
    ['nouveau mot de passe trop court', { nouveauMotDePasse: 'abc', confirmationMotDePasse: 'abc' }, true, true, 'Votre nouveau mot de passe personnel doit contenir au moins 6 caractères.'],
    ['confirmation différente', { confirmationMotDePasse: 'autre22' }, true, true, 'La confirmation du nouveau mot de passe ne correspond pas.'],
    ['nouveau = initial', { nouveauMotDePasse: 'initial1', confirmationMotDePasse: 'initial1' }, true, true, 'Choisissez un mot de passe différent du mot de passe initial.'],
    ['nouveau PIN de 5', { nouveauPin: '24680', confirmationPin: '24680' }, true, true, 'Votre nouveau PIN personnel doit comporter exactement 6 chiffres.'],
    ['PIN non confirmé', { confirmationPin: '246802' }, true, true, 'La confirmation du nouveau PIN ne correspond pas.'],
    ['nouveau PIN = initial', { nouveauPin: '135790', confirmationPin: '135790' }, true, true, 'Choisissez un PIN personnel différent du PIN initial.'],
    ['premier accès complet', {}, true, true, null],
  ])('%s', (_n, champs, aMdp, premier, attendu) => {
    expect(verifierAcces(s(champs), aMdp, premier)).toBe(attendu);
  });
});
