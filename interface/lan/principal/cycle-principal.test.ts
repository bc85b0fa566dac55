// Cycle de l'appareil maître contre un hôte simulé et la vraie base (IndexedDB simulé).
import { afterEach, describe, expect, it, vi } from 'vitest';
import { base } from '../../stockage/base';
import { abonnerTablesModifiees } from '../../stockage/changements';
import { enregistrerFiche } from '../../stockage/fiches';
import { baseNeuveParTest, journalOrdonne } from '../../stockage/test-outils';
import { CLE_LOT_EN_ATTENTE } from './appliquer-lot';
import { PERIODE_RECONSTRUCTION_MS } from './partage-principal';
import { debrancherHote, hoteSimule, partage, STATUT_ACTIF, T, upsert } from './test-partage';

baseNeuveParTest();
afterEach(debrancherHote);

const journalActions = async () => (await journalOrdonne()).map((e) => `${e.action} ${e.cible}`);

describe('cycle de l’appareil maître', () => {
  it('un échec au milieu d’un lot garde le reste pour le cycle suivant ; rien n’est appliqué deux fois', async () => {
    const h = hoteSimule();
    const { p } = partage();
    await p.basculer('proprietaire');
    const table = base.tableFiches(T);
    const put = table.put.bind(table);
    let appels = 0;
    vi.spyOn(table, 'put').mockImplementation((...args: Parameters<typeof put>) => {
      appels++;
      if (appels === 2) return Promise.reject(new Error('quota dépassé')) as ReturnType<typeof put>;
      return put(...args);
    });

    h.enAttente = [upsert('op-a', 'A'), upsert('op-b', 'B'), upsert('op-c', 'C')];
    const publiesAvant = h.publies.length;
    const b1 = await p.cycle();
    expect(b1).toMatchObject({ appliques: 1, interrompu: true, publie: false });
    expect(h.publies.length).toBe(publiesAvant);
    expect((await base.meta.get(CLE_LOT_EN_ATTENTE))?.valeur).toHaveLength(2);
    // seul le changement rangé est acquitté ; les autres restent au serveur
    expect(h.acquittes).toEqual([['op-a']]);
    expect(h.enAttente.map((m) => m.op_uuid)).toEqual(['op-b', 'op-c']);

    h.enAttente.push(upsert('op-d', 'D'));
    const b2 = await p.cycle();
    expect(b2).toMatchObject({ appliques: 3, interrompu: false, publie: true });
    expect((await table.toArray()).map((f) => [f.id, f.version_enregistrement]).sort()).toEqual([
      ['A', 1], ['B', 1], ['C', 1], ['D', 1],
    ]);
    expect((await journalActions()).filter((a) => a.startsWith('CREATION'))).toEqual([
      `CREATION ${T}:A`, `CREATION ${T}:B`, `CREATION ${T}:C`, `CREATION ${T}:D`,
    ]);
    expect(await base.meta.get(CLE_LOT_EN_ATTENTE)).toBeUndefined();
    expect(h.enAttente).toEqual([]);
    const publie = JSON.parse(h.publies.at(-1)!);
    expect(publie.tables[T]).toHaveLength(4);
  });

  it('un changement déjà appliqué (même op_uuid) ne crée pas de version ; table inconnue écartée avec une note', async () => {
    const h = hoteSimule();
    const { p, fichesModifiees } = partage();
    await p.basculer('proprietaire');
    h.enAttente = [
      upsert('op-1', 'X'),
      { op_uuid: 'op-2', type: 'upsert', table: 'comptes', record: { id: 'pirate', role: 'proprietaire' }, utilisateur: 'awa' },
      { op_uuid: 'op-3', type: 'delete', table: T, id: 'Z', utilisateur: '' },
      upsert('op-1', 'X'),
    ];
    const tablesSignalees: string[][] = [];
    const desabonner = abonnerTablesModifiees((t) => tablesSignalees.push([...t]));
    await p.cycle();
    desabonner();
    expect(tablesSignalees).toEqual([[T]]);
    expect(h.acquittes).toEqual([['op-1', 'op-2', 'op-3']]);
    expect((await base.tableFiches(T).get('X'))?.version_enregistrement).toBe(1);
    expect(await base.comptes.get('pirate')).toBeUndefined();
    expect(await journalActions()).toEqual([
      'DEMARRAGE_WIFI_LOCAL http://127.0.0.1:47820',
      `CREATION ${T}:X`,
      'MUTATION_WIFI_IGNOREE comptes',
      `SUPPRESSION_GROUPEE ${T}`,
    ]);
    expect((await journalOrdonne()).at(-1)?.utilisateur).toBe('collab_wifi');
    expect(fichesModifiees).toHaveBeenCalledTimes(1);
  });

  it('une fiche d’un téléphone hors règle est refusée : motif au journal, acquittée, rien d’écrit ; les autres passent', async () => {
    const h = hoteSimule();
    const { p } = partage();
    await p.basculer('proprietaire');
    const MAX = '9 007 199 254 740 991';
    const fautes: [string, Record<string, unknown>, string][] = [
      ['op-exp', { montant_attendu: 1e21 }, `Le champ « Capital cible » dépasse le maximum de ${MAX} : saisissez un nombre plus petit.`],
      ['op-txt', { montant_attendu: '1e21' }, `Le champ « Capital cible » attend un nombre entier de 0 à ${MAX}, en chiffres seulement (ni décimale, ni exposant, ni lettre).`],
      ['op-dec', { montant_verse: 12.5 }, `Le champ « Déjà constitué » attend un nombre entier de 0 à ${MAX}, en chiffres seulement (ni décimale, ni exposant, ni lettre).`],
      ['op-neg', { rente_mensuelle: -1 }, 'Le champ « Rente visée » ne peut pas être négatif.'],
      ['op-long', { observations: 'o'.repeat(4001) }, 'Le champ « Stratégie et jalons » est limité à 4000 caractères (4001 saisis) : raccourcissez-le.'],
    ];
    h.enAttente = [...fautes.map(([op, champs]) => upsert(op, `F-${op}`, champs)), upsert('op-ok', 'BON', { montant_attendu: 9007199254740991 })];
    const bilan = await p.cycle();
    expect(bilan).toMatchObject({ appliques: 1, interrompu: false });
    expect((await base.tableFiches(T).toArray()).map((f) => f.id)).toEqual(['BON']);
    expect(h.acquittes.flat()).toEqual([...fautes.map(([op]) => op), 'op-ok']);
    const refus = (await journalOrdonne()).filter((e) => e.action === 'MUTATION_WIFI_REFUSEE');
    expect(refus.map((e) => [e.utilisateur, e.cible, e.details])).toEqual(
      fautes.map(([op, , message]) => ['awa', `${T}:F-${op}`, `${message} (op=${op})`]),
    );
  });

  it('deux cycles demandés ensemble n’en font qu’un ; sans changement rien n’est rebâti ni publié', async () => {
    const h = hoteSimule();
    const horloge = { t: 0 };
    const { p } = partage(horloge);
    await p.basculer('proprietaire');
    const publiesDepart = h.publies.length;
    const [a, b] = [p.cycle(), p.cycle()];
    expect(a).toBe(b);
    await a;
    expect(h.tirages).toBe(1);
    await p.cycle();
    expect(h.publies.length).toBe(publiesDepart);

    // un changement local : publié au cycle qui suit
    await base.tableFiches(T).put({ id: 'L', op_uuid: 'o', version_enregistrement: 1, cree_le: '', modifie_le: '', est_formation: false });
    p.signalerChangement();
    await p.cycle();
    expect(h.publies.length).toBe(publiesDepart + 1);

    // période de sûreté : rebâti, mais identique, donc pas renvoyé
    horloge.t += PERIODE_RECONSTRUCTION_MS;
    await p.cycle();
    expect(h.publies.length).toBe(publiesDepart + 1);
  });
});

