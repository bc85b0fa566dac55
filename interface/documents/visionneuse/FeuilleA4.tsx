// Feuille A4 de l'aperçu : une page du document, en-tête, tableau de la page, signature et pied.

import type { JSX } from 'preact';
import { MARGES_CSS, type AlignementCellule } from '../alignement';
import { fonctionSignataire, formatA4, nomSignataire, villeSignature, type DocumentA4 } from '../document-a4';
import { imagesAppliquees } from '../images-document';
import type { PageApercu } from '../pages/lignes-par-page';
import { fractionsColonnes, pourcentColonne } from '../pages/metriques-tableau';
import { LIBELLES_ORIENTATION } from '../orientations';
import { dateDuJour } from '../../modules/valeurs-auto';

const styleCellule = (a: Partial<AlignementCellule> | undefined, h: string, densite: string): JSX.CSSProperties => ({
  textAlign: (a?.h ?? h) as JSX.CSSProperties['textAlign'],
  verticalAlign: a?.v ?? 'middle',
  padding: MARGES_CSS[a?.pad ?? (densite as AlignementCellule['pad'])] ?? MARGES_CSS.normal,
});

function Tableau({ doc, page, derniere }: { doc: DocumentA4; page: PageApercu; derniere: boolean }) {
  const densite = doc.densiteTableau ?? 'normal';
  const hCol = (k: number) => doc.alignements?.[k] ?? 'left';
  const fiche = doc.sorte === 'fiche';
  const n = doc.entetes.length;
  const lignes = doc.lignes.slice(page.debut, page.debut + page.nombre);
  return (
    <table class="nk-a4-tableau">
      <colgroup>
        {fractionsColonnes(doc).map((f, k) => <col key={k} style={{ width: pourcentColonne(f) }} />)}
      </colgroup>
      <thead>
        <tr>
          {doc.entetes.map((t, k) => (
            <th key={k} style={styleCellule(doc.alignementsEntetes?.[k], hCol(k), densite)}>{t}</th>
          ))}
        </tr>
      </thead>
      <tbody>
        {lignes.map((ligne, i) => {
          const r = page.debut + i;
          return (
            <tr key={r} class={i % 2 === 1 ? 'nk-a4-zebre' : undefined}>
              {Array.from({ length: n }, (_, k) => (
                <td
                  key={k}
                  class={fiche && (k === 0 || k === 2) ? 'nk-a4-rubrique' : undefined}
                  style={styleCellule(doc.alignementsCellules?.[r]?.[k], hCol(k), densite)}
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
              <td key={k} style={{ textAlign: doc.alignements?.[k] ?? (k === 0 ? 'left' : 'right'), padding: MARGES_CSS[densite] }}>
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

export function FeuilleA4(props: { document: DocumentA4; page: PageApercu; index: number; total: number }) {
  const { document: doc, page, index, total } = props;
  const paysage = doc.orientation === 'landscape';
  const s = doc.structure;
  const { logo } = imagesAppliquees(s);
  const derniere = index === total - 1;
  const meta = [
    ...s.mentionsDroite.split(/\r?\n/).filter((l) => l.trim() !== ''),
    ...(doc.reference ? [`Réf. : ${doc.reference}`] : []),
    `Date : ${doc.dateDocument || dateDuJour()}`,
    `Format : ${formatA4(doc.orientation)}`,
  ];
  const n = doc.entetes.length;
  return (
    <div class={`nk-a4-feuille ${paysage ? 'nk-a4-paysage' : 'nk-a4-portrait'}`} data-testid="apercu-feuille-a4">
      <div class="nk-a4-contenu">
        <div class="nk-a4-bande" aria-hidden="true"><span /><span /></div>
        <div class="nk-a4-entete">
          <div>
            <div class="nk-a4-org">{s.nomOrganisme}</div>
            {(s.niveaux ?? []).filter((l) => l.trim() !== '').map((l, i) => <div key={i} class="nk-a4-niveau">{l}</div>)}
          </div>
          <div class="nk-a4-logo">{logo && <img src={logo} alt="Logo entreprise" />}</div>
          <div class="nk-a4-meta">{meta.join('\n')}</div>
        </div>
        <div class="nk-a4-titre">{doc.titre}</div>
        <div class="nk-a4-sous-titre">
          {`Format ${LIBELLES_ORIENTATION[paysage ? 'landscape' : 'portrait']} (${paysage ? '297 × 210 mm' : '210 × 297 mm'})`}
          {n > 0 ? ` · ${n} colonnes` : ''}
        </div>
        {n > 0 && <Tableau doc={doc} page={page} derniere={derniere} />}
        {derniere && <Signature doc={doc} />}
      </div>
      <div class="nk-a4-pied">
        <span>{s.nomOrganisme}</span>
        <strong>{`${formatA4(doc.orientation)} · Page ${index + 1} / ${total}`}</strong>
      </div>
    </div>
  );
}
