// Phrase, chiffres, graphique et PDF d'un même plan disent la même chose : exemples livrés et
// plans types (versement unique, contrat soldé, pension qui couvre le budget, aucune épargne).
import { describe, expect, it } from 'vitest';
import { formaterMontant } from '../espace/format/montants';
import { module1, module3, module4, module5 } from '../modules';
import type { Fiche } from '../modules/types';
import { chiffresProjection } from './chiffres';
import { contenuPdfProjection } from './contenu-pdf';
import { donneesPlan, type TablesProjection } from './donnees-plan';
import { entreesProjection } from './entrees-projection';
import { dixiemesDePourcent, SEUIL_PROBABILITE, textePourcentage, texteProbabilite } from './format-projection';
import { graphiqueCapital } from './graphiques/series';
import { HYPOTHESES_DEFAUT } from './hypotheses';
import { chargerMoteurProjection, type ResultatProjection } from './noyau';
import { phraseProjection } from './phrase';

const f = (v: number) => formaterMontant(v, 'FCFA');
const LE_14 = { jour: 14, mois: 12, annee: 2026 };
let n = 0;
const fiche = (v: Record<string, unknown>) => ({ id: `f-${n++}`, ...v }) as unknown as Fiche;
const exemples = (m: { exemples: readonly Record<string, unknown>[] }) => m.exemples.map(fiche);
const plan = (code: string, verse: number) =>
  fiche({ code_plan: code, intitule_plan: code, date_cible: '31/12/2041', rente_mensuelle: 300_000, montant_attendu: 40_000_000, montant_verse: verse });

const TABLES: TablesProjection = {
  plans: [...exemples(module1), plan('UNIQUE', 1_000_000), plan('SOLDE', 8_000_000), plan('PENSION', 3_000_000), plan('RIEN', 0)],
  epargne: [
    ...exemples(module3),
    fiche({ code_plan: 'UNIQUE', date_versement: '15/06/2027', quantite: 1, prix_unitaire: 6_000_000, montant_verse: 0, statut: 'Programmé' }),
    fiche({ code_plan: 'SOLDE', date_versement: '01/01/2026', quantite: 24, prix_unitaire: 100_000, montant_verse: 2_400_000, statut: 'Encaissé' }),
    fiche({ code_plan: 'PENSION', date_versement: '01/12/2026', quantite: 120, prix_unitaire: 50_000, montant_verse: 50_000, statut: 'Encaissé' }),
  ],
  revenus: [
    ...exemples(module5),
    fiche({ code_plan: 'PENSION', type_flux: 'Revenu passif', poste_flux: 'Pension CNSS estimée', frequence: 'Mensuel', montant_flux: 350_000, statut: 'Sécurisé' }),
  ],
  actifs: exemples(module4),
};

describe('cohérence de la phrase, des chiffres, du graphique et du PDF', () => {
  it.each(['VLR-2026-001', 'VLR-2026-002', 'VLR-2026-003', 'UNIQUE', 'SOLDE', 'PENSION', 'RIEN'])('%s', async (code) => {
    const moteur = await chargerMoteurProjection();
    const d = donneesPlan(TABLES, code, LE_14);
    if (!d) throw new Error(code);
    const h = { ...HYPOTHESES_DEFAUT };
    const { entrees, cadrage } = entreesProjection(d, h, LE_14, 2000, 7);
    const r = moteur.projeter(entrees) as ResultatProjection;
    const contexte = { texteDateCible: d.texteDateCible, dateCible: d.dateCible, aujourdhui: LE_14, cadrage, ageFin: h.ageFin, probabilite: texteProbabilite(r.durables, r.chemins), probabiliteFaible: dixiemesDePourcent(r.durables, r.chemins) < SEUIL_PROBABILITE, formater: f };
    const phrase = phraseProjection(r, contexte);
    const chiffres = chiffresProjection({ r, d, cadrage, epargneSaisie: null, nominal: false, formater: f, contexte, avecSimulation: true });
    const valeur = (libelle: string) => chiffres.find((c) => c.libelle === libelle)?.valeur;
    const options = { cible: d.capitalCible, aujourdhui: LE_14, inflation: 0.03, nominal: false, avecBande: true };
    const g = graphiqueCapital(r, options, f);

    // le pourcentage de la phrase est celui du chiffre ; la probabilité de la phrase aussi
    expect(phrase).toContain(`${textePourcentage(r.pourcentageAtteint)} de votre objectif`);
    expect(chiffres[0]?.note).toContain(`${textePourcentage(r.pourcentageAtteint)} de l'objectif`);
    if (r.retraitMensuel > 0) expect(phrase).toContain(valeur("Probabilité que l'argent dure"));
    // le graphique passe, au départ, par le capital montré
    const depart = g.tableau.lignes.find((l) => l[0]?.endsWith('(départ)')) ?? g.tableau.lignes[0];
    expect(depart?.[g.tableau.entetes.indexOf('Capital projeté')]).toBe(valeur('Capital à la date cible'));
    // l'épuisement de la phrase est celui du graphique : capital nul à partir de là
    if (!r.dure) expect(r.courbeReelle.at(-1)).toBe(0);
    else expect(r.courbeReelle.at(-1)).toBe(r.capitalFinalReel);
    // l'effort de la phrase est celui du chiffre
    if (!r.dure && r.effortDurer > 0) expect(phrase).toContain(`épargnez ${valeur("Effort mensuel pour que l'argent dure")} de plus par mois`);
    if (r.dure) expect(valeur("Effort mensuel pour que l'argent dure")).toBe(f(0));
    // le PDF reprend tels quels la phrase et les chiffres
    const pdf = contenuPdfProjection({ r, d, h, chiffres, sensibilites: [], phrase, formater: f, organisme: 'O', aujourdhui: LE_14, options });
    expect(pdf.phrase).toBe(phrase);
    expect(pdf.chiffres).toEqual(chiffres.map((c) => [c.libelle, c.valeur, c.note ?? '']));
    expect(pdf.tableauCapital).toEqual(g.tableau);
  });

  it('plans types : versement unique à sa date, contrat soldé sans versement, pension qui couvre le budget', () => {
    expect(donneesPlan(TABLES, 'UNIQUE', LE_14)?.versementsContrats).toEqual([0, 0, 0, 0, 0, 0, 6_000_000]);
    expect(donneesPlan(TABLES, 'SOLDE', LE_14)?.versementsContrats).toEqual([]);
    expect(donneesPlan(TABLES, 'PENSION', LE_14)).toMatchObject({ revenusGarantis: 350_000, budgetMensuel: 300_000 });
  });
});
