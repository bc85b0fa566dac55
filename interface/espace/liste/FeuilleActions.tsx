// Feuille d'actions d'une ligne de la liste téléphone.
import { useRef } from 'preact/hooks';
import { cleAffichageFiche } from '../../modules/cle-affichage';
import type { DefinitionModule, Fiche } from '../../modules/types';
import { clavierPiege, useFondInerte, usePiegeFocus } from '../../ui/piege-focus';
import type { ActionsDocuments } from '../documents/use-documents';

export function FeuilleActions(props: {
  module: DefinitionModule;
  fiche: Fiche;
  peutEcrire: boolean;
  peutSupprimer: boolean;
  documents: ActionsDocuments;
  onFermer: () => void;
  onOuvrir: () => void;
  onModifier: () => void;
  onSupprimer: () => void;
}) {
  const cle = cleAffichageFiche(props.module, props.fiche);
  const boite = useRef<HTMLDivElement>(null);
  // focus gardé dans la feuille, rendu au bouton de la ligne ; la page derrière est inerte
  const fermerRef = useRef(props.onFermer);
  fermerRef.current = props.onFermer;
  // fond rendu actif avant le retour du focus (défaits dans l'ordre des crochets)
  useFondInerte(boite, () => fermerRef.current());
  usePiegeFocus(boite, '.nk-feuille-entree');
  const { documents, fiche } = props;
  return (
    <div class="nk-voile nk-voile-bas" onMouseDown={(ev) => ev.target === ev.currentTarget && props.onFermer()}>
      <div
        ref={boite}
        class="nk-feuille"
        role="dialog"
        aria-modal="true"
        aria-label={`Actions — ${cle}`}
        onKeyDown={(ev) => clavierPiege(ev, boite.current, props.onFermer)}
      >
        <div class="nk-feuille-tete">
          <button type="button" class="nk-bouton nk-bouton-petit" onClick={props.onFermer}>
            Retour
          </button>
          <strong class="nk-feuille-titre">{cle}</strong>
          <button type="button" class="nk-bouton nk-bouton-petit" onClick={props.onFermer}>
            Fermer
          </button>
        </div>
        <button type="button" class="nk-feuille-entree" onClick={props.onOuvrir}>
          Ouvrir la fiche détaillée
        </button>
        {props.peutEcrire && (
          <button type="button" class="nk-feuille-entree" onClick={props.onModifier}>
            Modifier l'enregistrement
          </button>
        )}
        <button type="button" class="nk-feuille-entree" onClick={() => (props.onFermer(), documents.apercuFiche(fiche))}>
          Consulter / PDF A4 interne
        </button>
        <button type="button" class="nk-feuille-entree" onClick={() => (props.onFermer(), documents.imprimerFiche(fiche))}>
          Imprimer A4
        </button>
        {props.peutSupprimer && (
          <button type="button" class="nk-feuille-entree nk-danger" onClick={props.onSupprimer}>
            Supprimer
          </button>
        )}
      </div>
    </div>
  );
}
