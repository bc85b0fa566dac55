import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  acquitterMutationsWifi,
  arreterServeurWifi,
  demarrerServeurWifi,
  lireStatutServeurWifi,
  publierInstantane,
  revoquerSessionWifi,
  tirerMutationsWifi,
} from './commandes-wifi';
import { STATUT_WIFI_DEFAUT } from './types-wifi';

type G = typeof globalThis & { nakoriHote?: unknown };
const g = globalThis as G;
afterEach(() => delete g.nakoriHote);

describe('enveloppes Wi-Fi sans pont', () => {
  it('rendent les valeurs de repli sans jamais échouer', async () => {
    expect(await lireStatutServeurWifi()).toEqual(STATUT_WIFI_DEFAUT);
    expect(await demarrerServeurWifi('{}')).toEqual({ ...STATUT_WIFI_DEFAUT, url_base: globalThis.location?.origin ?? '' });
    expect(await arreterServeurWifi()).toEqual({ ok: true });
    expect(await publierInstantane('{}')).toEqual({ ok: false, revision: 0 });
    expect(await tirerMutationsWifi()).toMatchObject({ mutations: [], sessions: [], revision: 0 });
    expect(await revoquerSessionWifi('abc')).toEqual({ ok: true });
    expect(await acquitterMutationsWifi(['op-1'])).toEqual({ ok: false, restants: 0 });
  });

  it('le repli est une copie : la modifier ne touche pas le défaut', async () => {
    const s = await lireStatutServeurWifi();
    s.sessions.push({} as never);
    expect(STATUT_WIFI_DEFAUT.sessions).toHaveLength(0);
  });
});

describe('enveloppes Wi-Fi avec l’hôte', () => {
  it('transmettent les arguments et analysent le JSON rendu', async () => {
    const invoke = vi.fn(async (cmd: string) =>
      cmd === 'demarrer_serveur_wifi'
        ? JSON.stringify({ ...STATUT_WIFI_DEFAUT, actif: true, port: 47821 })
        : JSON.stringify({ ok: true, revision: 4 }),
    );
    g.nakoriHote = { invoke };
    expect((await demarrerServeurWifi('{"x":1}')).port).toBe(47821);
    expect(invoke).toHaveBeenCalledWith('demarrer_serveur_wifi', { port: 47820, snapshotJson: '{"x":1}' });
    expect(await publierInstantane('{}')).toEqual({ ok: true, revision: 4 });
  });

  it('acquittement : la liste des op_uuid part telle quelle, la réponse est lue en texte JSON ou en objet', async () => {
    const invoke = vi.fn().mockResolvedValueOnce('{"ok":true,"restants":2}').mockResolvedValueOnce({ ok: true, restants: 0 });
    g.nakoriHote = { invoke };
    expect(await acquitterMutationsWifi(['a', 'b'])).toEqual({ ok: true, restants: 2 });
    expect(invoke).toHaveBeenCalledWith('acquitter_mutations_wifi', { opUuids: ['a', 'b'] });
    expect(await acquitterMutationsWifi([])).toEqual({ ok: true, restants: 0 });
  });

  it('une erreur de démarrage ou de publication se propage ; la lecture du statut retombe sur le défaut', async () => {
    g.nakoriHote = { invoke: vi.fn().mockRejectedValue("Impossible d'ouvrir le port Wi-Fi local : occupé") };
    await expect(demarrerServeurWifi('{}')).rejects.toBe("Impossible d'ouvrir le port Wi-Fi local : occupé");
    await expect(publierInstantane('{}')).rejects.toBeDefined();
    expect(await lireStatutServeurWifi()).toEqual(STATUT_WIFI_DEFAUT);
    g.nakoriHote = { invoke: vi.fn().mockResolvedValue('pas du json') };
    expect(await lireStatutServeurWifi()).toEqual(STATUT_WIFI_DEFAUT);
  });
});
