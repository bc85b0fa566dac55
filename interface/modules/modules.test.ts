import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  MODULES,
  calculerChamps,
  cleAffichageFiche,
  enNombre,
  evaluerIndicateurs,
  module1,
  module2,
  module3,
  module4,
  moduleParId,
  moduleParTable,
  type DefinitionModule,
} from './index';

const exemplesCalcules = (m: DefinitionModule) => m.exemples.map((e) => calculerChamps(m, e));

describe('définitions des cinq modules', () => {
  it('forment la liste ordonnée module1..module5 avec leurs tables', () => {
    expect(MODULES.map((m) => [m.id, m.table])).toEqual([
      ['module1', 'plans_retraite'],
      ['module2', 'carriere_cnss'],
      ['module3', 'epargne_retraite'],
      ['module4', 'patrimoine_actifs'],
      ['module5', 'revenus_passifs'],
    ]);
  });

  it.each(MODULES.map((m) => [m.id, m] as const))('%s est cohérent (colonnes, statut, calculs, références, exemples)', (_id, m) => {
    const cles = m.champs.map((c) => c.cle);
    expect(new Set(cles).size).toBe(cles.length);
    expect(m.colonnes).toHaveLength(6);
    for (const col of m.colonnes) expect(cles).toContain(col);
    expect(cles).toContain(m.triDefaut.colonne);
    expect(m.champs.filter((c) => c.type === 'statut').map((c) => c.cle)).toEqual(['statut']);
    for (const c of m.champs) {
      expect(typeof c.calcule === 'function').toBe(c.type === 'calcule');
      expect(c.reference === undefined).toBe(c.type !== 'reference');
      if (c.type === 'reference') expect(c.reference).toBe('plans_retraite');
      if (c.type === 'select' || c.type === 'statut') expect(c.options?.length).toBeGreaterThan(1);
      if (c.type === 'date') expect(c.auto).toBeTypeOf('function');
    }
    expect(m.champs[0]?.auto).toBeTypeOf('function');
    expect(m.exemples).toHaveLength(3);
    for (const ex of m.exemples) {
      for (const cle of Object.keys(ex)) expect(cles).toContain(cle);
      for (const c of m.champs) {
        if (c.obligatoire && c.type !== 'calcule') expect(ex[c.cle], `${m.id}.${c.cle}`).not.toBe('');
        if (c.options && ex[c.cle] !== undefined) expect(c.options).toContain(ex[c.cle]);
      }
    }
    for (const d of m.documents) expect(d).toMatchObject({ format: 'A4', signable: true });
  });

  it('seul le module 1 est trié par ordre croissant', () => {
    expect(MODULES.map((m) => m.triDefaut.sens)).toEqual(['asc', 'desc', 'desc', 'desc', 'desc']);
  });
});

describe('recherche des modules', () => {
  it.each([
    ['module3', 'module3'],
    ['module9', 'module1'],
    ['', 'module1'],
    [undefined, 'module1'],
  ])('par id %j → %s', (id, attendu) => {
    expect(moduleParId(id).id).toBe(attendu);
  });

  it('par table, inconnue → undefined', () => {
    expect(moduleParTable('patrimoine_actifs')).toBe(module4);
    expect(moduleParTable('comptes')).toBeUndefined();
  });
});

describe('conversion en nombre', () => {
  it.each([
    ['', 0],
    ['   ', 0],
    [undefined, 0],
    [null, 0],
    ['abc', 0],
    [Number.NaN, 0],
    [Infinity, 0],
    ['42', 42],
    [' 7 ', 7],
    [58000, 58000],
    [true, 0],
  ])('%j → %d', (v, n) => {
    expect(enNombre(v)).toBe(n);
  });
});

describe('champs calculés', () => {
  it.each([
    ['module1 écart', module1, { montant_attendu: 85000000, montant_verse: 21500000 }, { reste_a_payer: 63500000 }],
    ['module1 jamais négatif', module1, { montant_attendu: 1000, montant_verse: 5000 }, { reste_a_payer: 0 }],
    [
      'module2 total et reste',
      module2,
      { quantite: 34, prix_unitaire: 58000, montant_verse: 1740000 },
      { montant_total: 1972000, reste_a_payer: 232000 },
    ],
    [
      'module3 reste recalcule le produit sans lire un total stocké',
      module3,
      { quantite: 12, prix_unitaire: 100000, montant_verse: 1000000, montant_total: 999999999 },
      { montant_total: 1200000, reste_a_payer: 200000 },
    ],
    ['module2 valeurs en texte', module2, { quantite: '3', prix_unitaire: '1000', montant_verse: '' }, { montant_total: 3000, reste_a_payer: 3000 }],
    ['module2 produit négatif ramené à 0', module2, { quantite: -2, prix_unitaire: 1000, montant_verse: 500 }, { montant_total: 0, reste_a_payer: 0 }],
    ['module4 quantité vide', module4, { quantite_stock: '', prix_unitaire: 10000 }, { valeur_stock: 0 }],
  ] as const)('%s', (_nom, m, valeurs, attendu) => {
    const r = calculerChamps(m, { ...valeurs });
    expect(r).toMatchObject(attendu);
  });

  it('ne modifie pas les valeurs reçues', () => {
    const valeurs = { montant_attendu: 10, montant_verse: 4 };
    calculerChamps(module1, valeurs);
    expect(valeurs).toEqual({ montant_attendu: 10, montant_verse: 4 });
  });
});

