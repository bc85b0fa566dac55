// Tableau de la liste (écrans ordinaires, et téléphone en mode alignement).
import { memo } from 'preact/compat';
import { useMemo, useRef } from 'preact/hooks';
import type { AlignementCellule } from '../../documents/alignement';
import { LIGNE_ENTETE, resoudreCellule, type PreferencesTableau } from '../../documents/preferences-tableau';
import type { DefinitionChamp, DefinitionModule, Fiche } from '../../modules/types';
import { celluleInsecable, contenuCellule } from './cellules-liste';
import type { ProprietesTableau } from './proprietes-tableau';
import { IconeCrayon, IconeOeil } from '../IconesEspace';
import { valeurEnTexte } from './recherche';
import type { CibleAlignement } from './use-alignement';
import { LigneEspace } from './LigneEspace';
import { useFenetreLignes } from './use-fenetre-lignes';

export const COLONNES_TABLEAU = 6;
/** Un mot plus long que cela ne fixe pas la largeur de sa colonne : il est tronqué. */
const MOT_LONG = /\S{25,}/;

export interface ActionsTableau {
  trier: (cle: string) => void;
  basculer: (id: string) => void;
  ouvrir: (fiche: Fiche) => void;
  modifier: (fiche: Fiche) => void;
  cibler: (cible: CibleAlignement, activer: boolean) => void;
}

const styleCellule = (a: AlignementCellule) => ({ textAlign: a.h, verticalAlign: a.v });
/** Marges de la densité par classe : un cadre étroit les resserre (feuille de l'espace). */
const margeCellule = (a: AlignementCellule) => `nk-marge-${a.pad}`;

export function colonnesTableau(module: DefinitionModule): DefinitionChamp[] {
  return module.colonnes
    .slice(0, COLONNES_TABLEAU)
    .map((cle) => module.champs.find((c) => c.cle === cle))
    .filter((c): c is DefinitionChamp => c !== undefined);
}

interface ProprietesLigne {
  fiche: Fiche;
  numero: number;
  selectionnee: boolean;
  colonnes: DefinitionChamp[];
  devise: string;
  preferences: PreferencesTableau;
  modeAlignement: boolean;
  /** Clé de la colonne visée dans cette ligne, sinon null. */
  cleCible: string | null;
  peutEcrire: boolean;
  actions: { current: ActionsTableau };
}

const LigneListe = memo(function LigneListe(p: ProprietesLigne) {
  const id = String(p.fiche.id);
  const premiere = p.colonnes[0];
  const nom = premiere ? valeurEnTexte(p.fiche[premiere.cle]) || id : id;
  return (
    <tr class={p.selectionnee ? 'nk-ligne-choisie' : undefined} data-ligne={id} aria-rowindex={p.numero + 1}>
      <td class="nk-col-case">
        <input
          type="checkbox"
          checked={p.selectionnee}
          aria-label={`Sélectionner ${nom}`}
          onChange={() => p.actions.current.basculer(id)}
        />
      </td>
      {p.colonnes.map((champ, i) => {
        const a = resoudreCellule(p.preferences, id, champ.cle, champ.type);
        const cible = { ligne: id, cle: champ.cle, numero: p.numero };
        const insecable = celluleInsecable(champ);
        const classes = [margeCellule(a), insecable ? 'nk-cellule-insecable' : 'nk-cellule-texte', p.cleCible === champ.cle ? 'nk-cible' : '']
          .filter(Boolean)
          .join(' ');
        const contenu = contenuCellule(champ, p.fiche[champ.cle], p.devise);
        const exemple = i === 0 && p.fiche.est_exemple === true && <span class="nk-badge nk-badge-exemple">EXEMPLE</span>;
        return (
          <td
            key={champ.cle}
            style={styleCellule(a)}
            class={classes}
            onClick={p.modeAlignement ? () => p.actions.current.cibler(cible, false) : undefined}
            onDblClick={() => p.actions.current.cibler(cible, true)}
          >
            {insecable ? (
              <>
                {exemple}
                {contenu}
              </>
            ) : (
              // texte libre : replié aux espaces, tronqué au-delà de trois lignes (texte entier en bulle)
              <span
                class={typeof contenu === 'string' && MOT_LONG.test(contenu) ? 'nk-texte-replie nk-mot-long' : 'nk-texte-replie'}
                title={typeof contenu === 'string' ? contenu : undefined}
              >
                {exemple}
                {contenu}
              </span>
            )}
          </td>
        );
      })}
      <td class="nk-col-actions">
        <button type="button" class="nk-bouton nk-bouton-petit" title="Ouvrir" onClick={() => p.actions.current.ouvrir(p.fiche)}>
          <IconeOeil />
          <span class="nk-texte-ouvrir">Ouvrir</span>
        </button>
        {p.peutEcrire && (
          <button
            type="button"
            class="nk-bouton nk-bouton-petit nk-bouton-icone"
            aria-label="Modifier"
            title="Modifier"
            onClick={() => p.actions.current.modifier(p.fiche)}
          >
            <IconeCrayon />
          </button>
        )}
      </td>
    </tr>
  );
});

