import type { DefinitionModule, IdModule } from '../../modules/types';
import { Icone } from '../../ui/Icone';

// Barre de navigation du téléphone : trois premiers modules et « Plus ».
export function BarreInferieure({
  modules,
  moduleActif,
  menuPlusOuvert,
  surModule,
  surPlus,
}: {
  modules: readonly DefinitionModule[];
  moduleActif: IdModule | null;
  menuPlusOuvert: boolean;
  surModule: (id: IdModule) => void;
  surPlus: () => void;
}) {
  return (
    <nav class="barre-inferieure" aria-label="Navigation mobile">
      {modules.slice(0, 3).map((m) => (
        <button
          key={m.id}
          type="button"
          class={moduleActif === m.id ? 'entree-inferieure actif' : 'entree-inferieure'}
          aria-current={moduleActif === m.id ? 'page' : undefined}
          onClick={() => surModule(m.id)}
        >
          <Icone nom={m.icone} taille={20} />
          <span>{m.nomCourt}</span>
        </button>
      ))}
      <button
        type="button"
        class={menuPlusOuvert ? 'entree-inferieure actif' : 'entree-inferieure'}
        aria-expanded={menuPlusOuvert}
        aria-controls="menu-plus"
        onClick={surPlus}
      >
        <Icone nom="bouton-plus" taille={20} />
        <span>Plus</span>
      </button>
    </nav>
  );
}
