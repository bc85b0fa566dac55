// Paquets de synchronisation : fusion, import tout ou rien, conflits et leur règlement.
import { describe, expect, it, vi } from 'vitest';
import type { Fiche } from '../modules/types';
import { MODULES } from '../modules/registre';
import { base } from '../stockage/base';
import { enregistrerFiche, supprimerFiches } from '../stockage/fiches';
import { lireTombstones } from '../stockage/tombstones';
import { baseNeuveParTest, journalOrdonne } from '../stockage/test-outils';
import { lignesComparaison, titreConflits } from './comparaison-conflit';
import {
  abandonnerConflits,
  ajouterConflits,
  conflitsEnAttente,
  definirResolveurConflits,
  resoudrePremierConflit,
  type Conflit,
} from './conflits';
import { fusionnerTable } from './fusion';
import { importerPaquet } from './import-paquet';
import { exporterPaquet } from './operations-paquet';
import { resoudreConflitPaquet } from './resolution-paquet';

baseNeuveParTest();

const f = (id: string, version: number | undefined, extra: Record<string, unknown> = {}): Fiche =>
  ({ id, op_uuid: `op-${id}-${version}`, version_enregistrement: version, modifie_le: `t${version}`, code_plan: 'A', ...extra }) as unknown as Fiche;

describe('fusionnerTable', () => {
  it.each([
    ['inconnue : ajoutée', [], f('a', 1), 'ajoutes'],
    ['plus récente : remplace', [f('a', 1)], f('a', 2), 'remplaces'],
    ['plus ancienne : ignorée', [f('a', 3)], f('a', 2), null],
    ['même version, contenu différent : conflit', [f('a', 2)], f('a', 2, { code_plan: 'B' }), 'conflits'],
    ['même version, seuls modifie_le et op_uuid diffèrent : ignorée', [f('a', 2)], { ...f('a', 2), op_uuid: 'x', modifie_le: 'y' }, null],
    ['mêmes champs dans un autre ordre : conflit', [f('a', 2)], { code_plan: 'A', ...f('a', 2) }, 'conflits'],
    ['sans version face à une fiche locale : ignorée', [f('a', 1)], f('a', undefined), null],
    ['sans version et inconnue : ajoutée', [], f('a', undefined), 'ajoutes'],
  ] as const)('%s', (_, locales, entrante, attendu) => {
    const r = fusionnerTable(locales as unknown as Fiche[], [entrante as Fiche], 'plans_retraite');
    const sortes = (['ajoutes', 'remplaces', 'conflits'] as const).filter((k) => r[k].length > 0);
    expect(sortes).toEqual(attendu ? [attendu] : []);
    if (attendu === 'conflits') expect(r.conflits[0]).toMatchObject({ table: 'plans_retraite', id: 'a', local: locales[0], distant: entrante });
  });
});

/** Paquet exporté de la base courante, tel que le fichier. */
async function paquet(): Promise<string> {
  let texte = '';
  await exporterPaquet(async (_n, _t, b64) => {
    texte = Buffer.from(b64, 'base64').toString('utf8');
    return { ok: true, message: 'ok' };
  });
  return texte;
}

async function etatBase() {
  const tables: Record<string, unknown> = {};
  for (const t of [...MODULES.map((m) => m.table), 'journal', 'meta']) tables[t] = await base.table(t).toArray();
  return tables;
}

describe('export', () => {
  it('fiches hors formation, exemples compris, marques ; nom et message', async () => {
    await enregistrerFiche('plans_retraite', { code_plan: 'réel' }, 'p');
    await enregistrerFiche('plans_retraite', { code_plan: 'exemple', est_exemple: true }, 'p');
    await enregistrerFiche('plans_retraite', { code_plan: 'formation' }, 'p', true);
    await supprimerFiches('carriere_cnss', ['disparue'], 'p');
    let nom = '';
    const message = await exporterPaquet(async (n) => {
      nom = n;
      return { ok: true, message: `Fichier enregistré dans : /d/${n}` };
    });
    expect(nom).toMatch(/^sync-vlr-\d{13}\.json$/);
    expect(message).toBe(`Paquet de synchronisation exporté (incluant 1 suppression(s)). Fichier enregistré dans : /d/${nom}`);
    const p = JSON.parse(await paquet());
    expect(Object.keys(p)).toEqual(['version_format', 'appareil_emetteur', 'genere_le', 'tables', 'tombstones']);
    expect(Object.keys(p.tables)).toEqual(MODULES.map((m) => m.table));
    expect(p.tables.plans_retraite.map((x: Fiche) => x.code_plan).sort()).toEqual(['exemple', 'réel']);
    expect(p.tombstones).toMatchObject([{ table: 'carriere_cnss', id: 'disparue' }]);
  });
});