export function TableauListe(props: ProprietesTableau & {
  peutEcrire: boolean;
  preferences: PreferencesTableau;
  modeAlignement: boolean;
  cible: CibleAlignement | null;
  actions: ActionsTableau;
}) {
  const colonnes = useMemo(() => colonnesTableau(props.module), [props.module]);
  const actions = useRef(props.actions);
  actions.current = props.actions;
  const choisies = useMemo(() => new Set(props.selection), [props.selection]);
  const { corps, debut, fin, avant, apres } = useFenetreLignes(props.fiches, `large-${props.module.id}`);
  const { tri, modeAlignement, cible } = props;

  return (
    <div class="nk-tableau-cadre">
      <table class={`nk-tableau nk-densite-${props.preferences.densiteGlobale}`} aria-rowcount={props.fiches.length + 1}>
        <thead>
          <tr aria-rowindex={1}>
            <th class="nk-col-case">
              <input
                type="checkbox"
                aria-label="Tout sélectionner"
                checked={props.toutSelectionne}
                onChange={props.basculerTout}
              />
            </th>
            {colonnes.map((champ) => {
              const a = resoudreCellule(props.preferences, LIGNE_ENTETE, champ.cle, champ.type);
              const cibleEntete = { ligne: LIGNE_ENTETE, cle: champ.cle, numero: 0 };
              const sens = tri.triColonne === champ.cle ? (tri.triSens === 'asc' ? ' [A-Z]' : ' [Z-A]') : '';
              return (
                <th
                  key={champ.cle}
                  scope="col"
                  style={styleCellule(a)}
                  class={`nk-entete-triable ${margeCellule(a)}${cible?.ligne === LIGNE_ENTETE && cible.cle === champ.cle ? ' nk-cible' : ''}`}
                  aria-sort={tri.triColonne === champ.cle ? (tri.triSens === 'asc' ? 'ascending' : 'descending') : undefined}
                  title={modeAlignement ? 'Cliquer pour aligner cette colonne' : 'Cliquer pour trier (double-clic pour aligner)'}
                  tabIndex={0}
                  onClick={(ev) => {
                    if (modeAlignement) actions.current.cibler(cibleEntete, false);
                    // Le second clic d'un double clic ne retrie pas : il vise la colonne.
                    else if (ev.detail < 2) actions.current.trier(champ.cle);
                  }}
                  onKeyDown={(ev) => {
                    if (ev.key !== 'Enter' && ev.key !== ' ') return;
                    ev.preventDefault();
                    if (modeAlignement) actions.current.cibler(cibleEntete, false);
                    else actions.current.trier(champ.cle);
                  }}
                  onDblClick={() => actions.current.cibler(cibleEntete, true)}
                >
                  {champ.libelle}
                  {sens}
                </th>
              );
            })}
            <th scope="col" class="nk-col-actions">
              Actions
            </th>
          </tr>
        </thead>
        <tbody ref={corps}>
          <LigneEspace hauteur={avant} colonnes={colonnes.length + 2} />
          {props.fiches.slice(debut, fin).map((fiche, i) => (
            <LigneListe
              key={fiche.id}
              fiche={fiche}
              numero={debut + i + 1}
              selectionnee={choisies.has(String(fiche.id))}
              colonnes={colonnes}
              devise={props.devise}
              preferences={props.preferences}
              modeAlignement={modeAlignement}
              cleCible={cible && cible.ligne === String(fiche.id) ? cible.cle : null}
              peutEcrire={props.peutEcrire}
              actions={actions}
            />
          ))}
          <LigneEspace hauteur={apres} colonnes={colonnes.length + 2} />
        </tbody>
      </table>
    </div>
  );
}
