// Le moteur WebAssembly rend exactement les chiffres de l'hôte natif (`--headless`).
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { chargerMoteurProjection, type EntreesProjection } from './noyau';

const HOTE = resolve(import.meta.dirname, '../../build/nakori-velorane');

const BASE: EntreesProjection = {
  capitalCible: 85_000_000, capitalActuel: 21_500_000, epargneMensuelle: 50_000, revenusPassifsMensuels: 145_000,
  budgetMensuel: 95_000, mois: 240, rendementAnnuel: 0.05, inflationAnnuelle: 0.03, volatiliteAnnuelle: 0.1,
  dureeRetraiteAnnees: 20, chemins: 3000, graine: 1,
};

const CAS: [string, Partial<EntreesProjection>][] = [
  ['plan type', {}],
  ['mois non multiple de 12, forte volatilité', { mois: 245, volatiliteAnnuelle: 0.35, graine: 77 }],
  ['taux nul', { rendementAnnuel: 0, inflationAnnuelle: 0 }],
  ['rendement négatif', { rendementAnnuel: -0.02 }],
  ['cible déjà atteinte', { capitalActuel: 90_000_000, epargneMensuelle: 0 }],
  ['date cible passée', { mois: -5 }],
  ['sans épargne', { epargneMensuelle: 0, rendementAnnuel: 0.06 }],
  ['volatilité nulle', { volatiliteAnnuelle: 0 }],
  ['10 000 chemins sur 40 ans', { mois: 480, chemins: 10_000, graine: 123456789 }],
  ['grands montants', { capitalCible: 9e12, capitalActuel: 1.5e12, epargneMensuelle: 7e9, graine: 2 }],
];

function natif(entrees: EntreesProjection[]): unknown[] {
  const lignes = entrees.map((args, id) => JSON.stringify({ id, cmd: 'projeter_retraite', args })).join('\n');
  const r = spawnSync(HOTE, ['--headless'], { input: lignes + '\n', encoding: 'utf8', timeout: 60_000 });
  expect(r.status, r.stderr).toBe(0);
  return r.stdout.trim().split('\n').map((l) => {
    const reponse = JSON.parse(l) as { ok: boolean; value: unknown; error?: string };
    expect(reponse.ok, reponse.error).toBe(true);
    return reponse.value;
  });
}

describe('moteur de projection WebAssembly', () => {
  it("rend les mêmes chiffres que l'hôte natif sur une table de cas", async () => {
    expect(existsSync(HOTE), `hôte absent (${HOTE}) : construisez-le d'abord (make)`).toBe(true);
    const entrees = CAS.map(([, e]) => ({ ...BASE, ...e }));
    const attendus = natif(entrees);
    const moteur = await chargerMoteurProjection();
    entrees.forEach((e, k) => {
      expect(moteur.projeter(e), CAS[k]?.[0]).toEqual(attendus[k]);
    });
  });

  it('refuse les entrées hors limites et compte les mois entre deux dates', async () => {
    const moteur = await chargerMoteurProjection();
    expect(moteur.projeter({ ...BASE, chemins: 0 })).toBeNull();
    expect(moteur.projeter({ ...BASE, mois: 1300 })).toBeNull();
    expect(moteur.moisEntre({ jour: 14, mois: 12, annee: 2026 }, { jour: 31, mois: 12, annee: 2046 })).toBe(240);
    expect(moteur.moisEntre({ jour: 14, mois: 12, annee: 2026 }, { jour: 13, mois: 12, annee: 2046 })).toBe(239);
  });
});
