// Création rapide d'une fiche référencée, sans quitter le formulaire.
import { Fragment } from 'preact';
import { useMemo, useRef } from 'preact/hooks';
import { ChampFormulaire } from './ChampFormulaire';
import { Dialogue } from '../Dialogue';
import { champsCreationRapide, placerChamps } from '../disposition/disposition-champs';
import type { CreationRapide } from './use-formulaire';
import { sautDeLigne } from './saut-de-ligne';
import { useTetesAlignees } from './use-tetes-alignees';

export function DialogueCreationRapide(props: {
  creation: CreationRapide;
  devise: string;
  onChange: (cle: string, valeur: unknown) => void;
  onFermer: () => void;
  onSoumettre: () => void;
}) {
  const { module, valeurs, erreur } = props.creation;
  const champs = useMemo(() => champsCreationRapide(module.champs), [module]);
  const placements = useMemo(() => placerChamps(champs, props.devise), [champs, props.devise]);
  const refChamps = useRef<HTMLFormElement>(null);
  useTetesAlignees(refChamps, placements);
  return (
    <Dialogue
      titre={`Création rapide — ${module.objetCentral}`}
      nomAccessible={`Création rapide : ${module.objetCentral}`}
      onFermer={props.onFermer}
      classe="nk-dialogue-large"
    >
      <button type="button" class="nk-bouton nk-bouton-petit nk-dialogue-fermer" onClick={props.onFermer}>
        Fermer
      </button>
      <form
        ref={refChamps}
        class="nk-champs"
        noValidate
        onSubmit={(ev) => {
          ev.preventDefault();
          props.onSoumettre();
        }}
      >
        {champs.map((c, i) => (
          <Fragment key={c.cle}>
          {sautDeLigne(placements, champs, i)}
          <ChampFormulaire
            prefixe={`rapide-${module.id}`}
            champ={c}
            valeur={valeurs[c.cle]}
            devise={props.devise}
            placement={placements.get(c.cle)}
            onChange={props.onChange}
            sansChoixVide
            sansIndication
          />
          </Fragment>
        ))}
        {erreur && (
          <p class="nk-erreur nk-erreur-dialogue" role="alert">
            {erreur}
          </p>
        )}
        <div class="nk-dialogue-boutons">
          <button type="button" class="nk-bouton" onClick={props.onFermer}>
            Annuler
          </button>
          <button type="submit" class="nk-bouton nk-bouton-principal">
            Créer et sélectionner
          </button>
        </div>
      </form>
    </Dialogue>
  );
}
