// Ce que la phrase et les chiffres disent aux bords : date cible sans mois d'épargne, date
// refusée, cible manquée d'un franc, montants hors limites, effort à 80 % ; la carte et l'écran
// disent la même phrase.
import { describe, expect, it } from 'vitest';
import { formaterMontant } from '../espace/format/montants';
import type { Fiche } from '../modules/types';
import { calculerProjection, type CalculProjection } from './calcul-projection';
import { chiffresProjection } from './chiffres';
import { donneesPlan, type DonneesPlan } from './donnees-plan';
import { HYPOTHESES_DEFAUT } from './hypotheses';
import { chargerMoteurProjection, type ResultatProjection } from './noyau';
import { contextePhrase, phraseSynthese, refusDateCible } from './synthese';

const f = (v: number) => formaterMontant(v, 'FCFA');
const net = (t: string) => t.replace(/\u00a0|\u202f/g, ' ');
const LE_14 = { jour: 14, mois: 12, annee: 2026 };

/** Plan d'essai : 4 000 000 déjà là, 10 000 000 visés, 100 000 par mois de rente visée, aucun contrat. */
function plan(dateCible: string, valeurs: Record<string, unknown> = {}): DonneesPlan {
  const p = { id: 'p', code_plan: 'T', intitule_plan: 'Essai', date_cible: dateCible, montant_attendu: 10_000_000, montant_verse: 4_000_000, rente_mensuelle: 100_000, ...valeurs } as unknown as Fiche;
  const d = donneesPlan({ plans: [p], epargne: [], revenus: [], actifs: [] }, 'T', LE_14);
  if (!d) throw new Error('plan');
  return d;
}

async function calcul(d: DonneesPlan, avecSensibilites = false): Promise<CalculProjection | null> {
  const moteur = await chargerMoteurProjection();
  return calculerProjection(moteur, { donnees: d, hypotheses: { ...HYPOTHESES_DEFAUT }, aujourdhui: LE_14, chemins: 2000, graine: 5, avecSensibilites });
}

function textes(c: CalculProjection, d: DonneesPlan) {
  const r = c.resultat as ResultatProjection;
  const e = { r, d, cadrage: c.cadrage, h: HYPOTHESES_DEFAUT, aujourdhui: LE_14, departRepousse: c.departRepousse, formater: f };
  const chiffres = chiffresProjection({ r, d, cadrage: c.cadrage, epargneSaisie: null, nominal: false, formater: f, contexte: contextePhrase(e), avecSimulation: true });
  const chiffre = (libelle: string) => chiffres.find((x) => x.libelle === libelle);
  return { r, phrase: net(phraseSynthese(e)), chiffre };
}

