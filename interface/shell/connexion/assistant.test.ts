import { beforeEach, describe, expect, it } from 'vitest';
import { StockageMemoire } from '../../stockage/cle-valeur-memoire';
import { deriverEmpreinte } from '../../securite/empreinte';
import { base } from '../../stockage/base';
import {
  CLE_BROUILLON_ASSISTANT,
  champsAssistantInitiaux,
  construireStructureAssistant,
  ecrireBrouillonAssistant,
  lireBrouillonAssistant,
  verifierAssistant,
  type ChampsAssistant,
} from './assistant';
import { creerProprietaire, MESSAGE_PROPRIETAIRE_EXISTANT } from './creation-proprietaire';
import { lireStructure } from '../../identite/structure-stockage';
import { filtrerPin } from '../../securite/pin';

describe('contrôles de l’assistant', () => {
  it.each([
    ['', '123456', "L'identifiant Propriétaire est obligatoire."],
    ['   ', '', "L'identifiant Propriétaire est obligatoire."],
    ['admin', '', 'Le code PIN doit comporter exactement 6 chiffres.'],
    ['admin', '12345', 'Le code PIN doit comporter exactement 6 chiffres.'],
    ['admin', '1234567', 'Le code PIN doit comporter exactement 6 chiffres.'],
    ['admin', '12a456', 'Le code PIN doit comporter exactement 6 chiffres.'],
    ['admin', '012345', null],
  ])('« %s » / « %s » → %s', (identifiant, pin, message) => {
    expect(verifierAssistant(identifiant, pin)).toBe(message);
  });

  it.each([
    ['1a2b3c4d5e6f7', '123456'],
    ['0-1 2.3', '0123'],
    ['abc', ''],
    ['98765432', '987654'],
  ])('PIN tapé « %s » → « %s »', (saisie, garde) => {
    expect(filtrerPin(saisie)).toBe(garde);
  });
});

describe('identité construite', () => {
  it('terminer à l’étape 1 : défauts de l’étape 2, fonction « Le Directeur »', () => {
    expect(construireStructureAssistant(champsAssistantInitiaux())).toMatchObject({
      nomOrganisme: 'Mon Entreprise',
      villeSignature: 'Brazzaville',
      signataireNom: '',
      signataireFonction: 'Le Directeur',
      paysCode: 'CG',
      devise: 'FCFA',
      mentionsDroite: 'République du Congo\nDevise : FCFA (XAF)',
      niveaux: [],
      afficherLogo: false,
      apposerSignature: false,
      apposerCachet: false,
    });
  });

  it.each<[string, Partial<ChampsAssistant>, Record<string, string>]>([
    ['fonction vidée', { signataireFonction: '  ' }, { signataireFonction: 'Le Responsable' }],
    ['ville vidée', { villeSignature: '' }, { villeSignature: 'Brazzaville' }],
    ['champs rognés', { nomOrganisme: ' Famille Okemba ', signataireNom: ' Awa ' }, { nomOrganisme: 'Famille Okemba', signataireNom: 'Awa' }],
    ['pays RDC', { paysCode: 'CD' }, { paysCode: 'CD', devise: 'CDF', mentionsDroite: 'République démocratique du Congo\nDevise : CDF (CDF)' }],
    ['pays inconnu', { paysCode: 'XX' }, { paysCode: 'CG', devise: 'FCFA' }],
  ])('%s', (_, champs, attendu) => {
    expect(construireStructureAssistant({ ...champsAssistantInitiaux(), ...champs })).toMatchObject(attendu);
  });
});

describe('brouillon', () => {
  it('rechargement en pleine étape 2 : étape et valeurs reviennent, jamais le PIN', () => {
    const s = new StockageMemoire();
    const champs = { ...champsAssistantInitiaux(), etape: 2 as const, nomOrganisme: 'Cabinet', signataireNom: 'Awa', pin: '123456' };
    ecrireBrouillonAssistant(s, champs);
    expect(s.getItem(CLE_BROUILLON_ASSISTANT)).not.toContain('123456');
    const { pin: _pin, ...sansPin } = champs;
    expect(lireBrouillonAssistant(s)).toEqual(sansPin);
  });

  it.each<[string, string | null]>([
    ['absent', null],
    ['illisible', '{pas du json'],
    ['tableau', '[1,2]'],
  ])('brouillon %s : valeurs initiales', (_, texte) => {
    const s = new StockageMemoire();
    if (texte !== null) s.setItem(CLE_BROUILLON_ASSISTANT, texte);
    expect(lireBrouillonAssistant(s)).toEqual(champsAssistantInitiaux());
  });

  it('champs de mauvais type ignorés un à un', () => {
    const s = new StockageMemoire();
    s.setItem(CLE_BROUILLON_ASSISTANT, JSON.stringify({ etape: '2', identifiant: 42, nomOrganisme: 'Garde', villeSignature: null }));
    expect(lireBrouillonAssistant(s)).toEqual({ ...champsAssistantInitiaux(), nomOrganisme: 'Garde' });
  });

  it('stockage plein ou absent : rien ne casse', () => {
    const s = new StockageMemoire();
    s.plein = true;
    expect(() => ecrireBrouillonAssistant(s, champsAssistantInitiaux())).not.toThrow();
    expect(lireBrouillonAssistant(null)).toEqual(champsAssistantInitiaux());
  });
});

describe('création du propriétaire', () => {
  beforeEach(async () => {
    await base.delete({ disableAutoOpen: false });
  });

  it('compte, identité et journal ; identifiant rogné, casse gardée ; nom complet par défaut', async () => {
    const structure = construireStructureAssistant(champsAssistantInitiaux());
    const compte = await creerProprietaire(' Admin ', '012345', structure);
    expect(compte).toMatchObject({ identifiant: 'Admin', nom_affiche: 'Admin', nom_complet: 'Admin', role: 'proprietaire', actif: true });
    expect(compte.sel_hex).toMatch(/^[0-9a-f]{32}$/);
    expect(compte.pin_hash_hex).toBe(await deriverEmpreinte('012345', compte.sel_hex));
    expect(compte).not.toHaveProperty('mot_de_passe_hash_hex');
    expect(compte).not.toHaveProperty('premier_acces');
    expect(await base.comptes.toArray()).toEqual([compte]);
    expect(await lireStructure()).toEqual(structure);
    const journal = await base.journal.toArray();
    expect(journal).toHaveLength(1);
    expect(journal[0]).toMatchObject({ utilisateur: 'Admin', action: 'INITIALISATION', cible: 'appareil_maitre', details: 'Mon Entreprise' });
  });

  it('deux soumissions simultanées : un seul propriétaire', async () => {
    const structure = construireStructureAssistant(champsAssistantInitiaux());
    const resultats = await Promise.allSettled([
      creerProprietaire('a', '111111', structure),
      creerProprietaire('b', '222222', structure),
    ]);
    expect(resultats.filter((r) => r.status === 'fulfilled')).toHaveLength(1);
    const refus = resultats.find((r) => r.status === 'rejected') as PromiseRejectedResult;
    expect(String(refus.reason.message)).toBe(MESSAGE_PROPRIETAIRE_EXISTANT);
    expect(await base.comptes.count()).toBe(1);
    expect(await base.journal.count()).toBe(1);
  });
});
