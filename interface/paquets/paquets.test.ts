// Paquets de synchronisation : fusion, import tout ou rien, conflits et leur règlement.
import { describe, expect, it, vi } from 'vitest';
import type { Fiche } from '../modules/types';
import { MODULES } from '../modules/registre';
import { base } from '../stockage/base';
import { abonnerTablesModifiees } from '../stockage/changements';
import { enregistrerFiche, supprimerFiches } from '../stockage/fiches';
import { lireTombstones } from '../stockage/tombstones';
import { genererExemples } from '../stockage/exemples';
import { baseNeuveParTest, figerHorloge, journalOrdonne } from '../stockage/test-outils';
import { lignesComparaison, titreConflits } from '../conflits/comparaison-conflit';
import {
  abandonnerConflits,
  ajouterConflits,
  conflitsEnAttente,
  definirResolveurConflits,
  resoudrePremierConflit,
  type Conflit,
} from '../conflits/conflits';
import { fusionnerTable } from '../conflits/fusion';
import { importerPaquet } from './import-paquet';
import { exporterPaquet } from './operations-paquet';
import { resoudreConflitPaquet } from '../conflits/resolution-paquet';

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
    const signal = vi.fn();
    const desabonner = abonnerTablesModifiees(signal);
    const r = await importerPaquet(await paquet(), 'p');
    desabonner();
    expect(r).toMatchObject({ ok: true, message: 'Synchronisation : 0 ajouté(s), 0 mis à jour, 0 supprimé(s), 0 conflit(s) à arbitrer.' });
    expect(await etatBase()).toEqual(avant);
    expect(signal).not.toHaveBeenCalled();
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
    await base.tableFiches('epargne_retraite').put(aSupprimer);
    void neuve;

    const signalees: string[][] = [];
    const desabonner = abonnerTablesModifiees((t) => signalees.push([...t].sort()));
    const r = await importerPaquet(texte, 'proprio');
    expect(r).toMatchObject({ ok: true, message: 'Synchronisation : 1 ajouté(s), 1 mis à jour, 1 supprimé(s), 1 conflit(s) à arbitrer.' });
    if (!r.ok) return;
    expect(signalees).toEqual([['epargne_retraite', 'plans_retraite', 'revenus_passifs']]);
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
    expect(signalees.at(-1)).toEqual(['plans_retraite']);
    desabonner();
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

  const MAX = '9 007 199 254 740 991';
  it.each([
    ['montant_attendu', 1e21, `Le champ « Capital cible » dépasse le maximum de ${MAX} : saisissez un nombre plus petit.`],
    ['montant_attendu', '123456789012345678', `Le champ « Capital cible » dépasse le maximum de ${MAX} : saisissez un nombre plus petit.`],
    ['montant_verse', 1234.56, `Le champ « Déjà constitué » attend un nombre entier de 0 à ${MAX}, en chiffres seulement (ni décimale, ni exposant, ni lettre).`],
    ['rente_mensuelle', -5, 'Le champ « Rente visée » ne peut pas être négatif.'],
    ['intitule_plan', '5000 × T', 'Le champ « Intitulé du plan » est limité à 160 caractères (5000 saisis) : raccourcissez-le.'],
  ])('valeur hors règle (%s = %j) : paquet refusé, champ et limite nommés, rien d’écrit', async (cle, valeur, message) => {
    const cible = await enregistrerFiche('carriere_cnss', { reference_releve: 'visée' }, 'p');
    const avant = await etatBase();
    const texte = JSON.stringify({
      version_format: 1,
      tables: { plans_retraite: [f('bonne', 1), f('fautive', 1, { code_plan: 'PLA-FAUTE', [cle]: valeur === '5000 × T' ? 'T'.repeat(5000) : valeur })] },
      tombstones: [{ table: 'carriere_cnss', id: cible.id, deleted_at: 'x', deleted_by: 'y' }],
    });
    expect(await importerPaquet(texte, 'p')).toEqual({
      ok: false,
      message: `Fichier de synchronisation refusé, rien n'a été importé. Fiche « PLA-FAUTE » de « Objectifs et plans retraite » : ${message}`,
    });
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

const compteRendu = (a: number, m: number, s: number, c: number) =>
  `Synchronisation : ${a} ajouté(s), ${m} mis à jour, ${s} supprimé(s), ${c} conflit(s) à arbitrer.`;
const ZERO = compteRendu(0, 0, 0, 0);

/** Règle le premier conflit par le vrai résolveur des paquets. */
async function regler(choix: 'local' | 'distant') {
  const debrancher = definirResolveurConflits('paquet', resoudreConflitPaquet);
  try {
    return await resoudrePremierConflit(choix, 'proprio');
  } finally {
    debrancher();
  }
}

describe('suppressions et paquets', () => {
  it('paquet ancien de l’appareil réimporté après une suppression : rien ne revient, deux fois de suite', async () => {
    const f = await enregistrerFiche('plans_retraite', { code_plan: 'P', intitule_plan: 'v1' }, 'p');
    await enregistrerFiche('plans_retraite', { code_plan: 'GARDÉE' }, 'p');
    const ancien = await paquet();
    await supprimerFiches('plans_retraite', [f.id], 'p');
    const avant = await etatBase();
    for (let i = 0; i < 2; i++) {
      expect(await importerPaquet(ancien, 'p')).toMatchObject({ ok: true, message: ZERO, conflits: [] });
      expect(await etatBase()).toEqual(avant);
    }
    // le paquet suivant n'a plus la fiche et sa marque à la fois : pas de va-et-vient
    const frais = await paquet();
    const p = JSON.parse(frais);
    expect(p.tables.plans_retraite.map((x: Fiche) => x.id)).not.toContain(f.id);
    expect(p.tombstones).toMatchObject([{ id: f.id, version: 1 }]);
    for (let i = 0; i < 2; i++) expect(await importerPaquet(frais, 'p')).toMatchObject({ ok: true, message: ZERO });
    expect(await etatBase()).toEqual(avant);
  });

  it('exemple régénéré après sa suppression : le paquet garde la fiche sans sa marque, réimport sans effet', async () => {
    await genererExemples('p');
    await supprimerFiches('plans_retraite', ['ex-module1-1'], 'p');
    await genererExemples('p');
    const texte = await paquet();
    const p = JSON.parse(texte);
    expect(p.tables.plans_retraite.map((x: Fiche) => x.id)).toContain('ex-module1-1');
    expect(p.tombstones).toEqual([]);
    const avant = await etatBase();
    expect(await importerPaquet(texte, 'p')).toMatchObject({ ok: true, message: ZERO });
    expect(await etatBase()).toEqual(avant);
  });

  it.each([
    ['marque plus récente : la fiche n’est pas ajoutée', '2026-03-01T00:00:00.000Z', 0],
    ['fiche modifiée après la marque : la fiche est ajoutée, la marque écartée', '2026-01-01T00:00:00.000Z', 1],
  ])('paquet ancien tenant une fiche et sa marque sans version (%s)', async (_, supprimeeLe, ajoutees) => {
    const fiche = f('a', 1, { modifie_le: '2026-02-01T00:00:00.000Z' });
    const marque = { table: 'plans_retraite', id: 'a', deleted_at: supprimeeLe, deleted_by: 'x' };
    const texte = JSON.stringify({ tables: { plans_retraite: [fiche] }, tombstones: [marque] });
    expect(await importerPaquet(texte, 'p')).toMatchObject({ ok: true, message: compteRendu(ajoutees, 0, 0, 0) });
    expect(await base.tableFiches('plans_retraite').count()).toBe(ajoutees);
    expect(await lireTombstones()).toEqual(ajoutees ? [] : [marque]);
    expect(await importerPaquet(texte, 'p')).toMatchObject({ ok: true, message: ZERO });
  });

  it('modification plus récente d’une fiche supprimée ici : conflit, recréée au-dessus des deux versions ou suppression gardée', async () => {
    const f1 = await enregistrerFiche('plans_retraite', { code_plan: 'P', intitule_plan: 'v1' }, 'p');
    // l'autre appareil la modifie deux fois
    await enregistrerFiche('plans_retraite', { id: f1.id, intitule_plan: 'v2' }, 'b');
    const v3 = await enregistrerFiche('plans_retraite', { id: f1.id, intitule_plan: 'v3' }, 'b');
    const texte = await paquet();
    // ici : supprimée à la version 1
    await base.delete({ disableAutoOpen: false });
    await base.tableFiches('plans_retraite').put(f1);
    figerHorloge('2026-04-04T04:04:04.004Z');
    await supprimerFiches('plans_retraite', [f1.id], 'alice');
    vi.useRealTimers();

    const r = await importerPaquet(texte, 'proprio');
    expect(r).toMatchObject({ ok: true, message: compteRendu(0, 0, 0, 1) });
    if (!r.ok) return;
    expect(r.conflits).toEqual([
      expect.objectContaining({
        table: 'plans_retraite',
        id: f1.id,
        local: null,
        distant: v3,
        suppression: { cote: 'local', par: 'alice', le: '2026-04-04T04:04:04.004Z' },
      }),
    ]);
    expect(await base.tableFiches('plans_retraite').count()).toBe(0);

    abandonnerConflits();
    ajouterConflits('paquet', r.conflits);
    const avant = await etatBase();
    expect(await regler('local')).toBe(`Conflit résolu sur ${f1.id.slice(0, 10)} (suppression conservée).`);
    expect(await etatBase()).toEqual(avant);

    ajouterConflits('paquet', r.conflits);
    expect(await regler('distant')).toBe(`Conflit résolu sur ${f1.id.slice(0, 10)} (fiche recréée).`);
    expect(await base.tableFiches('plans_retraite').get(f1.id)).toMatchObject({ intitule_plan: 'v3', version_enregistrement: 4 });
    expect(await lireTombstones()).toEqual([]);
    expect((await journalOrdonne()).at(-1)).toMatchObject({ action: 'CONFLIT_RESOLU_DISTANT', cible: `plans_retraite:${f1.id}`, details: 'version=4' });
    expect(conflitsEnAttente()).toEqual([]);
  });

  it('marque reçue pour une fiche modifiée ici après la version supprimée : conflit au lieu d’une suppression', async () => {
    const f1 = await enregistrerFiche('carriere_cnss', { reference_releve: 'R', organisme: 'v1' }, 'p');
    figerHorloge('2026-05-05T05:05:05.005Z');
    await supprimerFiches('carriere_cnss', [f1.id], 'bob');
    vi.useRealTimers();
    const texte = await paquet();
    await base.delete({ disableAutoOpen: false });
    await base.tableFiches('carriere_cnss').put(f1);
    const locale = await enregistrerFiche('carriere_cnss', { id: f1.id, organisme: 'v2' }, 'p');

    const r = await importerPaquet(texte, 'proprio');
    expect(r).toMatchObject({ ok: true, message: compteRendu(0, 0, 0, 1) });
    if (!r.ok) return;
    expect(r.conflits).toEqual([
      expect.objectContaining({ id: f1.id, local: locale, distant: null, suppression: { cote: 'distant', par: 'bob', le: '2026-05-05T05:05:05.005Z' } }),
    ]);
    expect(await base.tableFiches('carriere_cnss').get(f1.id)).toEqual(locale);

    abandonnerConflits();
    ajouterConflits('paquet', r.conflits);
    expect(await regler('local')).toBe(`Conflit résolu sur ${f1.id.slice(0, 10)} (version locale conservée).`);
    expect(await base.tableFiches('carriere_cnss').get(f1.id)).toMatchObject({ organisme: 'v2', version_enregistrement: 3 });
    expect(await lireTombstones()).toEqual([]);

    // même conflit réglé dans l'autre sens : la suppression s'applique et couvre la version supprimée
    const r2 = await importerPaquet(texte, 'proprio');
    expect(r2).toMatchObject({ ok: true, message: compteRendu(0, 0, 0, 1) });
    if (!r2.ok) return;
    ajouterConflits('paquet', r2.conflits);
    expect(await regler('distant')).toBe(`Conflit résolu sur ${f1.id.slice(0, 10)} (suppression appliquée).`);
    expect(await base.tableFiches('carriere_cnss').count()).toBe(0);
    expect(await lireTombstones()).toMatchObject([{ id: f1.id, version: 3, deleted_by: 'proprio' }]);
    expect((await journalOrdonne()).at(-1)).toMatchObject({ action: 'CONFLIT_RESOLU_DISTANT', details: 'suppression=oui;version=3' });
  });
});

describe('règlement d’un conflit dont la fiche a bougé pendant l’arbitrage', () => {
  /** Conflit ordinaire de même version sur la fiche « a ». */
  async function conflitOuvert() {
    const commune = await enregistrerFiche('plans_retraite', { id: 'a', code_plan: 'A', intitule_plan: 'distant' }, 'p');
    const texte = await paquet();
    await base.tableFiches('plans_retraite').put({ ...commune, intitule_plan: 'local' });
    const r = await importerPaquet(texte, 'p');
    if (!r.ok) throw new Error(r.message);
    abandonnerConflits();
    ajouterConflits('paquet', r.conflits);
    expect(conflitsEnAttente()).toHaveLength(1);
  }

  it.each([
    ['modifiée (téléphone, formulaire)', async () => void (await enregistrerFiche('plans_retraite', { id: 'a', intitule_plan: 'pendant' }, 'tel')), 'v2'],
    ['supprimée', async () => void (await supprimerFiches('plans_retraite', ['a'], 'tel')), 'supprimée'],
  ])('%s : rien n’est écrit, le conflit revient avec la version enregistrée', async (_, bouger, attendu) => {
    await conflitOuvert();
    await bouger();
    const avant = await etatBase();
    const stockee = (await base.tableFiches('plans_retraite').get('a')) ?? null;
    await expect(regler('local')).rejects.toThrow(/modifiée pendant l'arbitrage/);
    expect(await etatBase()).toEqual(avant);
    const [c] = conflitsEnAttente();
    expect(c).toMatchObject({ id: 'a', local: stockee, distant: { intitule_plan: 'distant' } });
    if (attendu === 'supprimée') expect(c!.suppression).toMatchObject({ cote: 'local', par: 'tel' });
    else expect(c!.suppression).toBeUndefined();
    // second choix, sur la version à jour : écrit au-dessus de tout
    await regler('distant');
    expect(await base.tableFiches('plans_retraite').get('a')).toMatchObject({
      intitule_plan: 'distant',
      version_enregistrement: attendu === 'supprimée' ? 2 : 3,
    });
    expect(conflitsEnAttente()).toEqual([]);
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
