// Import chez le Propriétaire des changements non envoyés exportés par un téléphone : chaque
// fiche est un changement fait sur une version connue, jamais écarté sans question.
import { describe, expect, it } from 'vitest';
import { paquetNonEnvoyes } from '../lan/secondaire/paquet-non-envoyes';
import type { MutationEnFile } from '../lan/secondaire/file-hors-ligne';
import type { Fiche } from '../modules/types';
import { base } from '../stockage/base';
import { enregistrerFiche, supprimerFiches } from '../stockage/fiches';
import { baseNeuveParTest } from '../stockage/test-outils';
import { presenterConflit } from '../conflits/comparaison-conflit';
import { abandonnerConflits, ajouterConflits, conflitsEnAttente, definirResolveurConflits, resoudrePremierConflit } from '../conflits/conflits';
import { importerPaquet } from './import-paquet';
import { messageConflitsReportes } from '../conflits/messages-conflits';
import { resoudreConflitPaquet } from '../conflits/resolution-paquet';

baseNeuveParTest();

const T = 'plans_retraite';
const MOMENT = new Date('2026-12-14T18:30:00.000Z');
let n = 0;

/** Modification faite sur le téléphone à partir de la version `base` qu'il avait reçue. */
const modifiee = (vue: Fiche, intitule: string): MutationEnFile => ({
  op_uuid: `tel-${++n}`,
  type: 'upsert',
  table: T,
  record: { ...vue, intitule_plan: intitule, op_uuid: `tel-${n}`, version_enregistrement: Number(vue.version_enregistrement) + 1 },
  base_version: Number(vue.version_enregistrement),
  cree_le: MOMENT.toISOString(),
  compte: 'ope',
});
const supprimee = (vue: Fiche): MutationEnFile => ({
  op_uuid: `tel-${++n}`,
  type: 'delete',
  table: T,
  id: vue.id,
  base_version: Number(vue.version_enregistrement),
  cree_le: MOMENT.toISOString(),
  compte: 'ope',
});
const creee = (code: string): MutationEnFile => ({
  op_uuid: `tel-${++n}`,
  type: 'upsert',
  table: T,
  record: { id: `nouvelle-${code}`, op_uuid: `tel-${n}`, version_enregistrement: 1, code_plan: code, intitule_plan: 'créée hors ligne' },
  cree_le: MOMENT.toISOString(),
  compte: 'ope',
});

const plan = (code: string) => enregistrerFiche(T, { code_plan: code, intitule_plan: `${code} origine` }, 'patron');
const lire = (id: string) => base.tableFiches(T).get(id);

