// Vue liste : indicateurs, recherche, filtre, sélection, tableau ou liste compacte.
import { useMemo } from 'preact/hooks';
import type { Fiche } from '../../modules/types';
import { BarreAlignement } from './BarreAlignement';
import { champStatut, FILTRE_TOUS } from './liste-affichee';
import { formaterTotal } from '../format/montants';
import { LONGUEUR_MONTANT_LARGE, MontantInsecable } from './MontantInsecable';
import type { ProprietesTableau } from './proprietes-tableau';
import { TableauListe, type ActionsTableau } from './TableauListe';
import { TableauTelephone } from './TableauTelephone';
import type { EspaceModuleEtat } from '../use-espace-module';
import { marquerPeint } from '../../hote/marques';

export function ListeModule({ espace }: { espace: EspaceModuleEtat }) {
  const { entrees, liste, alignement, formulaire } = espace;
  const { module, droits, devise } = entrees;
  const statut = champStatut(module);
  if (!liste.chargement) marquerPeint('nakori:liste-module');
  const communs: ProprietesTableau = {
    module,
    fiches: liste.affichees,
    devise,
    tri: liste.tri,
    selection: liste.selection,
    toutSelectionne: liste.toutSelectionne,
    basculerTout: liste.basculerToutSelectionner,
  };

  const actions: ActionsTableau = {
    trier: liste.trierPar,
    basculer: liste.basculerSelection,
    ouvrir: espace.ouvrirFiche,
    modifier: formulaire.ouvrirExistant,
    cibler: alignement.cibler,
  };
  const n = liste.selection.length;
  const indicateurs = useMemo(
    () =>
      liste.indicateurs.map((ind) => {
        const texte = ind.estMontant ? formaterTotal(ind.valeur, devise) : String(ind.valeur);
        const large = texte.length > LONGUEUR_MONTANT_LARGE;
        return (
          <div class={large ? 'nk-carte-indicateur nk-carte-large' : 'nk-carte-indicateur'} key={ind.libelle}>
            <span class="nk-indicateur-libelle">{ind.libelle}</span>
            <strong class="nk-indicateur-valeur">{ind.estMontant ? <MontantInsecable texte={texte} /> : texte}</strong>
          </div>
        );
      }),
    [liste.indicateurs, devise],
  );

  return (
    <>
      {alignement.actif && <BarreAlignement module={module} alignement={alignement} />}
      <div class="nk-indicateurs" aria-label="Indicateurs clés">
        {indicateurs}
      </div>
      <div class="nk-barre-recherche">
        <input
          type="search"
          class="nk-recherche"
          placeholder="Rechercher…"
          aria-label={`Rechercher dans ${module.nom}`}
          value={liste.recherche}
          onFocus={liste.viserRecherche}
          onInput={(ev) => liste.setRecherche(ev.currentTarget.value)}
        />
        {statut && statut.options && statut.options.length > 0 && (
          <select
            aria-label="Filtrer par statut"
            value={liste.filtreStatut}
            onChange={(ev) => liste.setFiltreStatut(ev.currentTarget.value)}
          >
            <option value={FILTRE_TOUS}>Tous</option>
            {statut.options.map((o) => (
              <option key={o} value={o}>
                {o}
              </option>
            ))}
          </select>
        )}
        {droits.ecrire && (
          <button
            type="button"
            class="nk-bouton nk-bouton-principal nk-bouton-ajout"
            aria-label={`Ajouter ${module.objetCentral}`}
            title={`Ajouter ${module.objetCentral}`}
            onClick={formulaire.ouvrirNouveau}
          >
            +
          </button>
        )}
      </div>
      {n > 0 && (
        <div class="nk-barre-selection" role="group" aria-label="Sélection">
          {droits.supprimer && (
            <button type="button" class="nk-bouton nk-danger" onClick={espace.supprimerSelection}>
              Supprimer ({n})
            </button>
          )}
          <button
            type="button"
            class="nk-bouton"
            disabled={espace.documents.occupe}
            onClick={() => espace.documents.actions.exporterSelection(espace.selectionAffichee)}
          >
            Exporter PDF sélection
          </button>
        </div>
      )}
      {liste.chargement && liste.fiches.length === 0 ? (
        <p class="nk-etat-liste">Chargement des données locales...</p>
      ) : liste.affichees.length === 0 ? (
        liste.fiches.length === 0 ? (
          <div class="nk-etat-liste">
            <p>Aucun élément enregistré dans {module.nom}.</p>
            {droits.ecrire && (
              <button type="button" class="nk-bouton nk-bouton-principal" onClick={formulaire.ouvrirNouveau}>
                Créer le premier élément
              </button>
            )}
          </div>
        ) : (
          <div class="nk-etat-liste">
            <p>Aucun résultat ne correspond à votre recherche ou à vos filtres.</p>
            <button type="button" class="nk-bouton" onClick={liste.effacerFiltres}>
              Effacer les filtres
            </button>
          </div>
        )
      ) : entrees.estTelephone && !alignement.actif ? (
        <TableauTelephone
          {...communs}
          basculer={liste.basculerSelection}
          trier={liste.trierPar}
          ouvrir={espace.ouvrirFiche}
          ouvrirActions={(f: Fiche) => espace.setFeuille(f)}
        />
      ) : (
        <TableauListe
          {...communs}
          peutEcrire={droits.ecrire}
          preferences={alignement.preferences}
          modeAlignement={alignement.actif}
          cible={alignement.cible}
          actions={actions}
        />
      )}
    </>
  );
}
