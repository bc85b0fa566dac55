// Parts de chemins presque certaines : un seul chemin manqué sur 10 000 ne fait jamais dire
// « 100 % » ni « dans tous les cas », dans la phrase (écran et carte), les chiffres et le PDF.
import { describe, expect, it } from 'vitest';
import { formaterMontant } from '../espace/format/montants';
import type { Fiche } from '../modules/types';
import { calculerProjection } from './calcul-projection';
import { chiffresProjection } from './chiffres';
import { contenuPdfProjection } from './contenu-pdf';
import { donneesPlan } from './donnees-plan';
import { HYPOTHESES_DEFAUT } from './hypotheses';
import { chargerMoteurProjection, type ResultatProjection } from './noyau';
import { contextePhrase, phraseSynthese } from './synthese';

const f = (v: number) => formaterMontant(v, 'FCFA');
const net = (t: string) => t.replace(/\u00a0|\u202f/g, ' ');
const LE_14 = { jour: 14, mois: 12, annee: 2026 };

describe('parts de chemins presque certaines', () => {
  it.each([
    // durables, atteints, probabilité dite, note d'épuisement
    [10_000, 10_000, '100 %', '100 %', 'le capital dure dans tous les cas simulés'],
    [9_999, 9_998, '99,9 %', '99,9 %', "s'épuise dans 1 cas sur 10 000"],
    [9_996, 1, '99,9 %', 'moins de 0,1 %', "s'épuise dans 4 cas sur 10 000"],
  ])('%i chemins durent, %i atteignent la cible', async (durables, atteints, dure, atteint, note) => {
    const p = { id: 'p', code_plan: 'T', intitule_plan: 'Essai', date_cible: '31/12/2041', montant_attendu: 10_000_000, montant_verse: 200_000_000, rente_mensuelle: 100_000 } as unknown as Fiche;
    const d = donneesPlan({ plans: [p], epargne: [], revenus: [], actifs: [] }, 'T', LE_14);
    if (!d) throw new Error('plan');
    const c = calculerProjection(await chargerMoteurProjection(), { donnees: d, hypotheses: { ...HYPOTHESES_DEFAUT }, aujourdhui: LE_14, chemins: 2000, graine: 5, avecSensibilites: false });
    if (!c?.resultat) throw new Error('calcul');
    expect(c.resultat).toMatchObject({ dure: true, epuisementP10: -1 });
    expect(c.resultat.retraitMensuel).toBeGreaterThan(0);
    // mêmes figures, comptes de chemins d'une simulation de 10 000 chemins presque certaine
    const r: ResultatProjection = { ...c.resultat, chemins: 10_000, durables, atteints };
    const e = { r, d, cadrage: c.cadrage, h: HYPOTHESES_DEFAUT, aujourdhui: LE_14, departRepousse: null, formater: f };
    const chiffres = chiffresProjection({ r, d, cadrage: c.cadrage, epargneSaisie: null, nominal: false, formater: f, contexte: contextePhrase(e), avecSimulation: true });
    const chiffre = (libelle: string) => chiffres.find((x) => x.libelle === libelle);
    expect(net(phraseSynthese(e))).toContain(`(probabilité ${dure})`);
    expect(net(chiffre("Probabilité que l'argent dure")?.valeur ?? '')).toBe(dure);
    expect(net(chiffre("Probabilité que l'argent dure")?.note ?? '')).toContain(note);
    expect(net(chiffre("Probabilité d'atteindre l'objectif")?.valeur ?? '')).toBe(atteint);
    const options = { cible: d.capitalCible, aujourdhui: LE_14, inflation: 0.03, nominal: false, avecBande: true };
    const pdf = contenuPdfProjection({ r, d, h: HYPOTHESES_DEFAUT, chiffres, sensibilites: [], phrase: phraseSynthese(e), formater: f, organisme: 'O', aujourdhui: LE_14, options });
    expect(pdf.chiffres.map((l) => net(l[1]))).toContain(dure);
    if (durables < 10_000) expect(JSON.stringify(pdf)).not.toMatch(/100[,.]0|tous les cas/);
  });
});
