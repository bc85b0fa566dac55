import { describe, expect, it } from 'vitest';
import { calculerChamps, module1, module2 } from '../../modules';
import type { ValeursFiche } from '../../modules/types';
import { ecrireCsv, nomFichierCsv } from './ecriture-csv';
import { fichesDepuisCsv, MESSAGE_CSV_VIDE, messageAucuneColonne, messageColonnesInconnues, messageGuillemetOuvert } from './import-csv';
import { decoderCsv, MESSAGE_CSV_BINAIRE, MESSAGE_CSV_NON_UTF8, MESSAGE_CSV_UTF16_INVALIDE } from './encodage-csv';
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
    ['ab"c;d"e', ';', ['ab"c', 'd"e']],
    ['Écran 12" acheté;"x"', ';', ['Écran 12" acheté', 'x']],
    ['a\t"b\tc"', '\t', ['a', 'b\tc']],
    [';;', ';', ['', '', '']],
    ['a,"b,c"', ',', ['a', 'b,c']],
  ])('%j', (ligne, sep, attendu) => {
    expect(cellulesCsv(ligne, sep)).toEqual(attendu);
  });

  it('recolle une cellule sur plusieurs lignes, garde ses lignes vides, écarte les lignes blanches', () => {
    const texte = '\uFEFFa;b\r\n1;"ligne 1\r\n\r\nligne 3"\r\n   \r\n2;x\n';
    expect(lireLignesCsv(texte)).toEqual({ separateur: ';', lignes: ['a;b', '1;"ligne 1\n\nligne 3"', '2;x'], numeros: [1, 2, 6] });
  });

  it.each([
    ['CR seuls (ancien Mac)', 'a;b\r1;"x\ry"\r2;z', ';', ['a;b', '1;"x\ry"', '2;z'], [1, 2, 4]],
    ['ligne « sep=, » du tableur', 'sep=,\r\na;b\r\n1;2,3', ',', ['a;b', '1;2,3'], [2, 3]],
    ['tabulations', 'a\tb\n1\t2', '\t', ['a\tb', '1\t2'], [1, 2]],
  ])('%s', (_nom, texte, separateur, lignes, numeros) => {
    expect(lireLignesCsv(texte)).toEqual({ separateur, lignes, numeros });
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
      'CODE_PLAN,intitule_plan,montant_attendu,montant_verse,reste_a_payer',
      ',"Plan, virgule",1 234,56,abc',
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

  it('un « " » au milieu d’une cellule non entourée est un caractère : aucune ligne avalée', () => {
    const texte = [
      'Code plan;Intitulé du plan;Stratégie et jalons',
      'A;Écran 12" acheté;note A',
      'B;Plan B;pouce " seul',
      'C;Plan C;"note ""citée"" ; entière"',
      'D;Plan D;note D',
    ].join('\r\n');
    const r = fichesDepuisCsv(module1, texte);
    if (!r.ok) throw new Error(r.message);
    expect(r.fiches.map((f) => [f.code_plan, f.intitule_plan, f.observations])).toEqual([
      ['A', 'Écran 12" acheté', 'note A'],
      ['B', 'Plan B', 'pouce " seul'],
      ['C', 'Plan C', 'note "citée" ; entière'],
      ['D', 'Plan D', 'note D'],
    ]);
  });

  it('fichier à tabulations et fichier annoncé par « sep=; »', () => {
    for (const texte of ['Code plan\tCapital cible\nA\t5\nB\t6', 'sep=;\nCode plan;Capital cible\nA;5\nB;6']) {
      const r = fichesDepuisCsv(module1, texte);
      if (!r.ok) throw new Error(r.message);
      expect(r.fiches.map((f) => [f.code_plan, f.montant_attendu])).toEqual([['A', 5], ['B', 6]]);
    }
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
  // texte ; cellule écrite (avant les guillemets du CSV)
  const cas: [string, string][] = [
    ['=1+1', "'=1+1"],
    ['+33 6 00 00 00', "'+33 6 00 00 00"],
    ['-note', "'-note"],
    ['@SOMME(A1)', "'@SOMME(A1)"],
    ['\tonglet', "'\tonglet"],
    ['\rretour', "'\rretour"],
    ["'=déjà préfixé", "''=déjà préfixé"],
    ["''=deux", "'''=deux"],
    [' =CMD()', "' =CMD()"],
    ['   +33 6', "'   +33 6"],
    ['\u00a0=insécable', "'\u00a0=insécable"],
    ['\u202f@fine', "'\u202f@fine"],
    [" '=apostrophe après l’espace", "' '=apostrophe après l’espace"],
    ["' =déjà préfixé, espace", "'' =déjà préfixé, espace"],
    ["'apostrophe", "'apostrophe"],
    ['ordinaire', 'ordinaire'],
    ['a=b', 'a=b'],
    ['a =b', 'a =b'],
  ];

  it.each(cas)('%j : écrit %j, sans pouvoir s’exécuter, relu à l’identique', (texte, ecrite) => {
    const fiche = { ...plans[0]!, intitule_plan: texte, observations: texte };
    const csv = ecrireCsv(module1, [fiche]);
    const ligne = csv.split('\r\n')[1]!;
    // le lecteur rogne les blancs autour des cellules : l'apostrophe garde ceux du début
    expect(cellulesCsv(ligne, ';')[1]!).toBe(ecrite.trim());
    const r = fichesDepuisCsv(module1, csv);
    if (!r.ok) throw new Error(r.message);
    expect([r.fiches[0]!.intitule_plan, r.fiches[0]!.observations]).toEqual([texte, texte]);
  });

  it('un nombre négatif reste un nombre pour le tableur : jamais préfixé', () => {
    const csv = ecrireCsv(module5, [{ ...module5.exemples[0]!, montant_flux: -5 }]);
    expect(csv.split('\r\n')[1]).toContain(';Mensuel;-5;Actif;');
  });
});

describe('encodage du fichier', () => {
  const texte = 'Code plan;Intitulé du plan;Stratégie et jalons\r\nA;Épargne été;coût 5 € – ‘prévu’ œuvre';
  const utf8 = new TextEncoder().encode(texte);
  // octets d'un tableur qui enregistre en Windows-1252 (« CSV (séparateur : point-virgule) »)
  const windows1252 = Uint8Array.from([...texte].map((c) => ({ '€': 0x80, '–': 0x96, '‘': 0x91, '’': 0x92, 'œ': 0x9c })[c] ?? c.charCodeAt(0)));
  const avecBom = (o: Uint8Array) => Uint8Array.from([0xef, 0xbb, 0xbf, ...o]);
  const utf16 = (t: string, le: boolean) =>
    Uint8Array.from([le ? 0xff : 0xfe, le ? 0xfe : 0xff, ...[...t].flatMap((c) => {
      const u = c.charCodeAt(0);
      return le ? [u & 0xff, u >> 8] : [u >> 8, u & 0xff];
    })]);

  it.each([
    ['UTF-8', utf8, { ok: true, texte, windows1252: false }],
    ['UTF-8 avec BOM (retiré)', avecBom(utf8), { ok: true, texte, windows1252: false }],
    ['Windows-1252 : lu comme tel, et signalé', windows1252, { ok: true, texte, windows1252: true }],
    ['BOM UTF-8 suivi d’octets qui n’en sont pas : refusé', avecBom(windows1252), { ok: false, message: MESSAGE_CSV_NON_UTF8 }],
    ['UTF-16 LE (BOM FF FE)', utf16(texte, true), { ok: true, texte, windows1252: false }],
    ['UTF-16 BE (BOM FE FF)', utf16(texte, false), { ok: true, texte, windows1252: false }],
    ['BOM UTF-16 suivi d’une moitié de caractère', Uint8Array.from([0xff, 0xfe, 0x41, 0x00, 0x42]), { ok: false, message: MESSAGE_CSV_UTF16_INVALIDE }],
    ['image PNG renommée', Uint8Array.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 0x0d, 0x49, 0x48, 0x44, 0x52]), { ok: false, message: MESSAGE_CSV_BINAIRE }],
  ] as const)('%s', (_nom, octets, attendu) => {
    expect(decoderCsv(octets)).toEqual(attendu);
  });

  it('le message de refus dit d’enregistrer en « CSV UTF-8 »', () => {
    expect(MESSAGE_CSV_NON_UTF8).toContain('« CSV UTF-8');
  });
});

