import { describe, expect, it } from 'vitest';
import { calculerChamps, module1, module2 } from '../../modules';
import type { ValeursFiche } from '../../modules/types';
import { ecrireCsv, nomFichierCsv } from './ecriture-csv';
import { fichesDepuisCsv, MESSAGE_CSV_VIDE, messageAucuneColonne, messageGuillemetOuvert } from './import-csv';
import { cellulesCsv, lireLignesCsv } from './lecture-csv';

const plans: ValeursFiche[] = module1.exemples.map((e, i) => calculerChamps(module1, { ...e, id: `p${i}` }));

describe('export CSV', () => {
  it('BOM, en-tête des libellés, CR LF sans fin de ligne finale, valeurs brutes', () => {
    const texte = ecrireCsv(module1, plans);
    expect(texte.startsWith('\uFEFFCode plan;Intitulé du plan;Statut pro;')).toBe(true);
    const lignes = texte.slice(1).split('\r\n');
    expect(lignes).toHaveLength(4);
    expect(lignes[0]!.split(';')).toHaveLength(11);
    expect(lignes[1]).toContain(';31/12/2046;650000;85000000;21500000;63500000;Prioritaire;');
    expect(texte.endsWith('\r\n')).toBe(false);
  });

  it('met entre guillemets l’observation qui contient « ; »', () => {
    const texte = ecrireCsv(module2, module2.exemples);
    expect(texte).toContain('"4 mois de 2025 non encore crédités sur l\'extrait ; bulletins de paie réunis pour réclamation."');
  });

  it('nomme le fichier d’après le module et la date du jour', () => {
    expect(nomFichierCsv('module1', new Date(2026, 11, 1))).toBe('module1-01-12-2026.csv');
  });
});

describe('lecture CSV', () => {
  it.each([
    ['a;b;c', ';', ['a', 'b', 'c']],
    [' a ; "b;c" ;', ';', ['a', 'b;c', '']],
    ['"dit ""oui""";x', ';', ['dit "oui"', 'x']],
    ['ab"c;d"e', ';', ['abc;de']],
    [';;', ';', ['', '', '']],
    ['a,"b,c"', ',', ['a', 'b,c']],
  ])('%j', (ligne, sep, attendu) => {
    expect(cellulesCsv(ligne, sep)).toEqual(attendu);
  });

  it('recolle une cellule sur plusieurs lignes, garde ses lignes vides, écarte les lignes blanches', () => {
    const texte = '\uFEFFa;b\r\n1;"ligne 1\r\n\r\nligne 3"\r\n   \r\n2;x\n';
    expect(lireLignesCsv(texte)).toEqual({ lignes: ['a;b', '1;"ligne 1\n\nligne 3"', '2;x'] });
  });

  it('signale la ligne d’un guillemet jamais refermé', () => {
    const texte = 'a;b\r\n1;x\r\n2;"pas fermé\r\n3;y\r\n4;z';
    expect(lireLignesCsv(texte).guillemetOuvertLigne).toBe(3);
  });
});

describe('aller-retour et import', () => {
  it('l’export se réimporte à l’identique, notes sur plusieurs lignes, « ; » et guillemets compris', () => {
    const piegee = {
      ...plans[0]!,
      intitule_plan: 'Plan « A » ; "guillemets"',
      observations: 'Étape 1 ; notaire\n\nÉtape 2 : "vente"\r\nfin',
    };
    const source: ValeursFiche[] = [piegee, plans[1]!, plans[2]!];
    const r = fichesDepuisCsv(module1, ecrireCsv(module1, source));
    if (!r.ok) throw new Error(r.message);
    expect(r.fiches).toHaveLength(3);
    r.fiches.forEach((f, i) => {
      for (const c of module1.champs) {
        const attendu = c.cle === 'observations' ? String(source[i]![c.cle]).replace(/\r\n/g, '\n') : source[i]![c.cle];
        expect([c.cle, f[c.cle]]).toEqual([c.cle, attendu]);
      }
      expect(f.est_exemple).toBe(false);
      expect(f.id).toBeUndefined();
    });
  });

  it('un fichier à virgules avec les clés en en-tête (sans casse) s’importe, calculs refaits', () => {
    const texte = [
      'CODE_PLAN,intitule_plan,montant_attendu,montant_verse,reste_a_payer,colonne_inconnue',
      ',"Plan, virgule",1 234,56,abc,999,zzz',
      'PLA-1,Court',
    ].join('\n');
    const r = fichesDepuisCsv(module1, texte);
    if (!r.ok) throw new Error(r.message);
    const [a, b] = r.fiches as [ValeursFiche, ValeursFiche];
    expect(a.code_plan).toMatch(/^PLA-\d{4}-\d{4}$/);
    expect(a.intitule_plan).toBe('Plan, virgule');
    // « 1 234,56 » est coupé par la virgule séparatrice : 1 234 puis 56 (montant_verse)
    expect([a.montant_attendu, a.montant_verse]).toEqual([1234, 56]);
    expect(a.reste_a_payer).toBe(1178);
    expect(a).not.toHaveProperty('colonne_inconnue');
    // ligne courte : champs absents, sauf ceux qui ont un défaut
    expect(b.code_plan).toBe('PLA-1');
    expect(b).not.toHaveProperty('montant_attendu');
    expect(b.date_cible).toMatch(/^\d{2}\/\d{2}\/\d{4}$/);
    expect(b.reste_a_payer).toBe(0);
  });

  it('un montant « 1 234,56 » garde ses décimales, « abc » vaut 0', () => {
    const r = fichesDepuisCsv(module1, 'Capital cible;Déjà constitué\n1 234,56;abc');
    if (!r.ok) throw new Error(r.message);
    expect([r.fiches[0]!.montant_attendu, r.fiches[0]!.montant_verse]).toEqual([1234.56, 0]);
  });

  it('un guillemet jamais refermé : rien n’est importé et la ligne est nommée', () => {
    const texte = 'Code plan;Intitulé du plan\r\nPLA-1;"Plan A\r\nPLA-2;Plan B\r\nPLA-3;Plan C';
    expect(fichesDepuisCsv(module1, texte)).toEqual({ ok: false, message: messageGuillemetOuvert(2) });
  });

  it.each([
    ['en-têtes inconnus', 'foo;bar\r\n1;2\r\n3;4'],
    ['fichier binaire', '\u0089PNG\r\n\u001a\n\u0000\u0000\u0000\rIHDR\u0000\u0000\u0001'],
  ])('aucune colonne reconnue (%s) : refusé sans fiche vide', (_nom, texte) => {
    expect(fichesDepuisCsv(module1, texte)).toEqual({ ok: false, message: messageAucuneColonne(module1.nom) });
  });

  it.each([['Code plan;Intitulé du plan'], ['Code plan;Intitulé du plan\r\n  \r\n\r\n'], ['']])(
    'sans ligne de données : %j',
    (texte) => {
      expect(fichesDepuisCsv(module1, texte)).toEqual({ ok: false, message: MESSAGE_CSV_VIDE });
    },
  );
});
