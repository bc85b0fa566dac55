// Vue formulaire : champs placés d'après la définition, création rapide, dialogue de sortie.
import { Fragment } from 'preact';
import { useEffect, useMemo, useRef } from 'preact/hooks';
import { moduleParTable } from '../../modules/registre';
import { ChampFormulaire } from './ChampFormulaire';
import { Dialogue } from '../Dialogue';
import { DialogueCreationRapide } from './DialogueCreationRapide';
import { placerChamps } from '../disposition/disposition-champs';
import { IconeFormation } from '../IconesEspace';
import type { EspaceModuleEtat } from '../use-espace-module';
import { useTetesAlignees } from './use-tetes-alignees';
import { sautDeLigne } from './saut-de-ligne';
import { useSuggestions } from './use-suggestions';
import { messageChangementExterieur } from './changement-exterieur';

/** Bouton d'enregistrement d'une fiche existante, nommé aussi par l'annonce d'un changement fait ailleurs. */
const LIBELLE_METTRE_A_JOUR = 'Mettre à jour';

export function FormulaireFiche({ espace }: { espace: EspaceModuleEtat }) {
  const { entrees, formulaire, liste } = espace;
  const { module, devise, droits } = entrees;
  const placements = useMemo(() => placerChamps(module.champs, devise), [module, devise]);
  const refChamps = useRef<HTMLFormElement>(null);
  useTetesAlignees(refChamps, placements);
  // formulaire ouvert : le focus va au premier champ saisissable (et non au corps de la page)
  useEffect(() => {
    refChamps.current
      ?.querySelector<HTMLElement>('input:not([type="hidden"]):not([disabled]):not([readonly]), select:not([disabled]), textarea:not([disabled]):not([readonly])')
      ?.focus();
  }, []);
  // enregistrement refusé : le focus va au premier champ en erreur
  useEffect(() => {
    if (formulaire.refus > 0) refChamps.current?.querySelector<HTMLElement>('[aria-invalid="true"]')?.focus();
  }, [formulaire.refus]);
  const suggestions = useSuggestions(module, entrees.modeFormation, entrees.tablesPrincipal, liste.fiches);
  const modification = formulaire.idEdite !== null;

  return (
    <section class="nk-formulaire" aria-labelledby="nk-titre-formulaire">
      <div class="nk-formulaire-tete">
        <h2 id="nk-titre-formulaire">
          {modification ? 'Modifier' : 'Enregistrer'} — {module.objetCentral}
        </h2>
        {!modification && !entrees.modeFormation && entrees.demarrerFormation && (
          <button type="button" class="nk-bouton nk-bouton-petit" onClick={entrees.demarrerFormation}>
            <IconeFormation /> S'entraîner sur ce formulaire
          </button>
        )}
      </div>
      {modification && formulaire.exterieur && (
        <div class="nk-message nk-alerte-exterieur" role="alert" data-testid="changement-exterieur">
          <span>{messageChangementExterieur(formulaire.exterieur.fiche, LIBELLE_METTRE_A_JOUR)}</span>
          {formulaire.exterieur.fiche && (
            <button type="button" class="nk-bouton nk-bouton-petit" onClick={formulaire.reprendreFiche}>
              Recharger la fiche
            </button>
          )}
        </div>
      )}
      <form
        ref={refChamps}
        class="nk-champs"
        noValidate
        onSubmit={(ev) => {
          ev.preventDefault();
          void formulaire.enregistrer();
        }}
      >
        {module.champs.map((champ, i) => {
          const cible = champ.reference ? moduleParTable(champ.reference) : undefined;
          return (
            <Fragment key={champ.cle}>
            {sautDeLigne(placements, module.champs, i)}
            <ChampFormulaire
              prefixe={`champ-${module.id}`}
              champ={champ}
              valeur={formulaire.calculees[champ.cle]}
              devise={devise}
              erreur={formulaire.erreurs[champ.cle]}
              placement={placements.get(champ.cle)}
              onChange={formulaire.changer}
              suggestions={champ.reference ? suggestions[champ.reference] : undefined}
              creationRapide={
                cible && droits.ecrire
                  ? { objet: cible.objetCentral, ouvrir: () => formulaire.ouvrirCreationRapide(champ.cle) }
                  : undefined
              }
            />
            </Fragment>
          );
        })}
        <div class="nk-formulaire-boutons">
          <button type="button" class="nk-bouton" onClick={formulaire.quitter}>
            Annuler
          </button>
          <button type="submit" class="nk-bouton nk-bouton-principal" disabled={formulaire.enCours}>
            {modification ? LIBELLE_METTRE_A_JOUR : 'Enregistrer'}
          </button>
        </div>
      </form>
      {formulaire.creationRapide && (
        <DialogueCreationRapide
          creation={formulaire.creationRapide}
          devise={devise}
          onChange={formulaire.changerCreationRapide}
          onFermer={formulaire.fermerCreationRapide}
          onSoumettre={() => void formulaire.soumettreCreationRapide()}
        />
      )}
      {formulaire.dialogueOuvert && (
        <Dialogue titre="Modifications non enregistrées" onFermer={() => formulaire.setDialogueOuvert(false)}>
          <p>
            Vous avez commencé à renseigner ce formulaire. Souhaitez-vous enregistrer avant de quitter ou abandonner vos
            modifications ?
          </p>
          <div class="nk-dialogue-boutons">
            <button type="button" class="nk-bouton" data-focus-initial onClick={() => formulaire.setDialogueOuvert(false)}>
              Continuer la saisie
            </button>
            <button type="button" class="nk-bouton nk-danger" onClick={formulaire.abandonner}>
              Abandonner
            </button>
            <button type="button" class="nk-bouton nk-bouton-principal" onClick={() => void formulaire.enregistrer()}>
              Enregistrer
            </button>
          </div>
        </Dialogue>
      )}
    </section>
  );
}