describe('remise en deux temps des changements tirés', () => {
  it('page rechargée pendant le tirage : la page suivante range le changement une fois et l’acquitte', async () => {
    const h = hoteSimule();
    const { p } = partage();
    await p.basculer('proprietaire');
    h.enAttente = [upsert('op-1', 'X', {}, 0)];
    // la réponse du tirage n'arrive jamais à la première page
    h.retenir('tirer_mutations_wifi');
    void p.cycle();
    await vi.waitFor(() => expect(h.tirages).toBe(1));

    const page2 = partage().p;
    page2.reprendre(STATUT_ACTIF);
    await page2.cycle();
    await page2.cycle();
    expect((await base.tableFiches(T).toArray()).map((f) => [f.id, f.version_enregistrement])).toEqual([['X', 1]]);
    expect(h.enAttente).toEqual([]);
    expect(h.dernier().tables[T]!.map((f) => f.id)).toEqual(['X']);
  });

  it('acquittement perdu puis modification du propriétaire : le changement relivré est reconnu, jamais réappliqué', async () => {
    const h = hoteSimule();
    const { p } = partage();
    await p.basculer('proprietaire');
    h.enAttente = [upsert('op-1', 'X', { intitule_plan: 'du téléphone' }, 0)];
    h.echouer('acquitter_mutations_wifi');
    await p.cycle();
    expect(h.enAttente).toHaveLength(1);
    await enregistrerFiche(T, { id: 'X', intitule_plan: 'du propriétaire' }, 'patron');

    // page rechargée : rien en mémoire, seul ce que la base garde compte
    const page2 = partage().p;
    page2.reprendre(STATUT_ACTIF);
    await page2.cycle();
    expect(await base.tableFiches(T).get('X')).toMatchObject({ version_enregistrement: 2, intitule_plan: 'du propriétaire' });
    expect((await journalActions()).filter((a) => a.endsWith(`${T}:X`))).toEqual([`CREATION ${T}:X`, `MODIFICATION ${T}:X`]);
    expect(h.acquittes.at(-1)).toEqual(['op-1']);
    expect(h.enAttente).toEqual([]);
  });
});
