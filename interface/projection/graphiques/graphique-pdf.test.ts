// Graphique du PDF : rendu réel par le générateur, relu par pdftotext : les dates de l'axe du
// temps, le départ et la légende y sont écrits (l'image de l'écran n'avait ni dates ni légende).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { rendrePdf } from '../../documents/pdf/generateur';
import { formaterMontant } from '../../espace/format/montants';
import { definitionProjectionPdf } from '../document-projection';
import type { ResultatProjection } from '../noyau';
import { svgGraphique } from './graphique-pdf';
import { graphiqueCapital } from './series';

const f = (v: number) => formaterMontant(v, 'FCFA');
const LE_14 = { jour: 14, mois: 12, annee: 2026 };
const points = [0, ...Array.from({ length: 15 }, (_, k) => 12 * (k + 1)), 186, ...Array.from({ length: 30 }, (_, k) => 192 + 12 * k)];
const serie = points.map((_, k) => 1_000_000 * (k < 17 ? k + 1 : Math.max(0, 40 - k)));
const r = {
  mois: 186,
  moisPoints: points,
  courbe: serie, courbeReelle: serie, p10: serie.map((v) => v / 2), p50: serie, p90: serie.map((v) => v * 2), p10Reel: serie.map((v) => v / 2), p50Reel: serie, p90Reel: serie.map((v) => v * 2),
} as unknown as ResultatProjection;

describe('graphique du PDF', { timeout: 60000 }, () => {
  it('dates, départ et légende écrits dans le PDF ; couleurs du papier', async () => {
    const g = graphiqueCapital(r, { cible: 20_000_000, aujourdhui: LE_14, inflation: 0.03, nominal: false, avecBande: true, depart: { jour: 30, mois: 6, annee: 2042 } }, f);
    const svg = svgGraphique(g);
    expect(svg).not.toMatch(/var\(|--nakori/);
    const doc = { organisme: 'O', dateDocument: '14/12/2026', plan: 'P', phrase: 'Phrase.', chiffres: [['Capital', '1', 'note']] as [string, string, string][], hypotheses: [['Rendement', '5 %']] as [string, string][], sensibilites: { entetes: [], lignes: [] }, tableauCapital: g.tableau, graphique: svg };
    const base64 = await rendrePdf(definitionProjectionPdf(doc));
    const fichier = join(mkdtempSync(join(tmpdir(), 'projection-pdf-')), 'graphique.pdf');
    writeFileSync(fichier, Buffer.from(base64, 'base64'));
    const texte = execFileSync('pdftotext', ['-layout', fichier, '-'], { encoding: 'utf8' });
    const dates = texte.match(/\b\d\d\/\d{4}\b/g) ?? [];
    expect(dates.length).toBeGreaterThanOrEqual(5);
    for (const attendu of ['12/2026', '06/2042', 'Départ', 'Capital projeté', 'Capital cible', 'Médiane simulée', 'centiles 10 à 90']) expect(texte).toContain(attendu);
    // une page : le graphique tient avec le reste
    expect(execFileSync('pdfinfo', [fichier], { encoding: 'utf8' })).toMatch(/Pages:\s+1\b/);
  });
});