describe('indicateurs sur les quinze exemples', () => {
  const attendus: Record<string, Record<string, number>> = {
    module1: { 'Total encaissé': 43500000, 'Reste à recouvrer': 109500000, 'Objectifs (En cours)': 1, 'Total objectifs': 3 },
    module2: { 'Total total cotisé': 6160000, 'Reste à recouvrer': 232000, 'Carrière CNSS (Validé)': 2, 'Total carrière cnss': 3 },
    module3: { 'Total cible période': 7700000, 'Reste à recouvrer': 325000, 'Épargne (Encaissé)': 1, 'Total épargne': 3 },
    module4: {
      'Valeur totale du stock': 30100000,
      'Articles en alerte stock': 0,
      'Patrimoine (Titre foncier)': 1,
      'Total patrimoine': 3,
    },
    module5: { 'Total montant': 480000, 'Revenus & Budget (Actif)': 1, 'Total revenus & budget': 3 },
  };

  it.each(MODULES.map((m) => [m.id, m] as const))('%s', (id, m) => {
    const chiffres = evaluerIndicateurs(m, exemplesCalcules(m));
    expect(Object.fromEntries(chiffres.map((c) => [c.libelle, c.valeur]))).toEqual(attendus[id]);
  });

  it('sommes en montant, comptages en nombre simple', () => {
    expect(evaluerIndicateurs(module1, []).map((c) => c.estMontant)).toEqual([true, true, false, false]);
    expect(evaluerIndicateurs(module4, []).map((c) => c.estMontant)).toEqual([true, false, false, false]);
  });

  it('les sommes ignorent les fiches « Annulée », les comptages non', () => {
    const fiches = [
      { statut: 'Annulée', montant_verse: 100, reste_a_payer: 50 },
      { statut: 'En cours', montant_verse: '20', reste_a_payer: '' },
    ];
    expect(evaluerIndicateurs(module1, fiches).map((c) => c.valeur)).toEqual([20, 0, 1, 2]);
  });

  it('alerte stock : « Stock bas », quantité vide, ou quantité ≤ seuil_alerte', () => {
    const alerte = module4.indicateurs[1]!;
    expect(
      alerte.formule([
        { statut: 'Stock bas', quantite_stock: 50 },
        { statut: 'Actif productif', quantite_stock: '' },
        { statut: 'Actif productif', quantite_stock: 5, seuil_alerte: '5' },
        { statut: 'Actif productif', quantite_stock: 6, seuil_alerte: 5 },
        { statut: 'Actif productif', quantite_stock: 1 },
      ]),
    ).toBe(3);
  });
});

describe('valeurs proposées', () => {
  afterEach(() => vi.useRealTimers());

  it('codes « préfixe-année-4 derniers chiffres ms » ; deux instants de mêmes chiffres donnent le même code', () => {
    vi.useFakeTimers();
    const instant = new Date(2026, 10, 28, 9, 41, 7, 512);
    vi.setSystemTime(instant);
    const fin = String(instant.getTime()).slice(-4);
    expect(MODULES.map((m) => m.champs[0]!.auto!())).toEqual(
      ['PLA', 'CAR', 'EPA', 'PAT', 'REV'].map((p) => `${p}-2026-${fin}`),
    );
    const premier = module1.champs[0]!.auto!();
    vi.setSystemTime(instant.getTime() + 10000);
    expect(module1.champs[0]!.auto!()).toBe(premier);
  });

  it('dates du jour en JJ/MM/AAAA (heure locale)', () => {
    vi.useFakeTimers();
    vi.setSystemTime(new Date(2027, 0, 5, 23, 59));
    const dates = MODULES.flatMap((m) => m.champs.filter((c) => c.type === 'date').map((c) => c.auto!()));
    expect(dates).toEqual(Array(5).fill('05/01/2027'));
  });
});

describe("clé d'affichage d'une fiche", () => {
  it.each([
    ['plan nommé par son code', module1, { id: 'u1', code_plan: ' VLR-1 ', intitule_plan: 'X' }, 'VLR-1'],
    ['actif nommé par sa désignation', module4, { id: 'u2', reference_actif: 'PAT-1', designation: '  Parcelle ' }, 'Parcelle'],
    ['désignation blanche → référence', module4, { id: 'u3', reference_actif: 'PAT-1', designation: '   ' }, 'PAT-1'],
    ['relevé : référence avant le code plan', module2, { id: 'u4', reference_releve: 'CNS-1', code_plan: 'VLR-1' }, 'CNS-1'],
    ['référence vide → code plan', module3, { id: 'u5', reference_epargne: '', code_plan: 'VLR-9' }, 'VLR-9'],
    ['rien → id', module1, { id: ' u6 ', code_plan: '' }, 'u6'],
    ['référence numérique', module2, { id: 'u7', reference_releve: 101 }, '101'],
  ] as const)('%s', (_nom, m, fiche, attendu) => {
    expect(cleAffichageFiche(m, fiche)).toBe(attendu);
  });
});