describe('en-têtes sans champ', () => {
  it.each([
    ['accent perdu (fichier mal décodé)', 'Code plan;Intitul\uFFFD du plan;Capital cible\r\nA;Plan;5', ['« Intitul\uFFFD du plan »']],
    ['deux colonnes inconnues', 'Code plan;Capital cibe;Remarque perso\r\nA;5;x', ['« Capital cibe »', '« Remarque perso »']],
    ['colonne sans en-tête qui porte des valeurs', 'Code plan;;Capital cible\r\nA;;5\r\nB;oubliée;6', ['la colonne 2 (sans en-tête)']],
  ])('%s : rien n’est importé, la colonne est nommée', (_nom, texte, noms) => {
    expect(fichesDepuisCsv(module1, texte)).toEqual({ ok: false, message: messageColonnesInconnues(noms, module1.nom) });
  });

  it.each([
    ['sans en-tête (points-virgules de fin d’un tableur)', 'Code plan;Capital cible;;\r\nA;5;;\r\nB;6'],
    ['à l’en-tête inconnu', 'Code plan;Capital cible;Remarque perso\r\nA;5;\r\nB;6;  '],
  ])('colonnes vides %s : ignorées, rien ne manque', (_nom, texte) => {
    const r = fichesDepuisCsv(module1, texte);
    if (!r.ok) throw new Error(r.message);
    expect(r.fiches.map((f) => [f.code_plan, f.montant_attendu])).toEqual([['A', 5], ['B', 6]]);
  });

  it('le message dit quoi faire', () => {
    expect(messageColonnesInconnues(['« X »'], 'Plans')).toBe(
      "Colonne sans champ correspondant dans le module « Plans » : « X ». Rien n'a été importé : renommez-la avec le libellé ou la clé d'un champ (comme dans un fichier exporté par « CSV »), ou supprimez-la, puis recommencez.",
    );
  });
});
