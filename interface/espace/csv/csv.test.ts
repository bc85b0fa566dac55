import { describe, expect, it } from 'vitest';
import { calculerChamps, module1, module2 } from '../../modules';
import type { ValeursFiche } from '../../modules/types';
import { ecrireCsv, nomFichierCsv } from './ecriture-csv';
import { fichesDepuisCsv, MESSAGE_CSV_VIDE, messageAucuneColonne, messageGuillemetOuvert } from './import-csv';
import { module5 } from '../../modules';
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
    expect(lireLignesCsv(texte)).toEqual({ lignes: ['a;b', '1;"ligne 1\n\nligne 3"', '2;x'], numeros: [1, 2, 6] });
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

  it('une cellule vide dans une colonne de nombres vaut 0', () => {
    const r = fichesDepuisCsv(module1, 'Capital cible;Déjà constitué\n 1 234 ;');
    if (!r.ok) throw new Error(r.message);
    expect([r.fiches[0]!.montant_attendu, r.fiches[0]!.montant_verse]).toEqual([1234, 0]);
  });

  const MAX = '9 007 199 254 740 991';
  const refus = (ligne: number, message: string) =>
    `Ligne ${ligne} du fichier CSV : ${message} Rien n'a été importé : corrigez cette cellule puis recommencez.`;
  const invalide = (l: string) =>
    `Le champ « ${l} » attend un nombre entier de 0 à ${MAX}, en chiffres seulement (ni décimale, ni exposant, ni lettre).`;

  it.each([
    ['décimale', module1, 'Capital cible;Déjà constitué\n1 234,56;0', 2, invalide('Capital cible')],
    ['lettres', module1, 'Capital cible;Déjà constitué\n1;abc', 2, invalide('Déjà constitué')],
    ['exposant', module1, 'Capital cible\n1e21', 2, invalide('Capital cible')],
    ['au-delà du maximum', module1, 'Capital cible\n123456789012345678', 2,
      `Le champ « Capital cible » dépasse le maximum de ${MAX} : saisissez un nombre plus petit.`],
    ['négatif', module5, 'Montant\n-5', 2, 'Le champ « Montant » ne peut pas être négatif.'],
    ['négatif neutralisé par l’export', module5, "Montant\n'-5", 2, 'Le champ « Montant » ne peut pas être négatif.'],
    ['calcul au-delà du maximum', module2, 'Mois validés;Cotisation mois\n9007199254740991;2', 2,
      `Le champ « Total cotisé » dépasserait le maximum de ${MAX} : réduisez les valeurs dont il est calculé.`],
    ['titre trop long, après une note de deux lignes', module1, `Code plan;Stratégie et jalons;Intitulé du plan\nA;"l1\nl2";court\nB;x;${'t'.repeat(161)}`, 4,
      'Le champ « Intitulé du plan » est limité à 160 caractères (161 saisis) : raccourcissez-le.'],
  ] as const)('%s : tout le fichier est refusé, ligne et champ nommés', (_nom, module, texte, ligne, message) => {
    expect(fichesDepuisCsv(module, texte)).toEqual({ ok: false, message: refus(ligne, message) });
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

describe('cellules qui commenceraient une formule', () => {
  const textes = ['=1+1', '+33 6 00 00 00', '-note', '@SOMME(A1)', '\tonglet', '\rretour', "'=déjà préfixé", "''=deux", "'apostrophe", 'ordinaire', 'a=b'];

  it.each(textes)('%j : écrit sans pouvoir s’exécuter, relu à l’identique', (texte) => {
    const fiche = { ...plans[0]!, intitule_plan: texte, observations: texte };
    const csv = ecrireCsv(module1, [fiche]);
    const ligne = csv.split('\r\n')[1]!;
    const cellule = cellulesCsv(ligne, ';')[1]!;
    if (/^'*[=+\-@\t\r]/.test(texte)) expect(cellule).toBe(`'${texte}`);
    else expect(cellule).toBe(texte);
    const r = fichesDepuisCsv(module1, csv);
    if (!r.ok) throw new Error(r.message);
    expect([r.fiches[0]!.intitule_plan, r.fiches[0]!.observations]).toEqual([texte, texte]);
  });

  it('un nombre négatif reste un nombre pour le tableur : jamais préfixé', () => {
    const csv = ecrireCsv(module5, [{ ...module5.exemples[0]!, montant_flux: -5 }]);
    expect(csv.split('\r\n')[1]).toContain(';Mensuel;-5;Actif;');
  });
});
