// Un champ du formulaire : libellé, saisie du registre, indication, compteur près de la limite,
// ligne d'erreur liée. Un nombre mal formé ou un texte trop long est signalé dès la frappe.
import { useState } from 'preact/hooks';
import { erreurValeur } from '../../modules/controle-valeurs';
import { longueurMaximale } from '../../modules/limites';
import type { DefinitionChamp } from '../../modules/types';
import { compteurCaracteres } from '../../ui/compteur-caracteres';
import { CompteurCaracteres } from '../../ui/CompteurCaracteres';
import { libelleAffiche } from '../disposition/appariement-telephone';
import type { PlacementChamp } from '../disposition/disposition-champs';
import { caracteresMinimum, caracteresValeur } from '../disposition/largeur-minimale';
import { SAISIES, type ProprietesSaisie } from '../saisies/saisies-champ';
import { bulleLibelle, exempleSaisie, indicationChamp } from '../saisies/textes-champ';

export function ChampFormulaire(props: {
  prefixe: string;
  champ: DefinitionChamp;
  valeur: unknown;
  devise: string;
  erreur?: string;
  placement?: PlacementChamp;
  onChange: (cle: string, valeur: unknown) => void;
  sansChoixVide?: boolean;
  suggestions?: readonly string[];
  creationRapide?: ProprietesSaisie['creationRapide'];
  /** La création rapide n'affiche pas d'indication sous les champs. */
  sansIndication?: boolean;
}) {
  const { champ, placement } = props;
  const [erreurPropre, setErreurPropre] = useState<string | undefined>(undefined);
  const erreur = erreurPropre ?? erreurValeur(champ, props.valeur) ?? props.erreur;
  const id = `${props.prefixe}-${champ.cle}`;
  const idIndication = `${id}-indication`;
  const idErreur = `${id}-erreur`;
  const idCompteur = `${id}-compteur`;
  const compteur = compteurCaracteres(props.valeur, longueurMaximale(champ));
  const libelle = libelleAffiche(champ, props.devise);
  const indication = indicationChamp(champ);
  const Saisie = SAISIES[champ.type];
  const decrit = [erreur ? idErreur : '', compteur ? idCompteur : '', props.sansIndication ? '' : idIndication]
    .filter(Boolean)
    .join(' ');

  return (
    <div
      class={`nk-champ nk-champ-${placement?.telephone ?? 'full'} nk-profil-${placement?.profil ?? 'genereux'}`}
      style={{
        '--nk-largeur': `${placement?.pourcentage ?? 100}%`,
        '--nk-largeur-min': `calc(${caracteresMinimum(champ, props.devise)}ch + 34px)`,
        '--nk-largeur-valeur': `calc(${caracteresValeur(champ, props.valeur, props.devise)}ch + 34px)`,
      }}
      data-cle={champ.cle}
    >
      <div class="nk-champ-tete">
        <label for={id} title={bulleLibelle(champ)}>
          {libelle}
        </label>
        <span class="nk-aide" title={indication} aria-hidden="true">
          ?
        </span>
      </div>
      <Saisie
        champ={champ}
        id={id}
        valeur={props.valeur}
        devise={props.devise}
        libelle={libelle}
        exemple={exempleSaisie(champ)}
        invalide={erreur !== undefined}
        idDescription={decrit || undefined}
        onChange={(v) => props.onChange(champ.cle, v)}
        definirErreurPropre={setErreurPropre}
        sansChoixVide={props.sansChoixVide}
        suggestions={props.suggestions}
        creationRapide={props.creationRapide}
      />
      <CompteurCaracteres id={idCompteur} compteur={compteur} />
      {!props.sansIndication && (
        <p class="nk-indication" id={idIndication}>
          {indication}
        </p>
      )}
      {erreur && (
        <p class="nk-erreur" id={idErreur} role="alert">
          {erreur}
        </p>
      )}
    </div>
  );
}
