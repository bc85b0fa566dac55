import { describe, expect, it } from 'vitest';
import { droitsDuRole } from '../../securite/roles';
import { type CleEcran } from '../../ecrans/ecrans';
import { CLES_ECRANS, ECRANS } from './table-ecrans';
import { boutonParametresVisible, entreesEcrans } from './menus';

const tous = () => true;
const cles = (variante: 'principal' | 'plus' | 'laterale', role: string, estSecondaire = false, existe: (c: CleEcran) => boolean = tous) =>
  entreesEcrans(variante, { droits: droitsDuRole(role), estSecondaire }, existe).map((e) => e.cle);

describe('entrées des menus', () => {
  it('propriétaire : tout, dans l’ordre de chaque menu', () => {
    expect(cles('principal', 'proprietaire')).toEqual(['projection', 'parametres', 'equipe', 'journal', 'formation', 'aide', 'apropos']);
    expect(cles('plus', 'proprietaire')).toEqual(['accueil', 'projection', 'parametres', 'equipe', 'journal', 'formation', 'aide', 'apropos']);
    expect(cles('laterale', 'proprietaire')).toEqual(['projection', 'equipe', 'journal', 'formation', 'aide', 'apropos']);
  });

  it.each([
    ['lecteur', false],
    ['operateur', false],
    ['inconnu', false],
    ['proprietaire', true],
    ['gestionnaire', true],
  ])('%s (secondaire : %s) : ni paramètres, ni équipe, ni audit', (role, secondaire) => {
    for (const v of ['principal', 'plus', 'laterale'] as const) {
      expect(cles(v, role, secondaire)).not.toContain('parametres');
      expect(cles(v, role, secondaire)).not.toContain('equipe');
      expect(cles(v, role, secondaire)).not.toContain('journal');
    }
    expect(boutonParametresVisible({ droits: droitsDuRole(role), estSecondaire: secondaire }, tous)).toBe(false);
  });

  it('gestionnaire : l’audit sans l’équipe ni les paramètres', () => {
    expect(cles('principal', 'gestionnaire')).toEqual(['projection', 'journal', 'formation', 'aide', 'apropos']);
  });

  it('un écran qui n’existe pas n’a pas d’entrée', () => {
    const existants = new Set(['accueil', 'module', 'parametres']);
    expect(cles('plus', 'proprietaire', false, (c) => existants.has(c))).toEqual(['accueil', 'parametres']);
    expect(cles('laterale', 'proprietaire', false, (c) => existants.has(c))).toEqual([]);
  });

  it('chaque entrée porte l’icône de son écran', () => {
    const entrees = entreesEcrans('plus', { droits: droitsDuRole('proprietaire'), estSecondaire: false }, tous);
    expect(entrees.find((e) => e.cle === 'apropos')?.icone).toBe('info');
    expect(CLES_ECRANS).toHaveLength(9);
  });
});

describe('un seul nom par écran', () => {
  const acces = { droits: droitsDuRole('proprietaire'), estSecondaire: false };
  it('menu principal, menu « Plus » et barre latérale nomment chaque écran comme sa barre contextuelle', () => {
    const noms = new Map<CleEcran, Set<string>>();
    for (const v of ['principal', 'plus', 'laterale'] as const) {
      for (const e of entreesEcrans(v, acces, tous)) noms.set(e.cle, (noms.get(e.cle) ?? new Set()).add(e.libelle));
    }
    for (const [cle, libelles] of noms) expect([...libelles], cle).toEqual([ECRANS[cle].titreDefaut]);
    expect(Object.fromEntries([...noms].map(([cle, l]) => [cle, [...l][0]]))).toEqual({
      accueil: 'Tableau de bord',
      projection: 'Projection retraite',
      parametres: 'Paramètres',
      equipe: 'Équipe & Wi-Fi',
      journal: "Journal d'audit",
      formation: 'Formation',
      aide: 'Aide',
      apropos: 'À propos',
    });
  });
});