describe('import', () => {
  it('son propre paquet frais : rien ne change', async () => {
    await enregistrerFiche('plans_retraite', { code_plan: 'A' }, 'p');
    await supprimerFiches('carriere_cnss', ['x'], 'p');
    const avant = await etatBase();
    const r = await importerPaquet(await paquet(), 'p');
    expect(r).toMatchObject({ ok: true, message: 'Synchronisation : 0 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer.' });
    expect(await etatBase()).toEqual(avant);
  });

  it('deux appareils : ajout, mise à jour, suppression, conflit ; sans journal pour les écritures', async () => {
    // état commun
    const commune = await enregistrerFiche('plans_retraite', { code_plan: 'COMMUN', intitule_plan: 'v1' }, 'p');
    const autre = await enregistrerFiche('plans_retraite', { code_plan: 'AUTRE' }, 'p');
    const aSupprimer = await enregistrerFiche('epargne_retraite', { reference_epargne: 'E' }, 'p');
    const neuve = await enregistrerFiche('revenus_passifs', { reference_flux: 'N' }, 'p');
    // appareil distant : change les deux fiches, supprime une, crée une
    await enregistrerFiche('plans_retraite', { id: commune.id, intitule_plan: 'distant' }, 'p');
    await enregistrerFiche('plans_retraite', { id: autre.id, intitule_plan: 'plus récent' }, 'p');
    await supprimerFiches('epargne_retraite', [aSupprimer.id], 'p');
    const texte = await paquet();
    // appareil local : même point de départ, la fiche commune changée ici aussi, la neuve inconnue
    await base.delete({ disableAutoOpen: false });
    await base.tableFiches('plans_retraite').bulkPut([{ ...commune, intitule_plan: 'local', version_enregistrement: 2 }, autre]);
    await base.tableFiches('epargne_retraite').put({ ...aSupprimer, version_enregistrement: 9 });
    void neuve;

    const r = await importerPaquet(texte, 'proprio');
    expect(r).toMatchObject({ ok: true, message: 'Synchronisation : 1 ajouté(s), 1 mis à jour, 1 supprimé(s), 1 conflit(s) à arbitrer.' });
    if (!r.ok) return;
    expect(r.conflits).toMatchObject([{ table: 'plans_retraite', id: commune.id, local: { intitule_plan: 'local' }, distant: { intitule_plan: 'distant' } }]);
    expect((await base.tableFiches('plans_retraite').get(autre.id))?.intitule_plan).toBe('plus récent');
    expect((await base.tableFiches('plans_retraite').get(commune.id))?.intitule_plan).toBe('local');
    expect(await base.tableFiches('epargne_retraite').count()).toBe(0);
    expect(await base.tableFiches('revenus_passifs').count()).toBe(1);
    expect((await lireTombstones()).map((t) => t.id)).toEqual([aSupprimer.id]);
    expect((await journalOrdonne()).map((e) => [e.action, e.details])).toEqual([['SYNC_TOMBSTONES', 'nb=1']]);

    // règlement : version n+2 écrite ici, entrée du journal
    const message = await resoudreConflitPaquet({ ...r.conflits[0]!, source: 'paquet' }, 'local', 'proprio');
    expect(message).toBe(`Conflit résolu sur ${commune.id.slice(0, 10)} (version locale conservée).`);
    const reglee = await base.tableFiches('plans_retraite').get(commune.id);
    expect(reglee).toMatchObject({ intitule_plan: 'local', version_enregistrement: 3 });
    expect(reglee!.op_uuid).not.toBe(commune.op_uuid);
    expect((await journalOrdonne()).at(-1)).toMatchObject({ action: 'CONFLIT_RESOLU_LOCAL', cible: `plans_retraite:${commune.id}`, details: 'version=3' });
  });

  it.each([
    ['pas du JSON', () => '{"tables":'],
    ['une liste', () => '[]'],
    ['une fiche sans id dans la dernière table', (p: Record<string, any>) => {
      p.tables.revenus_passifs = [{ reference_flux: 'sans id' }];
      return JSON.stringify(p);
    }],
  ])('fichier invalide (%s) : message unique, rien d’écrit, marques comprises', async (_, fabriquer) => {
    await enregistrerFiche('plans_retraite', { code_plan: 'local' }, 'p');
    const cible = await enregistrerFiche('carriere_cnss', { reference_releve: 'visée' }, 'p');
    const p = {
      version_format: 1,
      tables: { plans_retraite: [f('nouvelle', 1)] },
      tombstones: [{ table: 'carriere_cnss', id: cible.id, deleted_at: 'x', deleted_by: 'y' }],
    };
    const avant = await etatBase();
    expect(await importerPaquet(fabriquer(p), 'p')).toEqual({ ok: false, message: 'Fichier de synchronisation invalide.' });
    expect(await etatBase()).toEqual(avant);
  });

  it('une écriture qui échoue au milieu annule aussi les suppressions et la fusion des marques', async () => {
    const cible = await enregistrerFiche('carriere_cnss', { reference_releve: 'visée' }, 'p');
    const avant = await etatBase();
    vi.spyOn(base.tableFiches('epargne_retraite'), 'bulkPut').mockImplementation(() => Promise.reject(new Error('quota')) as never);
    const texte = JSON.stringify({
      tables: { plans_retraite: [f('n1', 1)], epargne_retraite: [f('n2', 1)] },
      tombstones: [{ table: 'carriere_cnss', id: cible.id, deleted_at: 'x', deleted_by: 'y' }],
    });
    expect(await importerPaquet(texte, 'p')).toEqual({ ok: false, message: 'Fichier de synchronisation invalide.' });
    expect(await etatBase()).toEqual(avant);
  });
});

