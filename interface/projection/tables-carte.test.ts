// Carte du tableau de bord : fiches reprises sans lecture tant que rien ne change, relues après
// toute écriture dans une table lue ; jamais une carte bâtie sur des fiches périmées.
import { describe, expect, it, vi } from 'vitest';
import { base } from '../stockage/base';
import { signalerTablesModifiees } from '../stockage/changements';
import { enregistrerFiche } from '../stockage/fiches';
import { baseNeuveParTest } from '../stockage/test-outils';
import type { TablesProjection } from './donnees-plan';
import { lireTablesProjection } from './lecture-tables';
import { lireTablesCarte, tablesCarteGardees, toucheTablesLues } from './tables-carte';

baseNeuveParTest();

const ligne = (montant: number) => ({ code_plan: 'P1', date_versement: '01/01/2027', quantite: 12, prix_unitaire: montant, montant_verse: 0, statut: 'Programmé' });
const montants = (t: TablesProjection) => t.epargne.map((f) => f.prix_unitaire).sort();

describe('fiches de la carte', () => {
  it('reprises sans lecture ; relues après une écriture dans une table lue, une annonce ou un changement de mode', async () => {
    const lire = vi.fn((m: boolean) => lireTablesProjection(m, null, true));
    await enregistrerFiche('plans_retraite', { code_plan: 'P1', intitule_plan: 'Un', date_cible: '31/12/2046' }, 'alice');
    await enregistrerFiche('epargne_retraite', ligne(10_000), 'alice');
    const premiere = await lireTablesCarte(false, null, lire);
    expect(montants(premiere)).toEqual([10_000]);
    // retour au tableau de bord sans changement : rien n'est relu, la carte les a dès son premier rendu
    expect(tablesCarteGardees(false, null)).toBe(premiere);
    expect(await lireTablesCarte(false, null, lire)).toBe(premiere);
    expect(lire).toHaveBeenCalledTimes(1);

    // une table que la projection ne lit pas : rien à relire
    await enregistrerFiche('carriere_cnss', { code_plan: 'P1', quantite: 12 }, 'alice');
    expect(tablesCarteGardees(false, null)).toBe(premiere);

    // formulaire
    await enregistrerFiche('epargne_retraite', ligne(20_000), 'alice');
    expect(tablesCarteGardees(false, null)).toBeNull();
    expect(montants(await lireTablesCarte(false, null, lire))).toEqual([10_000, 20_000]);
    // paquet ou lot Wi-Fi : ajout sans journal
    await base.tableFiches('epargne_retraite').put({ id: 'recu', ...ligne(30_000), est_formation: false } as never);
    expect(montants(await lireTablesCarte(false, null, lire))).toEqual([10_000, 20_000, 30_000]);
    // tables annoncées changées hors des écrans
    signalerTablesModifiees(['revenus_passifs']);
    expect(tablesCarteGardees(false, null)).toBeNull();
    await lireTablesCarte(false, null, lire);
    // mode formation : ses propres fiches
    expect((await lireTablesCarte(true, null, lire)).plans).toEqual([]);
    expect(lire).toHaveBeenCalledTimes(5);
  });

  it('écriture pendant la lecture : relue à la visite suivante', async () => {
    await enregistrerFiche('plans_retraite', { code_plan: 'P1', date_cible: '31/12/2046' }, 'alice');
    const lire = vi.fn(async (m: boolean) => {
      const t = await lireTablesProjection(m, null, true);
      if (lire.mock.calls.length === 1) await enregistrerFiche('epargne_retraite', ligne(5_000), 'alice');
      return t;
    });
    expect((await lireTablesCarte(false, null, lire)).epargne).toEqual([]);
    expect(montants(await lireTablesCarte(false, null, lire))).toEqual([5_000]);
  });

  it('appareil secondaire : les tables reçues, jamais celles gardées de la base', async () => {
    await enregistrerFiche('plans_retraite', { code_plan: 'LOCAL', date_cible: '31/12/2046' }, 'alice');
    await lireTablesCarte(false, null);
    const recues = { plans_retraite: [{ id: 'm', code_plan: 'MAITRE', est_formation: false }] } as never;
    expect(tablesCarteGardees(false, recues)).toBeNull();
    expect((await lireTablesCarte(false, recues)).plans.map((f) => f.code_plan)).toEqual(['MAITRE']);
  });

  it.each([
    ['idb://B/epargne_retraite/', true],
    ['idb://B/plans_retraite/code_plan', true],
    ['idb://B/carriere_cnss/', false],
    ['idb://B/journal/', false],
    ['idb://Autre/epargne_retraite/', false],
  ])('changement %s : tables lues touchées = %s', (partie, touche) => {
    expect(toucheTablesLues({ [partie]: {} }, 'B')).toBe(touche);
  });
});