describe('paquet de changements non envoyés d’un téléphone révoqué', () => {
  it('chaque changement comparé à la version vue : écrit au-dessus, ignoré ou à arbitrer, avec son auteur', async () => {
    const vues: Fiche[] = [];
    for (const code of ['R1', 'R2', 'R3', 'R4', 'R5', 'R6']) vues.push(await plan(code));
    const [r1, r2, r3, r4, r5, r6] = vues as [Fiche, Fiche, Fiche, Fiche, Fiche, Fiche];
    // ce que le téléphone a fait hors ligne, sur les versions 1 qu'il avait reçues
    const changements = [
      modifiee(r1, 'R1 par ope'),
      supprimee(r2),
      modifiee(r3, 'R3 par ope'),
      modifiee(r4, 'R4 origine'), // déjà enregistré à l'identique ici (accusé perdu)
      supprimee(r5),
      modifiee(r6, 'R6 par ope'),
      creee('O1'),
    ];
    // entre-temps, chez le Propriétaire
    await enregistrerFiche(T, { id: r1.id, intitule_plan: 'R1 propriétaire 1' }, 'patron');
    const r1v3 = await enregistrerFiche(T, { id: r1.id, intitule_plan: 'R1 propriétaire 2' }, 'patron');
    const r2v2 = await enregistrerFiche(T, { id: r2.id, intitule_plan: 'R2 propriétaire' }, 'patron');
    await base.tableFiches(T).put({ ...r4, version_enregistrement: 2 });
    await supprimerFiches(T, [r6.id], 'patron');

    const texte = JSON.stringify(paquetNonEnvoyes(changements, 'Téléphone · ope', MOMENT, 'Oumar Diallo'));
    const r = await importerPaquet(texte, 'patron');
    expect(r).toMatchObject({
      ok: true,
      message:
        'Synchronisation : 1 ajouté(s), 1 mis à jour, 1 supprimé(s), 3 conflit(s) à arbitrer. ' +
        "Ce fichier portait 7 changement(s) fait(s) sur un téléphone par Oumar Diallo et jamais envoyé(s) : chacun a été comparé à la fiche d'ici ; ceux faits sur une version modifiée depuis sont à arbitrer.",
    });
    if (!r.ok) return;
    const parId = new Map(r.conflits.map((c) => [c.id, c]));
    // modifiée deux fois ici depuis la version vue : conflit, rien d'écrasé
    expect(parId.get(r1.id)).toMatchObject({ local: r1v3, distant: { intitule_plan: 'R1 par ope' }, auteurDistant: 'Oumar Diallo' });
    expect(await lire(r1.id)).toEqual(r1v3);
    // supprimée sur le téléphone, modifiée ici depuis : conflit
    expect(parId.get(r2.id)).toMatchObject({ local: r2v2, distant: null, suppression: { cote: 'distant', par: 'Oumar Diallo' } });
    expect(await lire(r2.id)).toEqual(r2v2);
    // modifiée sur le téléphone, supprimée ici : conflit qui nomme les deux
    const c6 = parId.get(r6.id)!;
    expect(c6).toMatchObject({ local: null, distant: { intitule_plan: 'R6 par ope' }, auteurDistant: 'Oumar Diallo' });
    expect(presenterConflit({ ...c6, source: 'paquet' }).texte).toMatch(
      /^Cette fiche a été supprimée par patron pendant qu'Oumar Diallo la modifiait sur un autre appareil\./,
    );
    // faite sur la version d'ici : écrite au-dessus ; identique : rien ; supprimée sans changement ici : supprimée
    expect(await lire(r3.id)).toMatchObject({ intitule_plan: 'R3 par ope', version_enregistrement: 2 });
    expect(await lire(r4.id)).toMatchObject({ version_enregistrement: 2 });
    expect(await lire(r5.id)).toBeUndefined();
    expect(await lire('nouvelle-O1')).toMatchObject({ intitule_plan: 'créée hors ligne' });

    // le Propriétaire choisit la version du collaborateur : écrite au-dessus des deux
    abandonnerConflits();
    ajouterConflits('paquet', [parId.get(r1.id)!]);
    const debrancher = definirResolveurConflits('paquet', resoudreConflitPaquet);
    await resoudrePremierConflit('distant', 'patron');
    debrancher();
    expect(await lire(r1.id)).toMatchObject({ intitule_plan: 'R1 par ope', version_enregistrement: 4 });
  });

  it('un changement hors règle est écarté et nommé, les autres sont importés ; un paquet ordinaire est refusé en entier', async () => {
    const r1 = await plan('R1');
    const trop = { ...creee('O2'), record: { ...creee('O2').record!, montant_attendu: '1e21' } };
    const texte = JSON.stringify(paquetNonEnvoyes([modifiee(r1, 'R1 par ope'), trop], 'x', MOMENT, 'Oumar'));
    const r = await importerPaquet(texte, 'patron');
    if (!r.ok) throw new Error(r.message);
    expect(r.message).toMatch(/1 changement\(s\) hors règle laissé\(s\) de côté \(gardez le fichier\) : Fiche « O2 »/);
    expect(await lire(r1.id)).toMatchObject({ intitule_plan: 'R1 par ope' });
    expect(await base.tableFiches(T).get('nouvelle-O2')).toBeUndefined();

    const { changements_non_envoyes: _m, collaborateur: _c, base_versions: _b, ...ordinaire } = JSON.parse(texte) as Record<string, unknown>;
    expect(await importerPaquet(JSON.stringify(ordinaire), 'patron')).toMatchObject({ ok: false });
  });

  it('sans la marque des changements, un paquet garde ses règles : la version plus ancienne est ignorée', async () => {
    const r1 = await plan('R1');
    const changement = modifiee(r1, 'R1 par ope');
    await enregistrerFiche(T, { id: r1.id, intitule_plan: 'R1 propriétaire 1' }, 'patron');
    const v3 = await enregistrerFiche(T, { id: r1.id, intitule_plan: 'R1 propriétaire 2' }, 'patron');
    const { changements_non_envoyes: _m, collaborateur: _c, base_versions: _b, ...ordinaire } = paquetNonEnvoyes([changement], 'x', MOMENT);
    const r = await importerPaquet(JSON.stringify(ordinaire), 'patron');
    expect(r).toMatchObject({ ok: true, message: 'Synchronisation : 0 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer.' });
    expect(await lire(r1.id)).toEqual(v3);
  });
});

describe('liste des conflits affichés', () => {
  const conflit = (id: string, op_uuid?: string, intitule = 'x') => ({
    table: T,
    id,
    local: { id, intitule_plan: intitule } as unknown as Fiche,
    distant: null,
    ...(op_uuid ? { op_uuid } : {}),
  });

  it('un conflit gardé remis dans la liste remplace celui déjà affiché au lieu de le doubler', () => {
    abandonnerConflits();
    ajouterConflits('wifi', [conflit('a', 'op-a'), conflit('b', 'op-b')]);
    ajouterConflits('paquet', [conflit('a'), conflit('a')]);
    ajouterConflits('wifi', [conflit('b', 'op-b', 'à jour'), conflit('c', 'op-c')]);
    expect(conflitsEnAttente().map((c) => `${c.source}:${c.id}:${String(c.local?.intitule_plan)}`)).toEqual([
      'wifi:a:x',
      'wifi:b:à jour',
      'paquet:a:x',
      'paquet:a:x',
      'wifi:c:x',
    ]);
    abandonnerConflits();
  });

  it('« Reporter » : seuls des conflits de paquet font dire de réimporter le fichier', () => {
    expect(messageConflitsReportes([{ source: 'wifi' }])).toBe('');
    expect(messageConflitsReportes([{ source: 'wifi' }, { source: 'paquet' }])).toMatch(/^Conflits du paquet reportés : rien n'a été écrit\. Importez de nouveau le même fichier/);
  });
});
