import { describe, expect, it } from 'vitest';
import type { Fiche } from '../modules/types';
import { lignesComparaison, presenterConflit } from './comparaison-conflit';
import type { Conflit } from './conflits';

const fiche = (champs: Record<string, unknown>) =>
  ({ id: '7f3c2a9e-5b1d-4c8e-9a0f-2d6b8e1c4f70', op_uuid: 'o', version_enregistrement: 3, ...champs }) as unknown as Fiche;
const plan = fiche({ code_plan: 'PLA-2026-0001', intitule_plan: 'Plan du maître', date_cible: '31/12/2041', montant_attendu: 50000000, statut: 'En cours' });
const conflit = (c: Partial<Conflit>): Conflit => ({ table: 'plans_retraite', id: plan.id, local: plan, distant: plan, source: 'wifi', ...c });

describe('dialogue de conflit : ce qui est montré', () => {
  it('fiche nommée par sa clé d’affichage, montants et libellés au format de l’espace de travail', () => {
    const distant = fiche({ ...plan, montant_attendu: 52500000, version_enregistrement: 4 });
    const p = presenterConflit(conflit({ distant, auteurLocal: 'Awa Traoré', auteurDistant: 'Patron' }), 'CDF');
    expect(p.fiche).toBe('PLA-2026-0001');
    expect(p.colonnes).toEqual([
      { cote: 'local', titre: 'Ma version locale (v3)', auteur: 'par Awa Traoré' },
      { cote: 'distant', titre: 'Version distante / Maître (v4)', auteur: 'par Patron' },
    ]);
    const montant = p.lignes.find((l) => l.cle === 'montant_attendu')!;
    expect(montant).toMatchObject({ libelle: 'Capital cible (CDF)', local: '50\u00a0000\u00a0000 CDF', distant: '52\u00a0500\u00a0000 CDF', differe: true });
    expect(p.lignes.find((l) => l.cle === 'date_cible')).toMatchObject({ local: '31/12/2041', differe: false, insecable: { local: true, distant: true } });
    expect(p.lignes.find((l) => l.cle === 'intitule_plan')?.insecable.local).toBe(false);
  });

  it('fiche sans clé d’affichage : le début de son id', () => {
    expect(presenterConflit(conflit({ local: fiche({}), distant: fiche({}) })).fiche).toBe('7f3c2a9e-5b1');
  });

  it('différence jugée sur les valeurs brutes : un montant vide n’égale pas zéro', () => {
    const [l] = lignesComparaison(conflit({ local: fiche({ montant_verse: '' }), distant: fiche({ montant_verse: 0 }) }));
    expect(l).toMatchObject({ local: '0 FCFA', distant: '0 FCFA', differe: true });
  });

  // chaque bouton doit mener au bon choix : « local » garde la version de cet appareil
  it.each([
    [
      'modifiée des deux côtés',
      {},
      ['Prendre la version distante→distant', 'Garder ma version locale→local*'],
      ['local', 'distant'],
      /^Cette fiche a été modifiée en parallèle/,
    ],
    [
      'supprimée sur l’appareil maître pendant ma modification (téléphone)',
      { distant: null, suppression: { cote: 'distant', par: 'Patron', le: '' } },
      ['Abandonner ma modification→distant', 'Recréer la fiche→local*'],
      ['local'],
      /^Cette fiche a été supprimée par Patron pendant votre modification\./,
    ],
    [
      'supprimée ici par le Propriétaire pendant la modification d’un téléphone (appareil maître)',
      { local: null, auteurDistant: 'Awa Traoré', suppression: { cote: 'local', par: 'Patron', le: '' } },
      ['Garder la suppression→local', 'Recréer la fiche→distant*'],
      ['distant'],
      /^Cette fiche a été supprimée par Patron pendant qu'Awa Traoré la modifiait sur un autre appareil\./,
    ],
    [
      'supprimée ici, paquet qui ne nomme pas son auteur : « qu’un » élidé',
      { local: null, suppression: { cote: 'local', par: 'Patron', le: '' } },
      ['Garder la suppression→local', 'Recréer la fiche→distant*'],
      ['distant'],
      /^Cette fiche a été supprimée par Patron pendant qu'un collaborateur la modifiait sur un autre appareil\./,
    ],
    [
      'supprimée ici, auteur dont le nom commence par une consonne',
      { local: null, auteurDistant: 'Kofi Mensah', suppression: { cote: 'local', par: 'Patron', le: '' } },
      ['Garder la suppression→local', 'Recréer la fiche→distant*'],
      ['distant'],
      /^Cette fiche a été supprimée par Patron pendant que Kofi Mensah la modifiait sur un autre appareil\./,
    ],
    [
      'version manquante sans marque : déduite du côté vide',
      { distant: null },
      ['Abandonner ma modification→distant', 'Recréer la fiche→local*'],
      ['local'],
      /^Cette fiche a été supprimée sur l'autre appareil pendant votre modification\./,
    ],
  ] as const)('%s', (_n, partiel, boutons, colonnes, texte) => {
    const p = presenterConflit(conflit(partiel as Partial<Conflit>));
    expect(p.boutons.map((b) => `${b.libelle}→${b.choix}${b.primaire ? '*' : ''}`)).toEqual(boutons);
    expect(p.colonnes.map((c) => c.cote)).toEqual(colonnes);
    expect(p.texte).toMatch(texte);
    expect(p.fiche).toBe('PLA-2026-0001');
  });
});
