import { describe, expect, it, vi } from 'vitest';
import { module1 } from '../modules';
import { base } from '../stockage/base';
import { baseNeuveParTest } from '../stockage/test-outils';
import { importerCsv, importerFichierCsv, LOT_IMPORT } from './csv/echanges-csv';
import { AVIS_WINDOWS_1252 } from './csv/encodage-csv';
import {
  ecrireFiche,
  supprimerFichesEspace,
  type ContexteEcriture,
  type OperationMutation,
  type ReponseMutation,
} from './ecriture-fiche';

const local = (modeFormation = false): ContexteEcriture => ({
  table: 'plans_retraite',
  utilisateur: 'proprietaire',
  modeFormation,
});

describe('écriture locale', () => {
  baseNeuveParTest();

  it('hors formation : fiche journalisée ; en formation : fiche de formation, aucun journal', async () => {
    const a = await ecrireFiche(local(), { intitule_plan: 'Réel', est_exemple: false });
    const b = await ecrireFiche(local(true), { intitule_plan: 'Exercice', est_exemple: false });
    expect(a.accepte && b.accepte).toBe(true);
    expect(b.accepte && b.fiche.est_formation).toBe(true);
    expect(await base.journal.count()).toBe(1);
  });

  it('une table inconnue est refusée sans rien écrire, avec un message', async () => {
    const r = await ecrireFiche({ ...local(), table: 'inconnue' }, { x: 1 });
    expect(r.accepte).toBe(false);
    expect(!r.accepte && r.message).toMatch(/^Enregistrement impossible dans la base locale : .*Votre saisie est conservée\.$/);
    expect(await base.journal.count()).toBe(0);
  });

  it('l’import CSV crée une fiche par ligne, calculs refaits', async () => {
    const csv = 'Code plan;Intitulé du plan;Capital cible;Déjà constitué\r\nA;Un;100;40\r\nB;Deux;"1 000";1500';
    const r = await importerCsv(module1, csv, local());
    expect(r).toEqual({ message: '2 ligne(s) importée(s) depuis le fichier CSV.', importees: 2 });
    const fiches = await base.tableFiches('plans_retraite').toArray();
    expect(fiches.map((f) => [f.code_plan, f.reste_a_payer]).sort()).toEqual([
      ['A', 60],
      ['B', 0],
    ]);
  });

  it('un fichier Windows-1252 s’importe avec ses accents et toutes ses colonnes, et le message le dit', async () => {
    const texte = 'Code plan;Intitulé du plan;Capital cible;Déjà constitué\r\nA;Épargne été;100;40';
    const octets = Uint8Array.from([...texte].map((c) => c.charCodeAt(0)));
    const r = await importerFichierCsv(module1, octets, local());
    expect(r).toEqual({ message: `1 ligne(s) importée(s) depuis le fichier CSV. ${AVIS_WINDOWS_1252}`, importees: 1 });
    const [f] = await base.tableFiches('plans_retraite').toArray();
    expect([f!.intitule_plan, f!.montant_attendu, f!.reste_a_payer]).toEqual(['Épargne été', 100, 60]);
  });

  it('rien d’importé : pas d’avis d’encodage, seul le motif du refus', async () => {
    const octets = Uint8Array.from([...'Inconnue;Autre\r\nété;x'].map((c) => c.charCodeAt(0)));
    const r = await importerFichierCsv(module1, octets, local());
    expect(r.importees).toBe(0);
    expect(r.message).not.toContain('Windows-1252');
  });
});

describe('import CSV par lots', () => {
  baseNeuveParTest();

  it('une erreur au milieu garde les lots entiers déjà écrits, rien du lot en cours', async () => {
    const lignes = ['Code plan;Intitulé du plan', ...Array.from({ length: LOT_IMPORT + 10 }, (_, i) => `P${i};Plan ${i}`)];
    const table = base.tableFiches('plans_retraite');
    const put = table.put.bind(table);
    let n = 0;
    vi.spyOn(table, 'put').mockImplementation((...a: Parameters<typeof put>) => {
      n++;
      return n === LOT_IMPORT + 5 ? (Promise.reject(new Error('quota')) as ReturnType<typeof put>) : put(...a);
    });
    const r = await importerCsv(module1, lignes.join('\r\n'), local());
    expect(r).toEqual({ message: "Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.", importees: LOT_IMPORT });
    vi.restoreAllMocks();
    expect(await table.count()).toBe(LOT_IMPORT);
    expect(await base.journal.count()).toBe(LOT_IMPORT);
  });
});

