import { describe, expect, it } from 'vitest';
import { calculerChamps, module1, module2 } from '../../modules';
import { afficherNombreGroupe, valeurSaisieNombre } from '../saisies/saisie-nombre';
import { validerCreationRapide, validerFiche } from './validation-formulaire';
import { valeursNouvelleFiche } from './valeurs-formulaire';
import { StockageMemoire } from '../../stockage/cle-valeur-memoire';
import { cleBrouillon, ecrireBrouillon, effacerBrouillon, lireBrouillon } from './brouillons';
import type { StockageCleValeur } from '../../stockage/cle-valeur';
import type { ValeursFiche } from '../../modules/types';

const MAX = '9 007 199 254 740 991';
const invalide = (l: string) =>
  `Le champ « ${l} » attend un nombre entier de 0 à ${MAX}, en chiffres seulement (ni décimale, ni exposant, ni lettre).`;
const tropGrand = (l: string) => `Le champ « ${l} » dépasse le maximum de ${MAX} : saisissez un nombre plus petit.`;
const calculTropGrand = (l: string) =>
  `Le champ « ${l} » dépasserait le maximum de ${MAX} : réduisez les valeurs dont il est calculé.`;
const tropLong = (l: string, max: number, n: number) =>
  `Le champ « ${l} » est limité à ${max} caractères (${n} saisis) : raccourcissez-le.`;

describe('saisie des nombres', () => {
  // ce qui n'est pas un entier admis reste tel que tapé : jamais arrondi ni amputé
  it.each([
    ['85000000', 85000000],
    ['85 000 000', 85000000],
    ['1\u00a0234\u202f567', 1234567],
    ['9 007 199 254 740 991', 9007199254740991],
    ['007', 7],
    ['', ''],
    ['1e21', '1e21'],
    ['1,5', '1,5'],
    ['12abc', '12abc'],
    ['123456789012345678', '123456789012345678'],
    ['9007199254740992', '9007199254740992'],
    ['-5', '-5'],
    ['+5', '+5'],
    // recopié depuis une liste : la devise affichée par l'application est retirée, rien d'autre
    ['85 000 000 FCFA', 85000000],
    ['85\u00a0000\u00a0000\u00a0FCFA', 85000000],
    ['1 200 cdf', 1200],
    ['FCFA', 'FCFA'],
    ['12 EUR', '12 EUR'],
    ['1.000.000 FCFA', '1.000.000 FCFA'],
  ] as const)('%j → %j', (texte, attendu) => {
    expect(valeurSaisieNombre(texte, 'Capital cible')).toBe(attendu);
  });

  it.each([
    [85000000, '85 000 000'],
    [-1200, '-1 200'],
    ['63500000', '63 500 000'],
    [999, '999'],
    ['', ''],
    ['n/a', 'n/a'],
    ['1e21', '1e21'],
    [9007199254740991, '9 007 199 254 740 991'],
    // hors limites ou décimal (données anciennes) : montré tel quel, le contrôle le nomme
    [1e24, '1e+24'],
    [12.5, '12.5'],
  ] as const)('affichage groupé de %j', (valeur, attendu) => {
    expect(afficherNombreGroupe(valeur)).toBe(attendu);
  });
});

