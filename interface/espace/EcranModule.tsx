// Écran « module » de la racine : l'espace de travail du module courant.
// Un autre module ou un changement de mode formation repart d'un espace neuf.
import { moduleParId } from '../modules/registre';
import type { ProprietesEcran } from '../ecrans/ecrans';
import { EspaceModule } from './EspaceModule';

export function EcranModule({ racine }: ProprietesEcran) {
  const module = moduleParId(racine.moduleId);
  return (
    <EspaceModule
      key={`${module.id}-${racine.modeFormation ? 'formation' : 'operationnel'}`}
      module={module}
      utilisateur={racine.utilisateur}
      compteId={racine.compte.id}
      droits={{ ecrire: racine.droits.peutEcrire, supprimer: racine.droits.peutSupprimer }}
      devise={racine.structure.devise}
      nomOrganisme={racine.structure.nomOrganisme}
      structure={racine.structure}
      modeFormation={racine.modeFormation}
      estTelephone={racine.estTelephone}
      tablesPrincipal={racine.estSecondaire ? racine.tablesPrincipal : null}
      envoyerMutation={racine.estSecondaire ? racine.envoyerMutation : null}
      donneesModifiees={racine.donneesModifiees}
      definirNonEnregistre={racine.definirNonEnregistre}
      signalerVue={racine.signalerVue}
      demarrerFormation={racine.modeFormation ? undefined : () => racine.demarrerFormation(module.id)}
    />
  );
}
