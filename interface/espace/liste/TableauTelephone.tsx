// Liste compacte du téléphone : trois colonnes courtes, menu « ⋮ » par ligne, ligne de totaux.
import { useMemo, useRef } from 'preact/hooks';
import { cleAffichageFiche } from '../../modules/cle-affichage';
import type { Fiche } from '../../modules/types';
import { BadgeStatut } from '../fiche/BadgeStatut';
import { celluleInsecable } from './cellules-liste';
import { colonnesTelephone } from '../disposition/colonnes-telephone';
import { totalColonne } from './liste-affichee';
import { formaterMontant, formaterTotal } from '../format/montants';
import type { ProprietesTableau } from './proprietes-tableau';
import { valeurEnTexte } from './recherche';
import { LigneEspace } from './LigneEspace';
import { estMontantEcrit } from './MontantInsecable';
import { useFenetreLignes } from './use-fenetre-lignes';

export function TableauTelephone(props: ProprietesTableau & {
  basculer: (id: string) => void;
  trier: (cle: string) => void;
  ouvrir: (fiche: Fiche) => void;
  ouvrirActions: (fiche: Fiche) => void;
}) {
  const { module, fiches, devise, tri } = props;
  const colonnes = useMemo(() => colonnesTelephone(module), [module]);
  const insecables = useMemo(
    () => colonnes.map((c) => c.estMontant || celluleInsecable(module.champs.find((ch) => ch.cle === c.cle) ?? c)),
    [colonnes, module],
  );
  const avecTotaux = fiches.length > 0 && colonnes.some((c) => c.estMontant);
  const totaux = useMemo(
    () => (avecTotaux ? colonnes.map((c) => (c.estMontant ? totalColonne(fiches, c.cle) : null)) : []),
    [avecTotaux, colonnes, fiches],
  );
  // un total hors limites est un message : il se replie au lieu d'élargir la colonne
  const textesTotaux = totaux.map((t) => (t === null ? '' : formaterTotal(t, devise)));
  const choisies = useMemo(() => new Set(props.selection), [props.selection]);
  const { corps, debut, fin, avant, apres } = useFenetreLignes(fiches, `telephone-${module.id}`);
  const rappels = useRef(props);
  rappels.current = props;

  return (
    <div class="nk-tableau-cadre">
      <table class="nk-tableau nk-tableau-telephone" aria-rowcount={fiches.length + 1}>
        <thead>
          <tr aria-rowindex={1}>
            <th class="nk-col-case">
              <input type="checkbox" aria-label="Tout sélectionner" checked={props.toutSelectionne} onChange={props.basculerTout} />
            </th>
            {colonnes.map((c) => (
              <th
                key={c.cle}
                scope="col"
                style={{ textAlign: c.align }}
                class="nk-entete-triable"
                tabIndex={0}
                onClick={() => props.trier(c.cle)}
                onKeyDown={(ev) => {
                  if (ev.key !== 'Enter' && ev.key !== ' ') return;
                  ev.preventDefault();
                  props.trier(c.cle);
                }}
                aria-sort={tri.triColonne === c.cle ? (tri.triSens === 'asc' ? 'ascending' : 'descending') : undefined}
              >
                {c.libelleCourt}
                {tri.triColonne === c.cle ? (tri.triSens === 'asc' ? ' ▲' : ' ▼') : ''}
              </th>
            ))}
            <th scope="col" class="nk-col-actions">
              ⋮
            </th>
          </tr>
        </thead>
        <tbody ref={corps}>
          <LigneEspace hauteur={avant} colonnes={colonnes.length + 2} />
          {fiches.slice(debut, fin).map((fiche, k) => {
            const id = String(fiche.id);
            const cle = cleAffichageFiche(module, fiche);
            return (
              <tr key={id} class={choisies.has(id) ? 'nk-ligne-choisie' : undefined} data-ligne={id} aria-rowindex={debut + k + 2}>
                <td class="nk-col-case">
                  <input
                    type="checkbox"
                    checked={choisies.has(id)}
                    aria-label={`Sélectionner ${valeurEnTexte(fiche[colonnes[0]?.cle ?? 'id']) || id}`}
                    onChange={() => rappels.current.basculer(id)}
                  />
                </td>
                {colonnes.map((c, i) => (
                  <td
                    key={c.cle}
                    style={{ textAlign: c.align }}
                    class={insecables[i] ? 'nk-cellule-insecable' : undefined}
                    onClick={() => rappels.current.ouvrir(fiche)}
                  >
                    {i === 0 && fiche.est_exemple === true && <span class="nk-badge nk-badge-exemple">EX</span>}
                    {c.type === 'statut' ? (
                      <BadgeStatut statut={fiche[c.cle]} />
                    ) : c.estMontant ? (
                      formaterMontant(fiche[c.cle], devise)
                    ) : (
                      valeurEnTexte(fiche[c.cle])
                    )}
                  </td>
                ))}
                <td class="nk-col-actions">
                  <button
                    type="button"
                    class="nk-bouton nk-bouton-petit"
                    aria-label={`Actions pour ${cle}`}
                    aria-haspopup="dialog"
                    onClick={() => rappels.current.ouvrirActions(fiche)}
                  >
                    ⋮
                  </button>
                </td>
              </tr>
            );
          })}
          <LigneEspace hauteur={apres} colonnes={colonnes.length + 2} />
        </tbody>
        {avecTotaux && (
          <tfoot>
            <tr class="nk-ligne-totaux">
              <td />
              {colonnes.map((c, i) => (
                <td key={c.cle} style={{ textAlign: c.align }} class={estMontantEcrit(textesTotaux[i] ?? '') ? 'nk-montant' : undefined}>
                  {i === 0 ? `Total (${fiches.length})` : textesTotaux[i]}
                </td>
              ))}
              <td />
            </tr>
          </tfoot>
        )}
      </table>
    </div>
  );
}
