import type { DefinitionModule, IdModule } from '../../modules/types';
import { type CleEcran, type Disposition } from '../../ecrans/ecrans';
import { ECRANS } from './table-ecrans';
import { Icone } from '../../ui/Icone';
import type { EntreeEcran } from './menus';

// Barre latérale (tablette : icônes et petits libellés ; large : libellés complets).
export function BarreLaterale({
  disposition,
  modules,
  outils,
  ecran,
  moduleId,
  surEcran,
  surModule,
}: {
  disposition: Disposition;
  modules: readonly DefinitionModule[];
  outils: EntreeEcran[];
  ecran: CleEcran;
  moduleId: IdModule;
  surEcran: (cle: CleEcran) => void;
  surModule: (id: IdModule) => void;
}) {
  const large = disposition === 'large';
  const entree = (cle: string, icone: string, libelle: string, actif: boolean, surClic: () => void, infobulle?: string) => (
    <li key={cle}>
      <button
        type="button"
        class={actif ? 'entree-laterale actif' : 'entree-laterale'}
        aria-current={actif ? 'page' : undefined}
        title={infobulle}
        onClick={surClic}
      >
        <Icone nom={icone} taille={18} />
        <span>{libelle}</span>
      </button>
    </li>
  );
  return (
    <nav class="barre-laterale" aria-label="Navigation principale">
      <ul>
        {entree('accueil', ECRANS.accueil.icone, ECRANS.accueil.titreDefaut, ecran === 'accueil', () => surEcran('accueil'))}
        {modules.map((m) =>
          entree(m.id, m.icone, large ? m.nom : m.nomCourt, ecran === 'module' && moduleId === m.id, () => surModule(m.id), large ? undefined : m.nom),
        )}
        {outils.map((o) => entree(o.cle, o.icone, o.libelle, ecran === o.cle, () => surEcran(o.cle)))}
      </ul>
    </nav>
  );
}
