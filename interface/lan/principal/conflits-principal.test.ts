// Changements d'un téléphone contre les écritures du propriétaire : conflits levés, gardés,
// montrés, réglés ; contre un hôte simulé et la vraie base (IndexedDB simulé).
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Fiche } from '../../modules/types';
import {
  abandonnerConflits,
  conflitsEnAttente,
  definirResolveurConflits,
  resoudrePremierConflit,
  type ChoixConflit,
} from '../../conflits/conflits';
import { base } from '../../stockage/base';
import { enregistrerFiche, supprimerFiches } from '../../stockage/fiches';
import { CLE_TOMBSTONES } from '../../stockage/liste-tombstones';
import { baseNeuveParTest, journalOrdonne } from '../../stockage/test-outils';
import type { MutationEnAttente } from '../types-wifi';
import { lireConflitsPersistes } from './conflits-persistes';
import { brancherReglementPrincipal, rechargerConflitsPrincipal } from './conflits-principal';
import { MESSAGE_CONFLIT_RELANCE } from './resolution-wifi';
import { debrancherHote, hoteSimule, partage, suppression, T, upsert } from './test-partage';

baseNeuveParTest();
let debrancher: () => void = () => undefined;
beforeEach(() => {
  debrancher = brancherReglementPrincipal();
});
afterEach(() => {
  debrancher();
  abandonnerConflits();
  debrancherHote();
});

const fiche = () => base.tableFiches(T).get('X');
const marques = async () => ((await base.meta.get(CLE_TOMBSTONES))?.valeur ?? []) as { id: string; version?: number }[];

/** X créée par le propriétaire et publiée (v1), puis ce que la préparation y fait avant le tirage. */
async function scenario(preparer: () => Promise<unknown>, changement: MutationEnAttente) {
  const h = hoteSimule();
  const { p } = partage();
  await enregistrerFiche(T, { id: 'X', intitule_plan: 'initial' }, 'patron');
  await p.basculer('proprietaire');
  await preparer();
  p.signalerChangement();
  await p.cycle();
  const publiesAvant = h.publies.length;
  h.enAttente = [changement];
  await p.cycle();
  return { h, p, publiesAvant };
}

const modifier = () => enregistrerFiche(T, { id: 'X', intitule_plan: 'du propriétaire' }, 'patron');
const supprimer = () => supprimerFiches(T, ['X'], 'patron');
/** Fiche partie, avec la marque donnée (sans version : marque posée avant que les marques la portent). */
const marque = (version?: number) => async () => {
  await base.tableFiches(T).delete('X');
  const m = { table: T, id: 'X', deleted_at: '2026-01-05T08:00:00.000Z', deleted_by: 'patron' };
  await base.meta.put({ cle: CLE_TOMBSTONES, valeur: [version === undefined ? m : { ...m, version }] });
};
const rien = async () => undefined;
const tel = { intitule_plan: 'du téléphone' };

describe('changement tiré contre la base du maître', () => {
  it.each([
    ['la version vue est la version stockée : appliqué', rien, upsert('op', 'X', tel, 1), { v: 2, texte: 'du téléphone' }, null],
    ['hôte ancien sans base_version : appliqué comme avant', modifier, upsert('op', 'X', tel), { v: 3, texte: 'du téléphone' }, null],
    ['le propriétaire a modifié depuis la version vue', modifier, upsert('op', 'X', tel, 1), { v: 2, texte: 'du propriétaire' }, { local: 2, distant: 2, auteurLocal: 'patron' }],
    ['supprimée depuis', supprimer, upsert('op', 'X', tel, 1), null, { local: null, distant: 2, cote: 'local', auteurLocal: 'patron' }],
    ['supprimée depuis, marque ancienne sans version', marque(), upsert('op', 'X', tel, 5), null, { local: null, distant: 6, cote: 'local', auteurLocal: 'patron' }],
    ['marque plus ancienne que la version vue : recréée en continuant les versions', marque(1), upsert('op', 'X', tel, 2), { v: 2, texte: 'du téléphone' }, null],
    // trois écritures concurrentes : le serveur a déjà pris une autre v2 que celle du propriétaire
    ['même numéro que la version vue, mais une autre écriture', modifier, { ...upsert('op', 'X', tel, 2), base_op_uuid: 'op-d-un-autre' }, { v: 2, texte: 'du propriétaire' }, { local: 2, distant: 3, auteurLocal: 'patron' }],
    ['suppression au même numéro, mais d’une autre écriture', modifier, { ...suppression('op', 'X', 2), base_op_uuid: 'op-d-un-autre' }, { v: 2, texte: 'du propriétaire' }, { local: 2, distant: null, cote: 'distant', auteurLocal: 'patron' }],
    ['suppression de la version vue : appliquée', rien, suppression('op', 'X', 1), null, null],
    ['suppression d’une fiche modifiée depuis', modifier, suppression('op', 'X', 1), { v: 2, texte: 'du propriétaire' }, { local: 2, distant: null, cote: 'distant', auteurLocal: 'patron' }],
  ] as const)('%s', async (_nom, preparer, changement, attendue, conflit) => {
    const { h } = await scenario(preparer, changement);
    const stockee = await fiche();
    expect(stockee ? { v: stockee.version_enregistrement, texte: stockee.intitule_plan } : null).toEqual(attendue);
    expect(h.enAttente).toEqual([]);

    const liste = conflitsEnAttente();
    const gardes = await lireConflitsPersistes();
    if (!conflit) {
      expect([liste, gardes]).toEqual([[], []]);
      return;
    }
    expect(liste).toHaveLength(1);
    const c = liste[0]!;
    expect({
      local: c.local?.version_enregistrement ?? null,
      distant: c.distant?.version_enregistrement ?? null,
      ...(c.suppression ? { cote: c.suppression.cote } : {}),
      auteurLocal: c.auteurLocal,
    }).toEqual(conflit);
    expect(c).toMatchObject({ source: 'wifi', table: T, id: 'X', auteurDistant: 'awa' });
    if (c.suppression?.cote === 'local') expect(c.suppression.par).toBe('patron');
    // gardé tel quel : un rechargement ne perd pas la version du téléphone
    const { source: _s, ...sansSource } = c;
    expect(gardes).toEqual([sansSource]);
  });

  it('un conflit fait republier l’instantané du propriétaire, même identique au précédent', async () => {
    const { h, publiesAvant } = await scenario(modifier, upsert('op', 'X', tel, 1));
    expect(h.publies.length).toBe(publiesAvant + 1);
    expect(h.dernier().tables[T]).toMatchObject([{ id: 'X', intitule_plan: 'du propriétaire' }]);
  });
});