describe('liste des conflits', () => {
  const conflit = (id: string): Omit<Conflit, 'source'> => ({ table: 'plans_retraite', id, local: f(id, 2), distant: f(id, 2, { code_plan: 'B' }) });

  it('chaque source règle les siens ; un échec garde le conflit ; « Reporter » vide tout', async () => {
    abandonnerConflits();
    const reglés: string[] = [];
    let echouer = true;
    const debrancher = definirResolveurConflits('wifi', async (c, choix) => {
      if (echouer) throw new Error('réseau');
      reglés.push(`${c.id}:${choix}`);
      return '';
    });
    ajouterConflits('wifi', [conflit('a'), conflit('b')]);
    ajouterConflits('paquet', [conflit('c')]);
    expect(conflitsEnAttente().map((c) => `${c.source}:${c.id}`)).toEqual(['wifi:a', 'wifi:b', 'paquet:c']);
    await expect(resoudrePremierConflit('local', 'p')).rejects.toThrow('réseau');
    expect(conflitsEnAttente()).toHaveLength(3);
    echouer = false;
    await resoudrePremierConflit('distant', 'p');
    expect(reglés).toEqual(['a:distant']);
    expect(conflitsEnAttente().map((c) => c.id)).toEqual(['b', 'c']);
    debrancher();
    abandonnerConflits();
    expect(conflitsEnAttente()).toEqual([]);
  });

  it('comparaison : champs système écartés, clés locales puis distantes, libellés, « — »', () => {
    const c: Conflit = {
      table: 'plans_retraite',
      id: 'a',
      source: 'paquet',
      local: { id: 'a', op_uuid: 'o', version_enregistrement: 2, code_plan: 'A', intitule_plan: null, est_exemple: false } as unknown as Fiche,
      distant: { intitule_plan: 'Plan', code_plan: 'A', id: 'a', cle_inconnue: 5 } as unknown as Fiche,
    };
    expect(lignesComparaison(c).map((l) => [l.cle, l.local, l.distant, l.differe])).toEqual([
      ['code_plan', 'A', 'A', false],
      ['intitule_plan', '—', 'Plan', true],
      ['cle_inconnue', '—', '5', true],
    ]);
    expect(lignesComparaison(c)[0]!.libelle).not.toBe('code_plan');
    expect([titreConflits(1), titreConflits(3)]).toEqual(['Conflit de synchronisation (1 restant)', 'Conflit de synchronisation (3 restants)']);
  });
});
