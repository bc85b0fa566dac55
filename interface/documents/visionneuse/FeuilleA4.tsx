// Feuille A4 de l'aperçu : une page du document comme le PDF la pose, aux mêmes tailles (1 pt du PDF
// vaut 1 pt CSS, la feuille fait 595 × 842 pt) : en-tête sur la première page seulement, tableau de la
// page, signature sur la dernière, pied sur chacune.

import type { JSX } from 'preact';
import type { AlignementCellule } from '../alignement';
import { fonctionSignataire, formatA4, nomSignataire, villeSignature, type DocumentA4 } from '../document-a4';
import { imagesAppliquees } from '../images-document';
import { HAUTEUR_LIGNE_ROBOTO } from '../pages/chasses-roboto';
import type { PageApercu } from '../pages/lignes-par-page';
import { enPt, fractionsColonnes, margesCellulePt, pourcentColonne, taillePoliceTableau } from '../pages/metriques-tableau';
import { dateDuJour } from '../../modules/valeurs-auto';

function styleCellule(doc: DocumentA4, a: Partial<AlignementCellule> | undefined, h: string): JSX.CSSProperties {
  const [haut, cotes, bas] = margesCellulePt(doc, a);
  return {
    textAlign: (a?.h ?? h) as JSX.CSSProperties['textAlign'],
    verticalAlign: a?.v ?? 'middle',
    padding: `${enPt(haut)} ${enPt(cotes)} ${enPt(bas)}`,
  };
}

function Tableau({ doc, page, derniere }: { doc: DocumentA4; page: PageApercu; derniere: boolean }) {
  const hCol = (k: number) => doc.alignements?.[k] ?? 'left';
  const fiche = doc.sorte === 'fiche';
  const n = doc.entetes.length;
  const lignes = doc.lignes.slice(page.debut, page.debut + page.nombre);
  const police = { fontSize: enPt(taillePoliceTableau(doc.orientation, n)), lineHeight: HAUTEUR_LIGNE_ROBOTO };
  return (
    <table class="nk-a4-tableau" style={police}>
      <colgroup>
        {fractionsColonnes(doc).map((f, k) => <col key={k} style={{ width: pourcentColonne(f) }} />)}
      </colgroup>
      <thead>
        <tr>
          {doc.entetes.map((t, k) => (
            <th key={k} style={styleCellule(doc, doc.alignementsEntetes?.[k], hCol(k))}>{t}</th>
          ))}
        </tr>
      </thead>
      <tbody>
        {lignes.map((ligne, i) => {
          const r = page.debut + i;
          // zébrure du PDF : rang dans tout le document, morceaux d'une rangée coupée compris
          const zebre = (doc.originesLignes?.[r] ?? r) % 2 === 1;
          return (
            <tr key={r} class={zebre ? 'nk-a4-zebre' : undefined}>
              {Array.from({ length: n }, (_, k) => (
                <td
                  key={k}
                  class={fiche && (k === 0 || k === 2) ? 'nk-a4-rubrique' : undefined}
                  style={styleCellule(doc, doc.alignementsCellules?.[r]?.[k], hCol(k))}
                >
                  {ligne[k] ?? ''}
                </td>
              ))}
            </tr>
          );
        })}
      </tbody>
      {derniere && doc.ligneTotaux && doc.ligneTotaux.length > 0 && (
        <tfoot>
          <tr class="nk-a4-totaux">
            {Array.from({ length: n }, (_, k) => (
              <td key={k} style={styleCellule(doc, { h: doc.alignements?.[k] ?? (k === 0 ? 'left' : 'right') }, 'left')}>
                {doc.ligneTotaux?.[k] ?? ''}
              </td>
            ))}
          </tr>
        </tfoot>
      )}
    </table>
  );
}

function Signature({ doc }: { doc: DocumentA4 }) {
  const s = doc.structure;
  const { signature, cachet } = imagesAppliquees(s);
  const nom = nomSignataire(s);
  return (
    <div class="nk-a4-signature">
      <div class="nk-a4-fait">Fait à {villeSignature(s)}, le {doc.dateDocument || dateDuJour()}</div>
      <div class="nk-a4-fonction">{fonctionSignataire(s)}</div>
      {signature || cachet ? (
        <>
          <div class="nk-a4-images">
            {signature && <img class="nk-a4-img-signature" src={signature} alt="Signature" />}
            {cachet && <img class="nk-a4-img-cachet" src={cachet} alt="Cachet" />}
          </div>
          <div class="nk-a4-importee">Signature importée</div>
        </>
      ) : (
        <div class="nk-a4-a-signer">Signature et cachet</div>
      )}
      {nom !== '' && <div class="nk-a4-nom">{nom}</div>}
    </div>
  );
}

/** En-tête du PDF : bandeau, organisme et niveaux, logo, mentions, double filet, titre. */
function EnTete({ doc }: { doc: DocumentA4 }) {
  const s = doc.structure;
  const { logo } = imagesAppliquees(s);
  const gauche = [s.nomOrganisme, ...(s.niveaux ?? [])].filter((l) => l.trim() !== '');
  const meta = [
    ...s.mentionsDroite.split(/\r?\n/).filter((l) => l.trim() !== ''),
    ...(doc.reference ? [`Réf. : ${doc.reference}`] : []),
    `Date : ${doc.dateDocument || dateDuJour()}`,
  ];
  return (
    <>
      <div class="nk-a4-bande" aria-hidden="true"><span /><span /></div>
      <div class="nk-a4-entete">
        <div class="nk-a4-org">{gauche.join('\n')}</div>
        <div class="nk-a4-logo">{logo && <img src={logo} alt="Logo entreprise" />}</div>
        <div class="nk-a4-meta">{meta.join('\n')}</div>
      </div>
      <div class="nk-a4-filets" aria-hidden="true" />
      <div class="nk-a4-titre">{doc.titre}</div>
    </>
  );
}

export function FeuilleA4(props: { document: DocumentA4; page: PageApercu; index: number; total: number }) {
  const { document: doc, page, index, total } = props;
  const paysage = doc.orientation === 'landscape';
  const derniere = index === total - 1;
  const format = formatA4(doc.orientation);
  return (
    <div class={`nk-a4-feuille ${paysage ? 'nk-a4-paysage' : 'nk-a4-portrait'}`} data-testid="apercu-feuille-a4" data-format={format}>
      <div class="nk-a4-contenu">
        {index === 0 && <EnTete doc={doc} />}
        {doc.entetes.length > 0 && <Tableau doc={doc} page={page} derniere={derniere} />}
        {derniere && <Signature doc={doc} />}
      </div>
      <div class="nk-a4-pied">
        <span>{doc.structure.nomOrganisme}</span>
        <strong>{`${format} · Page ${index + 1} / ${total}`}</strong>
      </div>
    </div>
  );
}