describe('synthèse aux bords', () => {
  it("aucun mois d'épargne (aujourd'hui, dans 10 jours, passée) : « — » et non 0 FCFA, départ repoussé avec épargne", async () => {
    const cas: [string, RegExp][] = [
      ['14/12/2026', /^La date cible du 14\/12\/2026 est aujourd'hui/],
      ['24/12/2026', /^La date cible du 24\/12\/2026 est dans moins d'un mois \(10 jours\)/],
      ['01/06/2026', /^La date cible du 01\/06\/2026 est passée/],
    ];
    for (const [date, debut] of cas) {
      const d = plan(date);
      const c = await calcul(d);
      if (!c) throw new Error(date);
      const { r, phrase, chiffre } = textes(c, d);
      expect(phrase, date).toMatch(debut);
      expect(r.dure).toBe(false);
      // sans mois d'épargne, l'effort n'a pas de sens : jamais « 0 FCFA »
      for (const libelle of ["Effort mensuel pour l'objectif", "Effort mensuel pour que l'argent dure"]) {
        expect(chiffre(libelle)?.valeur, `${date} ${libelle}`).toBe('—');
        expect(chiffre(libelle)?.note, date).toMatch(/aucun mois pour épargner/);
      }
      // partir deux ans plus tard en épargnant d'ici là suffit : la phrase le dit, avec l'effort calculé
      expect(c.departRepousse?.mois).toBe(24);
      expect(c.departRepousse?.effort).toBeGreaterThan(0);
      expect(phrase, date).toContain(`partez 2 ans plus tard (12/2028) en épargnant ${net(f(c.departRepousse?.effort ?? 0))} par mois pour qu'il dure avec une probabilité de 80 %`);
      expect(phrase).not.toMatch(/ni l'épargne|0 FCFA/);
    }
  });

  it('date cible inexistante ou absente : aucune projection, seulement le refus', async () => {
    for (const date of ['31/02/2030', '']) {
      const d = plan(date);
      expect(await calcul(d), date).toBeNull();
      expect(refusDateCible(d), date).toMatch(date ? /« 31\/02\/2030 » du plan T n'existe pas.*aucune projection\. Corrigez-la/ : /n'a pas de date cible : aucune projection/);
    }
    expect(refusDateCible(plan('31/12/2030'))).toBeNull();
  });

  it("cible manquée d'un franc : 99 %, effort d'au moins 1 FCFA", async () => {
    const atteinte = await calcul(plan('31/12/2030'));
    const capital = atteinte?.resultat?.capitalReel ?? 0;
    const d = plan('31/12/2030', { montant_attendu: capital + 1 });
    const c = await calcul(d);
    if (!c) throw new Error('calcul');
    const { r, phrase, chiffre } = textes(c, d);
    expect(r.cibleAtteinte).toBe(false);
    expect(phrase).toMatch(/^Au rythme actuel, vous atteindrez 99 % de votre objectif/);
    expect(chiffre("Effort mensuel pour l'objectif")?.valeur).toBe(f(1));
    expect(chiffre('Capital à la date cible')?.note).toMatch(/^99\s%/);
  });

  it('montants hors limites : une phrase sur l’effort, pas de pourcentage à côté de « hors limites »', async () => {
    const max = Number.MAX_SAFE_INTEGER;
    const d = plan('31/12/2036', { montant_attendu: max, montant_verse: max, rente_mensuelle: max });
    const c = await calcul(d);
    if (!c) throw new Error('calcul');
    const { phrase, chiffre } = textes(c, d);
    expect(phrase).toContain("un effort au-delà de 9 007 199 254 740 991 FCFA par mois : l'objectif n'est pas atteignable ainsi");
    expect(phrase).toMatch(/^Au rythme actuel, votre capital au 31\/12\/2036 dépasse les montants que l'application sait compter \(plus de 9 007 199 254 740 991 FCFA\)/);
    expect(phrase).not.toMatch(/hors limites|\d % de votre objectif/);
    expect(chiffre('Capital à la date cible')?.note).not.toMatch(/%/);
    expect(chiffre("Effort mensuel pour que l'argent dure")).toMatchObject({ valeur: 'au-delà de 9 007 199 254 740 991 FCFA par mois', note: "l'objectif n'est pas atteignable ainsi" });
  });

  it("effort pour durer : celui de 80 % des simulations, dit comme tel, avec l'effort au rendement moyen", async () => {
    const d = plan('31/12/2036');
    const c = await calcul(d);
    if (!c) throw new Error('calcul');
    const { r, phrase, chiffre } = textes(c, d);
    expect(r.effortProbable).toBeGreaterThan(r.effortDurer);
    expect(phrase).toContain(`épargnez ${net(f(r.effortProbable))} de plus par mois pour qu'il dure avec une probabilité de 80 % (${net(f(r.effortDurer))} au rendement moyen)`);
    expect(chiffre("Effort mensuel pour que l'argent dure")?.valeur).toBe(f(r.effortProbable));
  });

  it('la carte (sans sensibilités) dit la phrase de l’écran, probabilité comprise', async () => {
    const d = plan('31/12/2036', { montant_verse: 9_000_000 });
    const [ecran, carte] = [await calcul(d, true), await calcul(d, false)];
    if (!ecran || !carte) throw new Error('calcul');
    expect(ecran.sensibilites.length).toBe(4);
    expect(textes(carte, d).phrase).toBe(textes(ecran, d).phrase);
    expect(textes(carte, d).phrase).toMatch(/probabilit/);
  });
});
