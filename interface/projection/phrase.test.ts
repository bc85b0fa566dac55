import { describe, expect, it } from 'vitest';
import { formaterMontant } from '../espace/format/montants';
import { module1, module3, module4, module5 } from '../modules';
import type { Fiche } from '../modules/types';
import { donneesPlan, type TablesProjection } from './donnees-plan';
import { entreesProjection } from './entrees-projection';
import { HYPOTHESES_DEFAUT, type Hypotheses } from './hypotheses';
import { chargerMoteurProjection, type ResultatProjection } from './noyau';
import { phraseProjection, type ContextePhrase } from './phrase';

const f = (v: number) => formaterMontant(v, 'FCFA');
const fiches = (m: { exemples: readonly Record<string, unknown>[] }) => m.exemples.map((e, k) => ({ id: `ex-${k}`, ...e }) as unknown as Fiche);
const EXEMPLES: TablesProjection = { plans: fiches(module1), epargne: fiches(module3), revenus: fiches(module5), actifs: fiches(module4) };
const LE_14 = { jour: 14, mois: 12, annee: 2026 };

async function phraseDu(code: string, h: Partial<Hypotheses> = {}, tables = EXEMPLES) {
  const moteur = await chargerMoteurProjection();
  const d = donneesPlan(tables, code, LE_14);
  if (!d) throw new Error(code);
  const hyp = { ...HYPOTHESES_DEFAUT, ...h };
  const { entrees, cadrage } = entreesProjection(d, hyp, LE_14, 10, 1);
  const r = moteur.projeter({ ...entrees, volatiliteAnnuelle: 0 }) as ResultatProjection;
  const c: ContextePhrase = { texteDateCible: d.texteDateCible, dateCible: d.dateCible, aujourdhui: LE_14, cadrage, ageFin: hyp.ageFin, probabilite: null, formater: f };
  // espaces insécables avant « % » lus comme des espaces
  return { r, phrase: phraseProjection(r, c).replace(/\u00a0/g, ' ') };
}

describe('phrase de synthèse', () => {
  // Attendus d'un calcul indépendant en décimal (mêmes conventions) : 21 500 000 de départ, une
  // mensualité de 125 000, 5 %, inflation 3 %, 240 mois puis 300 mois à 650 000 d'aujourd'hui.
  it('plan VLR-2026-001 tel qu’enregistré : objectif, épuisement et effort qui le ferait durer', async () => {
    const { phrase } = await phraseDu('VLR-2026-001');
    expect(phrase).toBe(
      "Au rythme actuel, vous atteindrez 38 % de votre objectif au 31/12/2046, et votre argent s'épuise en 05/2051, après 4 ans et 5 mois de retraite au lieu de durer les 25 ans de retraite : épargnez 528 402 FCFA de plus par mois pour qu'il dure au rendement moyen.",
    );
  });

  it('épargne saisie et âge donné : âge et date de l’épuisement, effort ou départ repoussé', async () => {
    const { phrase, r } = await phraseDu('VLR-2026-001', { epargneSaisie: 125_000, ageActuel: 40 });
    expect(r.mois).toBe(240);
    expect(phrase).toMatch(/^Au rythme actuel, vous atteindrez 71 % de votre objectif au 31\/12\/2046, et votre argent s'épuise à \d+ ans \(\d\d\/\d{4}\) au lieu de durer jusqu'à 90 ans : épargnez [\d ]+ FCFA de plus par mois pour qu'il dure au rendement moyen, ou partez [^(]+ plus tard \(\d\d\/\d{4}\) pour qu'il dure au rendement moyen\.$/);
  });

  it('revenus garantis qui couvrent le budget ; capital qui dure ; date cible proche ou passée', async () => {
    const d3 = await phraseDu('VLR-2026-003');
    // 240 000 de loyers garantis couvrent… pas les 450 000 visés : la rente visée sert de budget
    expect(d3.phrase).toMatch(/, et votre argent (dure|s'épuise)/);
    const couvert = { ...EXEMPLES, revenus: [...EXEMPLES.revenus, { id: 'x', code_plan: 'VLR-2026-003', type_flux: 'Revenu passif', frequence: 'Mensuel', montant_flux: 300_000, statut: 'Sécurisé' } as unknown as Fiche] };
    expect((await phraseDu('VLR-2026-003', {}, couvert)).phrase).toMatch(/, et vos revenus garantis couvrent votre budget de retraite sans entamer le capital\.$/);
    const plan = (date: string) => ({ ...EXEMPLES, plans: EXEMPLES.plans.map((p) => (p.code_plan === 'VLR-2026-002' ? ({ ...p, date_cible: date } as Fiche) : p)) });
    expect((await phraseDu('VLR-2026-002', {}, plan('31/12/2026'))).phrase).toMatch(/^La date cible du 31\/12\/2026 est dans moins d'un mois \(17 jours\), avec \d+ % de votre objectif, et /);
    expect((await phraseDu('VLR-2026-002', {}, plan('01/12/2026'))).phrase).toMatch(/^La date cible du 01\/12\/2026 est passée, avec \d+ % de votre objectif, et /);
    const riche = { ...EXEMPLES, plans: EXEMPLES.plans.map((p) => (p.code_plan === 'VLR-2026-002' ? ({ ...p, montant_verse: 150_000_000 } as Fiche) : p)) };
    expect((await phraseDu('VLR-2026-002', {}, riche)).phrase).toBe(
      "Au rythme actuel, vous atteindrez plus de 1 000 % de votre objectif au 30/06/2041, et votre argent dure les 25 ans de retraite : aucun effort supplémentaire n'est nécessaire.",
    );
  });
});

describe('phrase : capital qui dure au rendement moyen mais fragile', () => {
  it("ne dit pas « aucun effort » quand la probabilité qu'il dure est sous 80 %", async () => {
    const moteur = await chargerMoteurProjection();
    const d = donneesPlan(EXEMPLES, 'VLR-2026-002', LE_14);
    if (!d) throw new Error('plan');
    const h = { ...HYPOTHESES_DEFAUT, epargneSaisie: 150_000 };
    const { entrees, cadrage } = entreesProjection(d, h, LE_14, 2000, 3);
    const r = moteur.projeter({ ...entrees, volatiliteAnnuelle: 0.3 }) as ResultatProjection;
    expect(r.dure).toBe(true);
    const base: ContextePhrase = { texteDateCible: d.texteDateCible, dateCible: d.dateCible, aujourdhui: LE_14, cadrage, ageFin: 90, probabilite: '55,0 %', formater: f };
    expect(phraseProjection(r, { ...base, probabiliteFaible: true }).replace(/\u00a0/g, ' ')).toMatch(
      new RegExp(`, et votre argent dure les 25 ans de retraite au rendement moyen, mais avec une probabilité de 55,0 % seulement : épargnez ${f(r.effortProbable).replace(/\u00a0|\u202f/g, ' ')} de plus par mois pour la porter à 80 %\\.$`),
    );
    expect(phraseProjection(r, { ...base, probabilite: '91,2 %' }).replace(/\u00a0/g, ' ')).toMatch(/dure les 25 ans de retraite \(probabilité 91,2 %\) : aucun effort supplémentaire n'est nécessaire\.$/);
  });
});
