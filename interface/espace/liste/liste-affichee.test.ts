import { describe, expect, it } from 'vitest';
import { module1, module2 } from '../../modules';
import type { ValeursFiche } from '../../modules/types';
import {
  basculerTout,
  fichesIndicateurs,
  FILTRE_TOUS,
  ligneCompte,
  listeAffichee,
  totalColonne,
  triApresClic,
} from './liste-affichee';
import { normaliserRecherche, texteRechercheFiche } from './recherche';
import { trierFiches, trierParModification } from './tri';

// Trois plans d'exemple, chargés les plus récents d'abord.
const plans: ValeursFiche[] = module1.exemples.map((e, i) => ({
  ...e,
  id: `ex-module1-${i + 1}`,
  est_exemple: true,
  est_formation: false,
  version_enregistrement: 1,
}));

const criteres = (c: Partial<Parameters<typeof listeAffichee>[2]> = {}) => ({
  recherche: '',
  filtreStatut: FILTRE_TOUS,
  triColonne: null,
  triSens: 'desc' as const,
  ...c,
});

describe('recherche', () => {
  it.each([
    ['Épargne', 'epargne'],
    ['  EN COURS ', 'en cours'],
    ['Ça à Œuvre', 'ca a œuvre'],
  ])('normalise %j en %j', (brut, attendu) => {
    expect(normaliserRecherche(brut)).toBe(attendu);
  });

  it('couvre toutes les clés, nombres en décimal et booléens', () => {
    const texte = texteRechercheFiche({ id: 'X-1', montant: 85000000, est_exemple: true, vide: undefined, note: 'Épargne' });
    expect(texte).toBe('x-1 85000000 true  epargne');
  });

  it('valeur par valeur, même texte que la normalisation de toutes les valeurs jointes', () => {
    const fiche = { a: '  Élan ', b: 'ÉTÉ-Œuvre ß', c: 'REF-Module1-17', d: 12.5, e: 'déjà vu 🙂', f: '', g: 'İstanbul', h: 'e\u0301te\u0301' };
    const joint = Object.values(fiche).map((v) => String(v)).join(' ');
    expect(texteRechercheFiche(fiche)).toBe(joint.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase().trim());
  });

  it.each([
    ['epargne', ['ex-module1-1']],
    ['EN COURS', ['ex-module1-2']],
    ['ex-module1', ['ex-module1-1', 'ex-module1-2', 'ex-module1-3']],
    ['85000000', ['ex-module1-1']],
    ['introuvable', []],
    ['   ', ['ex-module1-1', 'ex-module1-2', 'ex-module1-3']],
  ])('« %s » garde %j', (recherche, ids) => {
    const r = listeAffichee(module1, plans, criteres({ recherche }));
    expect(r.map((f) => f.id)).toEqual(ids);
  });
});

