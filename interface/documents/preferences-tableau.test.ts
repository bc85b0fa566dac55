import { describe, expect, it } from 'vitest';
import { alignementHorizontalParDefaut } from './alignement';
import { StockageMemoire } from '../stockage/cle-valeur-memoire';
import {
  CLE_ALIGNEMENTS,
  compterPersonnalisations,
  definirCellule,
  definirColonne,
  definirDensite,
  enregistrerPreferencesTableau,
  LIGNE_ENTETE,
  libelleBoutonAlignement,
  lirePreferencesTableau,
  nettoyerPreferences,
  preferencesParDefaut,
  reinitialiserModule,
  resoudreCellule,
} from './preferences-tableau';

const stocke = (valeur: unknown) => {
  const s = new StockageMemoire();
  s.setItem(CLE_ALIGNEMENTS, typeof valeur === 'string' ? valeur : JSON.stringify(valeur));
  return s;
};

describe('lecture et nettoyage', () => {
  it.each<[string, unknown]>([
    ['JSON illisible', '{"module1":'],
    ['tableau', '[1,2]'],
    ['module absent', { module2: { densiteGlobale: 'compact' } }],
    ['entrée non objet', { module1: 'compact' }],
  ])('%s → défauts', (_, valeur) => {
    expect(lirePreferencesTableau('module1', stocke(valeur))).toEqual(preferencesParDefaut());
  });

  it('valeurs invalides retirées une à une, voisines valides gardées', () => {
    const s = stocke({
      module1: {
        densiteGlobale: 'serré',
        colonnes: { code_plan: { h: 'center', pad: 'énorme', x: 1 }, statut: { h: 'milieu' }, date_cible: 'right' },
        cellules: { 'a::statut': { h: 'middle', v: 'top' }, 'b::statut': { v: 'bas' } },
        inconnu: true,
      },
    });
    const prefs = lirePreferencesTableau('module1', s);
    expect(prefs).toEqual({
      densiteGlobale: 'normal',
      colonnes: { code_plan: { h: 'center' } },
      cellules: { 'a::statut': { v: 'top' } },
    });
    expect(compterPersonnalisations(prefs)).toBe(2);
  });

  it('une clé « __proto__ » reste une entrée ordinaire', () => {
    const prefs = nettoyerPreferences(JSON.parse('{"cellules":{"__proto__":{"h":"right"}}}'));
    expect(Object.getPrototypeOf(prefs.cellules)).toBe(Object.prototype);
    expect(compterPersonnalisations(prefs)).toBe(1);
    expect(resoudreCellule(prefs, 'x', 'y', 'texte').h).toBe('left');
  });
});

describe('enregistrement', () => {
  it('remplace seulement le module visé, nettoyé, et le relit', () => {
    const s = stocke({ module2: { densiteGlobale: 'confort' } });
    let prefs = lirePreferencesTableau('module1', s);
    prefs = definirColonne(prefs, 'statut', { h: 'right' });
    prefs = definirCellule(prefs, 'f1', 'statut', { v: 'bottom' });
    const rendu = enregistrerPreferencesTableau('module1', { ...prefs, densiteGlobale: 'x' as never }, s);
    expect(rendu.densiteGlobale).toBe('normal');
    expect(lirePreferencesTableau('module1', s)).toEqual(rendu);
    expect(lirePreferencesTableau('module2', s).densiteGlobale).toBe('confort');
  });

  it('stockage illisible réécrit avec le seul module enregistré', () => {
    const s = stocke('pas du json');
    enregistrerPreferencesTableau('module3', definirDensite(preferencesParDefaut(), 'compact'), s);
    expect(JSON.parse(s.getItem(CLE_ALIGNEMENTS)!)).toEqual({
      module3: { densiteGlobale: 'compact', colonnes: {}, cellules: {} },
    });
  });

  it('écriture refusée : les préférences nettoyées sont rendues quand même', () => {
    const s = new StockageMemoire();
    s.plein = true;
    const prefs = definirDensite(preferencesParDefaut(), 'confort');
    expect(enregistrerPreferencesTableau('module1', prefs, s)).toEqual(prefs);
    expect(lirePreferencesTableau('module1', s)).toEqual(preferencesParDefaut());
  });

  it('réinitialiser enregistre les défauts plutôt que de supprimer', () => {
    const s = stocke({ module1: { densiteGlobale: 'compact', colonnes: { statut: { h: 'left' } } } });
    expect(reinitialiserModule('module1', s)).toEqual(preferencesParDefaut());
    expect(JSON.parse(s.getItem(CLE_ALIGNEMENTS)!).module1).toEqual(preferencesParDefaut());
  });
});