describe('validation du formulaire', () => {
  const plan = (): ValeursFiche =>
    calculerChamps<ValeursFiche>(module1, {
      ...valeursNouvelleFiche(module1, {}),
      intitule_plan: 'Plan',
      rente_mensuelle: 1,
      montant_attendu: 85000000,
      montant_verse: 21500000,
    });

  it('une fiche complète passe, avec l’écart calculé', () => {
    const v = plan();
    expect(v.reste_a_payer).toBe(63500000);
    expect(validerFiche(module1, v)).toEqual({});
  });

  it.each([
    ['intitule_plan', '  ', 'Le champ « Intitulé du plan » est obligatoire.'],
    ['montant_attendu', '', 'Le champ « Capital cible » est obligatoire.'],
    ['date_cible', '31/02/2026', "La date 31/02/2026 n'existe pas dans le calendrier."],
    ['date_cible', '15/06/1899', "L'année doit être comprise entre 1900 et 2100."],
    ['date_cible', '2026-01-01', 'Format attendu : JJ/MM/AAAA (ex. 20/11/2026).'],
    ['rente_mensuelle', -5, 'Le champ « Rente visée » ne peut pas être négatif.'],
    ['rente_mensuelle', '-5', 'Le champ « Rente visée » ne peut pas être négatif.'],
  ])('%s = %j', (cle, valeur, message) => {
    expect(validerFiche(module1, { ...plan(), [cle]: valeur })).toEqual({ [cle]: message });
  });

  it.each([
    ['exposant', 'montant_attendu', '1e21', invalide('Capital cible')],
    ['virgule', 'montant_attendu', '12,5', invalide('Capital cible')],
    ['décimale', 'montant_attendu', 12.5, invalide('Capital cible')],
    ['lettres', 'montant_attendu', 'abc', invalide('Capital cible')],
    ['18 chiffres', 'montant_attendu', '123456789012345678', tropGrand('Capital cible')],
    ['maximum + 1', 'montant_attendu', 9007199254740992, tropGrand('Capital cible')],
    ['négatif en exposant', 'rente_mensuelle', '-1e3', 'Le champ « Rente visée » ne peut pas être négatif.'],
    ['code de 41', 'code_plan', 'P'.repeat(41), tropLong('Code plan', 40, 41)],
    ['titre de 161', 'intitule_plan', 'x'.repeat(161), tropLong('Intitulé du plan', 160, 161)],
    ['notes de 4001', 'observations', 'n'.repeat(4001), tropLong('Stratégie et jalons', 4000, 4001)],
  ])('refusé sans arrondi ni coupe : %s', (_nom, cle, valeur, message) => {
    expect(validerFiche(module1, { ...plan(), [cle]: valeur })).toEqual({ [cle]: message });
  });

  it.each([
    ['montant maximal', 'montant_attendu', 9007199254740991],
    ['montant maximal tapé', 'montant_attendu', '9 007 199 254 740 991'],
    ['titre de 160', 'intitule_plan', 'x'.repeat(160)],
    // longueur comptée en caractères vus, pas en unités UTF-16
    ['titre de 160 emojis', 'intitule_plan', '😀'.repeat(160)],
    ['notes de 4000', 'observations', 'n'.repeat(4000)],
  ])('accepté à la limite : %s', (_nom, cle, valeur) => {
    expect(validerFiche(module1, { ...plan(), [cle]: valeur })).toEqual({});
  });

  it('un calcul qui dépasserait le maximum est refusé sur les champs calculés', () => {
    const v = calculerChamps(module2, {
      ...valeursNouvelleFiche(module2, {}),
      code_plan: 'P',
      employeur_periode: 'E',
      quantite: 9007199254740991,
      prix_unitaire: 2,
      montant_verse: 0,
    });
    expect(validerFiche(module2, v)).toEqual({
      montant_total: calculTropGrand('Total cotisé'),
      reste_a_payer: calculTropGrand('Écart à régul.'),
    });
  });

  it('les mois validés négatifs sont refusés', () => {
    const v = { ...valeursNouvelleFiche(module2, {}), quantite: -5 };
    expect(validerFiche(module2, v).quantite).toBe('Le champ « Mois validés » ne peut pas être négatif.');
  });

  it('création rapide : première erreur parmi tous les champs, date préfixée du libellé', () => {
    const defauts = valeursNouvelleFiche(module1, {});
    expect(validerCreationRapide(module1, { ...defauts, intitule_plan: 'P' }).erreur).toBe(
      'Le champ « Rente visée » est obligatoire.',
    );
    const complet = { ...defauts, intitule_plan: 'P', rente_mensuelle: 1, montant_attendu: 2, montant_verse: 1 };
    expect(validerCreationRapide(module1, { ...complet, date_cible: '32/01/2026' }).erreur).toBe(
      "Date cible : La date 32/01/2026 n'existe pas dans le calendrier.",
    );
    expect(validerCreationRapide(module1, { ...complet, montant_attendu: '1e21' }).erreur).toBe(invalide('Capital cible'));
    expect(validerCreationRapide(module1, { ...complet, intitule_plan: 'y'.repeat(200) }).erreur).toBe(
      tropLong('Intitulé du plan', 160, 200),
    );
    const ok = validerCreationRapide(module1, complet);
    expect(ok.erreur).toBeUndefined();
    expect(ok.valeurs.reste_a_payer).toBe(1);
  });
});

describe('défauts et brouillons', () => {
  it('une nouvelle fiche de plan propose code, date du jour et premières options', () => {
    const v = valeursNouvelleFiche(module1, {});
    expect(v.code_plan).toMatch(/^PLA-\d{4}-\d{4}$/);
    expect(v.date_cible).toMatch(/^\d{2}\/\d{2}\/\d{4}$/);
    expect([v.profil_activite, v.horizon_retraite, v.statut]).toEqual(['Salarié privé', 'Dans 10 ans', 'En cours']);
    expect(v.montant_attendu).toBe('');
  });

  it('le brouillon garde ses valeurs et ne comble que les vides', () => {
    const v = valeursNouvelleFiche(module1, { code_plan: 'PLA-2020-0001', intitule_plan: 'Moitié', statut: '' });
    expect(v.code_plan).toBe('PLA-2020-0001');
    expect(v.intitule_plan).toBe('Moitié');
    expect(v.statut).toBe('En cours');
  });

  it('un brouillon par module et par mode ; illisible = vide', () => {
    const m = new Map<string, string>();
    const stockage: StockageCleValeur = {
      getItem: (c) => m.get(c) ?? null,
      setItem: (c, v) => void m.set(c, v),
      removeItem: (c) => void m.delete(c),
    };
    ecrireBrouillon('module1', false, { a: 1 }, stockage);
    ecrireBrouillon('module1', true, { a: 2 }, stockage);
    expect([cleBrouillon('module1', false), cleBrouillon('module1', true)]).toEqual([
      'nakori-draft-module1-op',
      'nakori-draft-module1-form',
    ]);
    expect(lireBrouillon('module1', false, stockage)).toEqual({ a: 1 });
    expect(lireBrouillon('module1', true, stockage)).toEqual({ a: 2 });
    m.set('nakori-draft-module2-op', '{pas du json');
    expect(lireBrouillon('module2', false, stockage)).toEqual({});
  });

  it('brouillon d’un compte : ni vu, ni écrasé, ni effacé par un autre compte de l’appareil', () => {
    const stockage = new StockageMemoire();
    ecrireBrouillon('module1', false, { intitule_plan: 'secret du propriétaire' }, stockage, 'proprio');
    expect(lireBrouillon('module1', false, stockage, 'gerant')).toEqual({});
    ecrireBrouillon('module1', false, { intitule_plan: 'du gérant' }, stockage, 'gerant');
    effacerBrouillon('module1', false, stockage, 'gerant');
    expect(lireBrouillon('module1', false, stockage, 'proprio')).toEqual({ intitule_plan: 'secret du propriétaire' });
    effacerBrouillon('module1', false, stockage, 'proprio');
    expect(lireBrouillon('module1', false, stockage, 'gerant')).toEqual({});
  });
});
