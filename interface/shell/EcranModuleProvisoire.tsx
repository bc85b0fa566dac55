import { moduleParId } from '../modules/registre';
import type { ProprietesEcran } from './ecrans';
import { Icone } from './Icone';

// Affichage d'attente du module courant : son nom et son nombre de fiches.
export function EcranModuleProvisoire({ racine }: ProprietesEcran) {
  const module = moduleParId(racine.moduleId);
  const n = racine.nombresFiches[module.id] ?? 0;
  return (
    <section class="ecran-module-provisoire" aria-labelledby="titre-module-provisoire">
      <h1 id="titre-module-provisoire">
        <Icone nom={module.icone} taille={18} /> {module.nom}
      </h1>
      <p>
        {n} {n > 1 ? 'éléments' : 'élément'}
      </p>
    </section>
  );
}