type Attendu = { v: number; texte: string } | null;

describe('règlement sur le maître', () => {
  it.each([
    ['modifiée, version du téléphone prise', modifier, upsert('op', 'X', tel, 1), 'distant', { v: 3, texte: 'du téléphone' }, 'CONFLIT_RESOLU_DISTANT', 'version=3'],
    ['modifiée, version du propriétaire gardée au-dessus des deux', modifier, upsert('op', 'X', tel, 1), 'local', { v: 3, texte: 'du propriétaire' }, 'CONFLIT_RESOLU_LOCAL', 'version=3'],
    ['supprimée ici, recréée au-dessus de la version supprimée', marque(4), upsert('op', 'X', tel, 4), 'distant', { v: 6, texte: 'du téléphone' }, 'CONFLIT_RESOLU_DISTANT', 'version=6'],
    ['supprimée ici, suppression gardée', supprimer, upsert('op', 'X', tel, 1), 'local', null, 'CONFLIT_RESOLU_LOCAL', 'suppression'],
    ['supprimée au téléphone, suppression prise', modifier, suppression('op', 'X', 1), 'distant', null, 'CONFLIT_RESOLU_DISTANT', 'suppression;version=2'],
    ['supprimée au téléphone, fiche du propriétaire gardée au-dessus', modifier, suppression('op', 'X', 1), 'local', { v: 3, texte: 'du propriétaire' }, 'CONFLIT_RESOLU_LOCAL', 'version=3'],
  ] as const)('%s', async (_nom, preparer, changement, choix: ChoixConflit, attendue: Attendu, action, details) => {
    const { h, p } = await scenario(preparer, changement);
    expect(conflitsEnAttente()).toHaveLength(1);
    await resoudrePremierConflit(choix, 'patron');

    const stockee = await fiche();
    expect(stockee ? { v: stockee.version_enregistrement, texte: stockee.intitule_plan } : null).toEqual(attendue);
    expect((await marques()).some((m) => m.id === 'X')).toBe(attendue === null);
    expect((await journalOrdonne()).at(-1)).toMatchObject({ utilisateur: 'patron', action, cible: `${T}:X`, details });
    expect(conflitsEnAttente()).toEqual([]);
    expect(await lireConflitsPersistes()).toEqual([]);
    // le choix part aux téléphones au cycle suivant
    p.signalerChangement();
    await p.cycle();
    expect(h.dernier().tables[T]!.map((f) => (f as Fiche).intitule_plan)).toEqual(attendue ? [attendue.texte] : []);
  });

  it('la fiche a bougé depuis le conflit : rien n’est écrit, le conflit revient avec la version actuelle', async () => {
    await scenario(modifier, upsert('op', 'X', tel, 1));
    await enregistrerFiche(T, { id: 'X', intitule_plan: 'encore le propriétaire' }, 'bintou');
    expect(await resoudrePremierConflit('distant', 'patron')).toBe(MESSAGE_CONFLIT_RELANCE);

    expect(await fiche()).toMatchObject({ version_enregistrement: 3, intitule_plan: 'encore le propriétaire' });
    const [c] = conflitsEnAttente();
    expect(conflitsEnAttente()).toHaveLength(1);
    expect(c).toMatchObject({ local: { version_enregistrement: 3 }, distant: { intitule_plan: 'du téléphone' }, auteurLocal: 'bintou' });
    expect((await lireConflitsPersistes()).map((g) => g.local?.version_enregistrement)).toEqual([3]);

    // réglé sur la version qu'il montre maintenant
    await resoudrePremierConflit('distant', 'patron');
    expect(await fiche()).toMatchObject({ version_enregistrement: 4, intitule_plan: 'du téléphone' });
  });

  it('« Reporter » cache les conflits jusqu’au démarrage suivant ; seul un règlement les retire de la base', async () => {
    // le règlement du téléphone, branché au chargement de la page, n'est jamais appelé ici
    const telephone = vi.fn(async () => '');
    debrancher();
    definirResolveurConflits('wifi', telephone);
    debrancher = brancherReglementPrincipal();

    await scenario(modifier, upsert('op', 'X', tel, 1));
    abandonnerConflits();
    expect(conflitsEnAttente()).toEqual([]);
    await rechargerConflitsPrincipal();
    await rechargerConflitsPrincipal();
    expect(conflitsEnAttente().map((c) => c.id)).toEqual(['X']);

    await resoudrePremierConflit('local', 'patron');
    expect(telephone).not.toHaveBeenCalled();
    await rechargerConflitsPrincipal();
    expect(conflitsEnAttente()).toEqual([]);
  });
});
