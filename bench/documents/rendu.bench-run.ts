// État paysage de 1 000 lignes du module 1 : notre construction + rendu contre pdfmake brut
// (même lignes, mêmes colonnes, tableau simple), en alternance dans le même processus.
import { it } from 'vitest';
import pdfMake from 'pdfmake/build/pdfmake';
import vfs from 'pdfmake/build/vfs_fonts';
import { construireDocumentListe } from '../../interface/documents/construction/document-liste';
import { construireDefinitionPdf } from '../../interface/documents/pdf/definition-pdf';
import { chargerGenerateur } from '../../interface/documents/pdf/generateur';
import { policesRoboto } from '../../interface/documents/pdf/polices';
import { preferencesParDefaut } from '../../interface/documents/preferences-tableau';
import { estMontant } from '../../interface/espace/format/regles-montant';
import { formaterMontant } from '../../interface/espace/format/montants';
import { module1 } from '../../interface/modules/module1';

const NB_LIGNES = 1000;
const TOURS = Number(process.env.TOURS_DOCUMENTS ?? 9);

const fiches = Array.from({ length: NB_LIGNES }, (_, i) => ({
  ...module1.exemples[i % 3],
  id: `bench-${i}`,
  code_plan: `PLA-2026-${String(i).padStart(4, '0')}`,
  montant_attendu: 85_000_000 + i,
  montant_verse: 21_500_000,
  reste_a_payer: 63_500_000 + i,
}));
const structure = {
  nomOrganisme: 'Mon Entreprise', niveaux: [], mentionsDroite: 'République du Congo\nDevise : FCFA (XAF)', devise: 'FCFA',
  villeSignature: 'Brazzaville', signataireTitre: '', signataireNom: '', signataireFonction: 'Le Responsable',
  afficherLogo: false, apposerSignature: false, apposerCachet: false,
};

const construire = () =>
  construireDocumentListe(module1, fiches, {
    titre: `État — ${module1.nom}`, orientation: 'landscape', structure, formats: { formaterMontant, estMontant },
    dateDocument: '14/12/2026', preferences: preferencesParDefaut(),
  });

/** Tableau simple ; copies des lignes, car le générateur transforme les cellules reçues. */
function brut(entetes: readonly string[], lignes: readonly (readonly string[])[], memesMarges = false): Promise<string> {
  const marges = memesMarges
    ? { layout: { paddingTop: () => 4.8, paddingBottom: () => 4.8, paddingLeft: () => 5, paddingRight: () => 5 } }
    : {};
  const definition = {
    pageSize: 'A4', pageOrientation: 'landscape', pageMargins: [28, 28, 28, 42],
    content: [{ table: { headerRows: 1, widths: entetes.map(() => '*'), body: [[...entetes], ...lignes.map((l) => [...l])] }, ...marges }],
    defaultStyle: { font: 'Roboto', fontSize: 8 },
  };
  return new Promise((r) => pdfMake.createPdf(definition, null, policesRoboto(vfs), vfs).getBase64(r));
}

const mediane = (v: number[]) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)]!;

it('rendu d’un état de 1 000 lignes', async () => {
  const generateur = await chargerGenerateur();
  const reference = construire();
  const nous = async () => generateur.rendre(construireDefinitionPdf(construire()));
  const eux = () => brut(reference.entetes, reference.lignes);
  const euxMemesMarges = () => brut(reference.entetes, reference.lignes, true);
  const mesures = [nous, eux, euxMemesMarges];
  for (const m of mesures) await m();
  const temps: number[][] = mesures.map(() => []);
  const tailles = mesures.map(() => 0);
  for (let i = 0; i < TOURS; i++) {
    // Ordre tournant d'un tour à l'autre.
    for (let j = 0; j < mesures.length; j++) {
      const k = (i + j) % mesures.length;
      const debut = performance.now();
      const b64 = await mesures[k]!();
      temps[k]!.push(performance.now() - debut);
      tailles[k] = Math.round((b64.length * 3) / 4 / 1024);
    }
  }
  const [tNous, tEux, tMarges] = temps as [number[], number[], number[]];
  const debutConstruction = performance.now();
  for (let i = 0; i < 10; i++) construireDefinitionPdf(construire());
  const construction = (performance.now() - debutConstruction) / 10;
  const pages = (b64: string) => (Buffer.from(b64, 'base64').toString('latin1').match(/\/Type \/Page\b/g) ?? []).length;
  const nbPages = [pages(await nous()), pages(await eux()), pages(await euxMemesMarges())];
  const [mNous, mEux, mMarges] = [mediane(tNous), mediane(tEux), mediane(tMarges)];
  // Rapport de chaque paire de mesures voisines, moins sensible aux à-coups de la machine.
  const rapports = tNous.map((t, i) => t / tEux[i]!);
  console.log(
    [
      `État paysage module 1, ${NB_LIGNES} lignes, ${reference.entetes.length} colonnes, ${TOURS} tours alternés (médianes) :`,
      `  construction + rendu NAKORI   ${mNous.toFixed(0).padStart(6)} ms  (${tailles[0]} Kio, ${nbPages[0]} pages ; construction seule ${construction.toFixed(1)} ms)`,
      `  pdfmake brut, tableau simple  ${mEux.toFixed(0).padStart(6)} ms  (${tailles[1]} Kio, ${nbPages[1]} pages)`,
      `  pdfmake brut, mêmes marges    ${mMarges.toFixed(0).padStart(6)} ms  (${tailles[2]} Kio, ${nbPages[2]} pages)`,
      `  rapport des médianes          ${(mNous / mEux).toFixed(2)} ×  (cible ≤ 1,2 ×)`,
      `  médiane des rapports par tour ${mediane(rapports).toFixed(2)} ×`,
      `  à marges de cellule égales    ${(mNous / mMarges).toFixed(2)} ×`,
    ].join('\n'),
  );
});
