// Espace de travail d'un module : barre contextuelle, en-tête, outils, message, vue courante,
// dialogues. Tout vient de la définition du module.
import { Dialogue } from './Dialogue';
import { BarreOutils } from './liste/BarreOutils';
import { FeuilleActions } from './liste/FeuilleActions';
import { FormulaireFiche } from './formulaire/FormulaireFiche';
import { IconeChevronGauche } from './IconesEspace';
import { ListeModule } from './liste/ListeModule';
import { ApercuModule } from './documents/ApercuModule';
import { PageFiche } from './fiche/PageFiche';
import type { EntreesEspace } from './entrees-espace';
import { useEspaceModule } from './use-espace-module';
import './espace.css';

export function EspaceModule(entrees: EntreesEspace) {
  const espace = useEspaceModule(entrees);
  const { module, droits } = entrees;
  const { vue, formulaire, feuille, suppression } = espace;
  const titreContexte =
    vue === 'formulaire'
      ? `${formulaire.idEdite ? 'Modifier' : 'Nouveau'} · ${module.objetCentral}`
      : `Fiche · ${module.objetCentral}`;

  return (
    <section
      class={`nk-espace${entrees.estTelephone ? ' nk-espace-telephone' : ''}`}
      data-module={entrees.module.id}
      aria-labelledby="nk-titre-module"
      aria-busy={espace.documents.occupe}
    >
      {vue !== 'liste' && (
        <nav class="nk-barre-contexte" aria-label="Barre contextuelle">
          <button type="button" class="nk-bouton nk-bouton-petit" onClick={espace.quitterVue}>
            <IconeChevronGauche /> Retour
          </button>
          <span class="nk-contexte-titre">{titreContexte}</span>
          <button type="button" class="nk-bouton nk-bouton-petit" onClick={espace.quitterVue}>
            {vue === 'formulaire' ? 'Annuler' : 'Fermer'}
          </button>
        </nav>
      )}
      <header class="nk-espace-tete">
        <div>
          <h1 id="nk-titre-module">{module.nom}</h1>
          <p class="nk-compte" data-testid="ligne-compte">
            {espace.liste.ligneCompte}
          </p>
        </div>
        {vue !== 'liste' && !entrees.estTelephone && (
          <button type="button" class="nk-bouton" onClick={espace.quitterVue}>
            Retour à la liste
          </button>
        )}
        {vue === 'liste' && <BarreOutils espace={espace} />}
      </header>
      {/* zone vivante toujours en place : chaque nouveau message est annoncé */}
      <div class={espace.message !== '' ? 'nk-zone-message nk-message' : 'nk-zone-message'}>
        <span role="status">{espace.message}</span>
        {espace.message !== '' && (
          <button type="button" class="nk-bouton nk-bouton-petit" aria-label="Fermer le message" onClick={() => espace.setMessage('')}>
            Fermer
          </button>
        )}
      </div>
      {vue === 'liste' && <ListeModule espace={espace} />}
      {vue === 'fiche' && espace.ficheOuverte && <PageFiche espace={espace} fiche={espace.ficheOuverte} />}
      {vue === 'formulaire' && <FormulaireFiche espace={espace} />}
      {feuille && (
        <FeuilleActions
          module={module}
          fiche={feuille}
          peutEcrire={droits.ecrire}
          peutSupprimer={droits.supprimer}
          documents={espace.documents.actions}
          onFermer={() => espace.setFeuille(null)}
          onOuvrir={() => espace.ouvrirFiche(feuille)}
          onModifier={() => {
            espace.setFeuille(null);
            formulaire.ouvrirExistant(feuille);
          }}
          onSupprimer={() => espace.supprimerDepuisFeuille(feuille)}
        />
      )}
      <ApercuModule documents={espace.documents} idModule={module.id} message={espace.message} />
      {suppression && (
        <Dialogue titre="Confirmer la suppression" role="alertdialog" onFermer={espace.annulerSuppression}>
          <p>
            Voulez-vous supprimer définitivement {suppression.libelle} ? Cette opération est enregistrée dans le journal
            d'audit SHA-256.
          </p>
          <div class="nk-dialogue-boutons">
            <button type="button" class="nk-bouton" data-focus-initial onClick={espace.annulerSuppression}>
              Annuler
            </button>
            <button type="button" class="nk-bouton nk-danger" onClick={() => void espace.confirmerSuppression()}>
              Confirmer la suppression
            </button>
          </div>
        </Dialogue>
      )}
    </section>
  );
}