describe('réglages et compte', () => {
  it('une cellule superpose ses anciennes clés', () => {
    let p = definirCellule(preferencesParDefaut(), 'f1', 'code_plan', { h: 'right' });
    p = definirCellule(p, 'f1', 'code_plan', { pad: 'compact' });
    expect(p.cellules).toEqual({ 'f1::code_plan': { h: 'right', pad: 'compact' } });
  });

  it('les réglages ne modifient pas les préférences reçues', () => {
    const p = preferencesParDefaut();
    definirColonne(p, 'statut', { h: 'left' });
    definirCellule(p, 'f1', 'statut', { h: 'left' });
    expect(p).toEqual(preferencesParDefaut());
  });

  it.each<[string, ReturnType<typeof preferencesParDefaut>, number]>([
    ['défauts', preferencesParDefaut(), 0],
    ['densité compacte seule', definirDensite(preferencesParDefaut(), 'compact'), 1],
    [
      'une colonne, deux cellules, densité confort',
      definirDensite(
        definirCellule(
          definirCellule(definirColonne(preferencesParDefaut(), 'statut', { h: 'left' }), 'a', 'statut', { v: 'top' }),
          LIGNE_ENTETE, 'statut', { h: 'center' },
        ),
        'confort',
      ),
      4,
    ],
  ])('compte : %s → %i', (_, prefs, n) => {
    expect(compterPersonnalisations(prefs)).toBe(n);
    expect(libelleBoutonAlignement(prefs)).toBe(n > 0 ? `Alignement (${n})` : 'Alignement');
  });
});

describe('résolution des cellules', () => {
  it('la cellule l’emporte sur la colonne, la colonne sur les défauts', () => {
    let p = definirColonne(preferencesParDefaut(), 'code_plan', { h: 'center', v: 'bottom' });
    p = definirCellule(p, 'f1', 'code_plan', { h: 'right' });
    expect(resoudreCellule(p, 'f1', 'code_plan', 'texte')).toEqual({ h: 'right', v: 'bottom', pad: 'normal' });
    expect(resoudreCellule(p, 'f2', 'code_plan', 'texte')).toEqual({ h: 'center', v: 'bottom', pad: 'normal' });
  });

  it('une colonne qui ne règle que les marges laisse la règle horizontale par défaut', () => {
    const p = definirColonne(preferencesParDefaut(), 'reste_a_payer', { pad: 'confort' });
    expect(resoudreCellule(p, 'f1', 'reste_a_payer', 'calcule')).toEqual({ h: 'right', v: 'middle', pad: 'confort' });
  });

  it('l’en-tête se règle seul, sans toucher au corps', () => {
    const p = definirCellule(preferencesParDefaut(), LIGNE_ENTETE, 'statut', { h: 'left' });
    expect(resoudreCellule(p, LIGNE_ENTETE, 'statut', 'statut').h).toBe('left');
    expect(resoudreCellule(p, 'f1', 'statut', 'statut').h).toBe('center');
  });

  it('la densité globale sert de marge par défaut', () => {
    const p = definirDensite(preferencesParDefaut(), 'compact');
    expect(resoudreCellule(p, 'f1', 'x', 'texte').pad).toBe('compact');
  });
});

describe('alignement horizontal par défaut', () => {
  it.each([
    ['reste_a_payer', 'calcule', 'right'],
    ['valeur_stock', 'calcule', 'right'],
    ['prix_unitaire', 'montant', 'right'],
    ['quantite', 'entier', 'right'],
    ['taux', 'DECIMAL', 'right'],
    ['frais_dossier', 'texte', 'right'],
    ['code_plan', 'texte', 'center'],
    ['code_plan', 'reference', 'center'],
    ['caisse_regime', 'select', 'left'],
    ['identifiant_x', 'texte', 'center'],
    ['id', 'texte', 'center'],
    ['idee', 'texte', 'left'],
    ['date_cible', 'date', 'center'],
    ['statut', 'statut', 'center'],
    ['Etat_Dossier', 'texte', 'center'],
    ['designation', 'texte', 'left'],
    ['intitule_plan', 'texte', 'left'],
    // texte ordinaire : « net » ne rend numérique que les champs calculés
    ['net_vendeur', 'texte', 'left'],
    ['net_vendeur', 'calcule', 'right'],
  ])('%s (%s) → %s', (cle, type, attendu) => {
    expect(alignementHorizontalParDefaut(cle, type)).toBe(attendu);
  });
});
