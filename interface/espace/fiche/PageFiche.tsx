// Page fiche : titre, version, badge de statut, grille des champs, actions.
import type { Fiche } from '../../modules/types';
import { BadgeStatut } from './BadgeStatut';
import { champStatut } from '../liste/liste-affichee';
import { libelleCourt } from '../format/libelles';
import { estMontant } from '../format/regles-montant';
import { MontantInsecable } from '../liste/MontantInsecable';
import { casePleineLargeur, titrePageFiche, valeurPageFiche } from './resume-fiche';
import { SelecteurOrientation } from '../../documents/SelecteurOrientation';
import { CLASSES_ORIENTATION } from '../liste/classes-orientation';
import type { EspaceModuleEtat } from '../use-espace-module';

export function PageFiche({ espace, fiche }: { espace: EspaceModuleEtat; fiche: Fiche }) {
  const { entrees, orientations, formulaire } = espace;
  const { module, devise, droits } = entrees;
  const { actions: documents, occupe } = espace.documents;
  const statut = champStatut(module);
  const valeurStatut = statut ? fiche[statut.cle] : undefined;
  return (
    <article class="nk-page-fiche" aria-labelledby="nk-titre-fiche">
      <header class="nk-page-fiche-tete">
        <div>
          <h2 id="nk-titre-fiche">{titrePageFiche(module, fiche)}</h2>
          <p class="nk-version">Version {String(fiche.version_enregistrement ?? '')}</p>
        </div>
        {statut && <BadgeStatut statut={valeurStatut} />}
      </header>
      <dl class="nk-grille-fiche">
        {module.champs.map((champ) => {
          const v = fiche[champ.cle];
          const texte = valeurPageFiche(champ, v, devise);
          return (
            <div key={champ.cle} class={`nk-case-fiche${casePleineLargeur(champ, texte) ? ' nk-pleine-largeur' : ''}`}>
              <dt>{libelleCourt(champ, devise)}</dt>
              <dd>
                {champ.type === 'statut' && texte !== '—' ? (
                  <BadgeStatut statut={v} />
                ) : estMontant(champ.cle, champ.type) ? (
                  <MontantInsecable texte={texte} />
                ) : (
                  texte
                )}
              </dd>
            </div>
          );
        })}
      </dl>
      <div class="nk-actions-fiche">
        {droits.supprimer && (
          <button type="button" class="nk-bouton nk-danger" onClick={espace.supprimerFicheOuverte}>
            Supprimer
          </button>
        )}
        {droits.ecrire && (
          <button type="button" class="nk-bouton" onClick={() => formulaire.ouvrirExistant(fiche)}>
            Modifier
          </button>
        )}
        <button type="button" class="nk-bouton" onClick={() => void espace.partagerWhatsApp()}>
          WhatsApp
        </button>
        <SelecteurOrientation
          classes={CLASSES_ORIENTATION}
          prefixe="orientation-fiche"
          valeur={orientations.fiche}
          surChoix={(o) => orientations.choisir('fiche', o)}
        />
        <button type="button" class="nk-bouton" disabled={occupe} onClick={() => documents.apercuFiche(fiche)}>
          Aperçu
        </button>
        <button type="button" class="nk-bouton" disabled={occupe} onClick={() => documents.imprimerFiche(fiche)}>
          Imprimer
        </button>
        <button
          type="button"
          class="nk-bouton nk-bouton-principal"
          disabled={occupe}
          aria-busy={occupe}
          onClick={() => (entrees.estTelephone ? documents.apercuFiche(fiche) : documents.exporterFiche(fiche))}
        >
          {entrees.estTelephone ? 'PDF interne' : 'Exporter PDF'}
        </button>
      </div>
    </article>
  );
}
