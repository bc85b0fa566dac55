// Fiches individuelles, états de liste et fiches vierges construits à partir des définitions.
import { describe, expect, it } from 'vitest';
import { module1 } from '../../modules/module1';
import { module5 } from '../../modules/module5';
import type { DefinitionModule } from '../../modules/types';
import { FORMATS, STRUCTURE, fichesModule1 } from '../essais';
import { definirCellule, definirColonne, preferencesParDefaut } from '../preferences-tableau';
import { construireDocumentFiche } from './document-fiche';
import { construireDocumentListe } from './document-liste';
import { construireDocumentVierge } from './document-vierge';

const base = { structure: STRUCTURE, formats: FORMATS, dateDocument: '14/12/2026' };
const liste = (module: DefinitionModule, n: number, orientation: 'portrait' | 'landscape', preferences = preferencesParDefaut()) =>
  construireDocumentListe(module, fichesModule1(n), { ...base, titre: 'État', orientation, preferences });

describe('fiche individuelle', () => {
  const fiche = { ...fichesModule1(1)[0]!, intitule_plan: '   ', rente_mensuelle: undefined };

  it('portrait : une ligne par champ ; montant absent à 0, texte blanc en « — »', () => {
    const doc = construireDocumentFiche(module1, fiche, { ...base, titre: 'Objectif retraite', orientation: 'portrait' });
    expect(doc.entetes).toEqual(['Rubrique', 'Information enregistrée']);
    expect(doc.largeursColonnes).toEqual(['34%', '66%']);
    expect(doc.lignes).toHaveLength(module1.champs.length);
    expect(doc.lignes[1]).toEqual(['Intitulé du plan', '—']);
    expect(doc.lignes[5]).toEqual(['Rente visée', '0 FCFA']);
    expect(doc.lignes[6]).toEqual(['Capital cible', '1 000 FCFA']);
    expect(doc.reference).toBe('PLA-0001');
    expect(doc.ligneTotaux).toBeUndefined();
  });

  it('paysage, 9 champs : 5 lignes, moitié droite de la dernière vide', () => {
    const neuf = { ...module1, champs: module1.champs.slice(0, 9) };
    const doc = construireDocumentFiche(neuf, fiche, { ...base, titre: 'x', orientation: 'landscape' });
    expect(doc.entetes).toEqual(['Rubrique', 'Information', 'Rubrique', 'Information']);
    expect(doc.lignes).toHaveLength(5);
    expect(doc.lignes[0]![0]).toBe('Code plan');
    expect(doc.lignes[0]![2]).toBe(neuf.champs[5]!.libelle);
    expect(doc.lignes[4]!.slice(2)).toEqual(['', '']);
  });

  it.each([
    ['valeur vide : pas de référence', { code_plan: '' }, undefined],
    ['valeur absente : 8 premiers caractères de l’id', { code_plan: undefined }, 'id-0001-'],
  ])('%s', (_cas, surcharge, attendu) => {
    const doc = construireDocumentFiche(module1, { ...fiche, ...surcharge }, { ...base, titre: 'x', orientation: 'portrait' });
    expect(doc.reference).toBe(attendu);
  });
});

describe('état de liste', () => {
  it('module 1 : 9 colonnes en paysage, les 6 du module en portrait', () => {
    expect(liste(module1, 2, 'landscape').entetes).toEqual([
      'Code plan', 'Intitulé du plan', 'Horizon visé', 'Date cible', 'Capital cible', 'Écart à combler',
      'Statut pro', 'Rente visée', 'Déjà constitué',
    ]);
    expect(liste(module1, 2, 'portrait').entetes).toEqual(module1.colonnes.map((c) => module1.champs.find((f) => f.cle === c)!.libelle));
  });

  it('module à 4 colonnes : 9 en paysage (textarea exclu), 4 en portrait', () => {
    const quatre = { ...module1, colonnes: module1.colonnes.slice(0, 4) };
    const paysage = liste(quatre, 1, 'landscape');
    expect(paysage.entetes).toHaveLength(9);
    expect(paysage.entetes).not.toContain('Stratégie et jalons');
    expect(liste(quatre, 1, 'portrait').entetes).toHaveLength(4);
  });

  it('totaux : TOTAL (n) puis la somme de chaque colonne montant, le reste vide', () => {
    const doc = liste(module1, 2, 'landscape');
    // capital 1000 + 2000, écart 900 + 1800, rente des exemples 650 000 + 250 000, déjà constitué 100 + 200
    expect(doc.ligneTotaux).toEqual([
      'TOTAL (2)', '', '', '', '3 000 FCFA', '2 700 FCFA', '', '900 000 FCFA', '300 FCFA',
    ]);
    expect(doc.reference).toBeUndefined();
  });

  it.each([
    ['une seule fiche', module1, 1],
    ['aucune colonne montant', { ...module5, colonnes: module5.colonnes } as DefinitionModule, 5],
  ])('pas de totaux : %s', (_cas, module, n) => {
    expect(liste(module, n, 'portrait').ligneTotaux).toBeUndefined();
  });

  it('une fiche : référence de la première colonne ; texte non nettoyé, absent vide', () => {
    const [f] = fichesModule1(1);
    const doc = construireDocumentListe(module1, [{ ...f!, intitule_plan: '  Plan  ', date_cible: undefined }], {
      ...base, titre: 'x', orientation: 'portrait', preferences: preferencesParDefaut(),
    });
    expect(doc.reference).toBe('PLA-0001');
    expect(doc.lignes[0]!.slice(1, 4)).toEqual(['  Plan  ', 'Dans 20 ans', '']);
  });

  it('alignements résolus par fiche et par colonne ; densité du module', () => {
    let prefs = definirColonne(preferencesParDefaut(), 'code_plan', { h: 'left' });
    prefs = definirCellule(prefs, 'id-0002-abcdef', 'montant_attendu', { h: 'left', v: 'top' });
    prefs = { ...prefs, densiteGlobale: 'compact' };
    const doc = liste(module1, 12, 'landscape', prefs);
    expect(doc.alignements?.slice(0, 5)).toEqual(['left', 'left', 'left', 'center', 'right']);
    expect(doc.alignementsCellules?.[1]?.[4]).toEqual({ h: 'left', v: 'top', pad: 'compact' });
    expect(doc.alignementsCellules?.[11]?.[4]).toEqual({ h: 'right', v: 'middle', pad: 'compact' });
    expect(doc.densiteTableau).toBe('compact');
  });
});

describe('fiche vierge', () => {
  it.each([
    ['landscape', 8, 10],
    ['portrait', 5, 12],
  ] as const)('%s : %i champs saisissables, %i lignes', (orientation, champs, lignes) => {
    const doc = construireDocumentVierge(module1, STRUCTURE, orientation, '14/12/2026');
    expect(doc.entetes).toHaveLength(champs + 3);
    expect(doc.entetes[0]).toBe('Repère');
    expect(doc.entetes.slice(-2)).toEqual(['Reporté', 'Réf. app']);
    expect(doc.entetes).not.toContain('Écart à combler');
    expect(doc.lignes).toHaveLength(lignes);
    expect(doc.lignes[2]).toEqual(['3', ...Array<string>(champs).fill(''), '[ ]', '']);
    expect(doc.titre).toBe('Fiche de saisie vierge — Objectifs et plans retraite');
    expect(doc.signable).toBe(false);
    expect(doc.reference).toBeUndefined();
  });
});