describe('tri', () => {
  const ids = (fiches: ValeursFiche[]) => fiches.map((f) => f.id);

  it.each([
    ['montant_attendu', 'asc', ['ex-module1-2', 'ex-module1-3', 'ex-module1-1']],
    ['montant_attendu', 'desc', ['ex-module1-1', 'ex-module1-3', 'ex-module1-2']],
    ['date_cible', 'asc', ['ex-module1-2', 'ex-module1-3', 'ex-module1-1']],
    ['intitule_plan', 'asc', ['ex-module1-1', 'ex-module1-3', 'ex-module1-2']],
  ] as const)('%s %s', (colonne, sens, attendu) => {
    expect(ids(listeAffichee(module1, plans, criteres({ triColonne: colonne, triSens: sens })))).toEqual(attendu);
  });

  it.each([
    // montants en nombres : 9 avant 10 (une comparaison de textes inverserait)
    ['montant', { cle: 'm', type: 'montant' }, [{ m: 10 }, { m: 9 }, { m: '' }], [2, 1, 0]],
    // entier absent = 0
    ['entier', { cle: 'q', type: 'entier' }, [{ q: 3 }, {}, { q: -1 }], [2, 1, 0]],
    // dates JJ/MM/AAAA comparées en AAAA-MM-JJ, autre valeur telle quelle
    ['date', { cle: 'd', type: 'date' }, [{ d: '01/02/2030' }, { d: '31/12/2029' }, { d: '' }], [2, 1, 0]],
    // collation française : accents et casse ne placent pas « école » après « zèbre »
    ['texte', { cle: 't', type: 'texte' }, [{ t: 'zèbre' }, { t: 'École' }, { t: 'abri' }], [2, 1, 0]],
  ] as const)('%s croissant', (_, champ, valeurs, ordre) => {
    const fiches = valeurs.map((v, i) => ({ ...v, id: String(i) }));
    expect(trierFiches(fiches, champ.cle, 'asc', champ).map((f) => Number(f.id))).toEqual(ordre);
  });

  it('est stable dans les deux sens : les égaux gardent l’ordre chargé', () => {
    const fiches = ['a', 'b', 'c', 'd'].map((id, i) => ({ id, m: i % 2 }));
    expect(ids(trierFiches(fiches, 'm', 'asc', { cle: 'm', type: 'montant' }))).toEqual(['a', 'c', 'b', 'd']);
    expect(ids(trierFiches(fiches, 'm', 'desc', { cle: 'm', type: 'montant' }))).toEqual(['b', 'd', 'a', 'c']);
  });

  it('charge les plus récemment modifiées d’abord, valeur absente en dernier', () => {
    const fiches = [{ id: 'x' }, { id: 'a', modifie_le: '2026-01-01T00:00:00.000Z' }, { id: 'b', modifie_le: '2026-03-01T00:00:00.000Z' }];
    expect(ids(trierParModification(fiches))).toEqual(['b', 'a', 'x']);
  });

  it.each([
    [{ triColonne: null, triSens: 'desc' }, 'a', { triColonne: 'a', triSens: 'asc' }],
    [{ triColonne: 'a', triSens: 'asc' }, 'a', { triColonne: 'a', triSens: 'desc' }],
    [{ triColonne: 'a', triSens: 'desc' }, 'b', { triColonne: 'b', triSens: 'asc' }],
  ] as const)('clic d’en-tête %j sur %s', (courant, colonne, attendu) => {
    expect(triApresClic(courant, colonne)).toEqual(attendu);
  });
});

describe('filtre, indicateurs et ligne de compte', () => {
  const releves: ValeursFiche[] = module2.exemples.map((e, i) => ({ ...e, id: `r${i}`, est_exemple: true }));

  it('le filtre « Validé » ne garde que les relevés validés', () => {
    const r = listeAffichee(module2, releves, criteres({ filtreStatut: 'Validé' }));
    expect(r.map((f) => f.statut)).toEqual(['Validé', 'Validé']);
  });

  it('les indicateurs ignorent les exemples dès qu’une vraie fiche est listée', () => {
    const reelle = { ...plans[0]!, id: 'vrai', est_exemple: false };
    expect(fichesIndicateurs(plans)).toHaveLength(3);
    expect(fichesIndicateurs([...plans, reelle]).map((f) => f.id)).toEqual(['vrai']);
  });

  it.each([
    [plans, true, '3 éléments (exemples)'],
    [plans.slice(0, 1), false, '1 élément (exemples) · Lecture seule'],
    [[], true, '0 élément'],
    [[{ id: 'v', est_exemple: false }, ...plans], true, '4 éléments'],
  ])('ligne de compte %#', (fiches, ecrire, attendu) => {
    expect(ligneCompte(fiches as ValeursFiche[], ecrire)).toBe(attendu);
  });

  it('tout sélectionner bascule selon le nombre d’ids', () => {
    expect(basculerTout([], plans)).toEqual(['ex-module1-1', 'ex-module1-2', 'ex-module1-3']);
    expect(basculerTout(['a', 'b', 'c'], plans)).toEqual([]);
  });

  it('le total ignore les valeurs non numériques et arrondit à 2 décimales', () => {
    expect(totalColonne([{ m: 1.005 }, { m: '2.111' }, { m: 'abc' }, { m: '' }, {}], 'm')).toBe(3.12);
  });
});