describe('appareil secondaire : mutations vers l’appareil maître', () => {
  const secondaire = (reponse: ReponseMutation | Error) => {
    const envoyer = vi.fn(async () => {
      if (reponse instanceof Error) throw reponse;
      return reponse;
    });
    return { envoyer, ctx: { ...local(), envoyerMutation: envoyer } as ContexteEcriture };
  };

  it.each([
    [{ ok: true }, { accepte: true, message: undefined }],
    [{ ok: true, message: 'Appliqué.' }, { accepte: true, message: 'Appliqué.' }],
    [{ ok: false, horsLigne: true }, { accepte: true, message: 'Hors ligne : fiche enregistrée en brouillon et mise en attente de synchronisation.' }],
    [{ ok: false, horsLigne: true, message: 'En attente.' }, { accepte: true, message: 'En attente.' }],
    [{ ok: false, conflit: true }, { accepte: false, conflit: true, message: 'Conflit détecté : choisissez la version dans la fenêtre de résolution.' }],
    [{ ok: false }, { accepte: false, conflit: false, message: "Enregistrement refusé par l'appareil maître." }],
    [{ ok: false, message: 'Action refusée pour votre rôle.' }, { accepte: false, conflit: false, message: 'Action refusée pour votre rôle.' }],
  ] as const)('réponse %j', async (reponse, attendu) => {
    const { ctx } = secondaire(reponse);
    expect(await ecrireFiche(ctx, { id: 'f1', code_plan: 'X' }, 3)).toMatchObject(attendu);
  });

  it('construit la fiche envoyée : version de base + 1, identifiants neufs, hors formation', async () => {
    const { ctx, envoyer } = secondaire({ ok: true });
    await ecrireFiche(ctx, { code_plan: 'X' });
    await ecrireFiche(ctx, { id: 'f1', code_plan: 'Y', cree_le: '2026-01-01T00:00:00.000Z' }, 4);
    const [[premiere], [seconde]] = envoyer.mock.calls as unknown as [[{ record: Record<string, unknown> }], [{ record: Record<string, unknown>; base_version: number }]];
    expect(premiere.record).toMatchObject({ version_enregistrement: 1, est_formation: false });
    expect(String(premiere.record.id)).toHaveLength(36);
    expect(seconde).toMatchObject({ type: 'upsert', table: 'plans_retraite', base_version: 4 });
    expect(seconde.record).toMatchObject({ id: 'f1', version_enregistrement: 5, cree_le: '2026-01-01T00:00:00.000Z' });
  });

  it('en mode formation, l’appareil secondaire écrit dans sa base locale', async () => {
    const { ctx, envoyer } = secondaire({ ok: true });
    const r = await ecrireFiche({ ...ctx, modeFormation: true }, { code_plan: 'F' });
    expect(envoyer).not.toHaveBeenCalled();
    expect(r.accepte && r.fiche.est_formation).toBe(true);
  });

  it('suppression : une mutation par id, arrêt au premier refus ; hors ligne compte comme fait', async () => {
    const reponses: ReponseMutation[] = [{ ok: true }, { ok: false, horsLigne: true }, { ok: false, message: 'Refusé.' }, { ok: true }];
    const envoyer = vi.fn(async (_op: OperationMutation) => reponses.shift()!);
    const ctx = { ...local(), envoyerMutation: envoyer };
    expect(await supprimerFichesEspace(ctx, ['a', 'b'])).toEqual({ ok: true });
    expect(await supprimerFichesEspace(ctx, ['c', 'd'])).toEqual({ ok: false, message: 'Refusé.' });
    expect(envoyer.mock.calls.map(([op]) => op)).toEqual([
      { type: 'delete', table: 'plans_retraite', id: 'a' },
      { type: 'delete', table: 'plans_retraite', id: 'b' },
      { type: 'delete', table: 'plans_retraite', id: 'c' },
    ]);
  });
});
