// Le moteur WebAssembly rend exactement les chiffres de l'hôte natif (`--headless`).
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { resolve } from 'node:path';
import { describe, expect, it } from 'vitest';
import { chargerMoteurProjection, type EntreesProjection } from './noyau';

const HOTE = resolve(import.meta.dirname, '../../build/nakori-velorane');

const saisie = (montant: number, mois = 1440) => Array.from({ length: mois }, () => montant);

const BASE: EntreesProjection = {
  capitalCible: 85_000_000, capitalActuel: 21_500_000, versements: saisie(50_000), budgetMensuel: 650_000,
  revenusGarantis: 0, renteVisee: 650_000, mois: 240, moisRetraite: 300, finFixe: false, rendementAnnuel: 0.05,
  inflationAnnuelle: 0.03, volatiliteAnnuelle: 0.1, chemins: 3000, graine: 1,
};

const CAS: [string, Partial<EntreesProjection>][] = [
  ['plan type', {}],
  ['contrats : dernière mensualité et versement unique', { versements: [125_000, 0, 0, 5_000_000] }],
  ['mois non multiple de 12, forte volatilité', { mois: 245, volatiliteAnnuelle: 0.35, graine: 77 }],
  ['taux nul', { rendementAnnuel: 0, inflationAnnuelle: 0 }],
  ['taux minuscules', { rendementAnnuel: 1e-12, inflationAnnuelle: 1e-13 }],
  ['rendement négatif', { rendementAnnuel: -0.02 }],
  ['cible déjà atteinte, pension qui couvre le budget', { capitalActuel: 90_000_000, versements: [], revenusGarantis: 700_000 }],
  ['date cible passée', { mois: -1 }],
  ['moins d’un mois', { mois: 0 }],
  ['sans épargne, fin fixe', { versements: [], finFixe: true, moisRetraite: 180 }],
  ['volatilité nulle', { volatiliteAnnuelle: 0 }],
  ['retraite de 74 ans (âge 16 à 90)', { mois: 0, moisRetraite: 888, versements: [], capitalActuel: 400_000_000, graine: 9 }],
  ['10 000 chemins sur 40 ans puis 30 ans', { mois: 480, moisRetraite: 360, chemins: 10_000, graine: 123456789 }],
  ['grands montants saturés', { capitalCible: 1, capitalActuel: 5e18, versements: saisie(1e17), mois: 1200, rendementAnnuel: 0.15, graine: 2 }],
];

function natif(entrees: object[]): { ok: boolean; value?: unknown; error?: string }[] {
  const lignes = entrees.map((args, id) => JSON.stringify({ id, cmd: 'projeter_retraite', args })).join('\n');
  const r = spawnSync(HOTE, ['--headless'], { input: lignes + '\n', encoding: 'utf8', timeout: 120_000, maxBuffer: 1 << 26 });
  expect(r.status, r.stderr).toBe(0);
  return r.stdout.trim().split('\n').map((l) => JSON.parse(l) as { ok: boolean; value?: unknown; error?: string });
}

describe('moteur de projection WebAssembly', () => {
  it("rend les mêmes chiffres que l'hôte natif sur une table de cas", async () => {
    expect(existsSync(HOTE), `hôte absent (${HOTE}) : construisez-le d'abord (make)`).toBe(true);
    const entrees = CAS.map(([, e]) => ({ ...BASE, ...e }));
    const attendus = natif(entrees);
    const moteur = await chargerMoteurProjection();
    entrees.forEach((e, k) => {
      expect(attendus[k]?.ok, attendus[k]?.error).toBe(true);
      expect(moteur.projeter(e), CAS[k]?.[0]).toEqual(attendus[k]?.value);
    });
    const saturé = moteur.projeter(entrees.at(-1) as EntreesProjection);
    expect(typeof saturé === 'object' && saturé.capitalNominal).toBe(9223372036854774784);
  });

  it("refuse les mêmes entrées que l'hôte, avec le même message", async () => {
    const moteur = await chargerMoteurProjection();
    const refus: Partial<EntreesProjection>[] = [{ mois: 1e12 }, { mois: 1201 }, { moisRetraite: 1201 }, { inflationAnnuelle: -1 }];
    const attendus = natif(refus.map((e) => ({ ...BASE, ...e })));
    refus.forEach((e, k) => {
      expect(attendus[k]?.ok).toBe(false);
      expect(moteur.projeter({ ...BASE, ...e })).toBe(attendus[k]?.error);
    });
    expect(moteur.projeter({ ...BASE, chemins: 0 })).toMatch(/^Projection impossible/);
  });

  it('compte les mois entre deux dates et refuse les jours qui n’existent pas', async () => {
    const moteur = await chargerMoteurProjection();
    const le14 = { jour: 14, mois: 12, annee: 2026 };
    expect(moteur.moisEntre(le14, { jour: 31, mois: 12, annee: 2046 })).toBe(240);
    expect(moteur.moisEntre(le14, { jour: 13, mois: 12, annee: 2046 })).toBe(239);
    expect(moteur.moisEntre(le14, { jour: 31, mois: 12, annee: 2026 })).toBe(0);
    expect(moteur.moisEntre(le14, { jour: 1, mois: 12, annee: 2026 })).toBe(-1);
    expect(moteur.dateValide({ jour: 31, mois: 2, annee: 2030 })).toBe(false);
    expect(moteur.dateValide({ jour: 29, mois: 2, annee: 2028 })).toBe(true);
  });
});
