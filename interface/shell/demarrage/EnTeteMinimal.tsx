import { NOM_PRODUIT } from '../../hote/configuration';
import type { Disposition } from '../../ecrans/ecrans';

// En-tête des écrans hors session : icône, logo de la marque (larges écrans) et nom.
export function EnTeteMinimal({ disposition }: { disposition: Disposition }) {
  return (
    <header class="entete entete-minimal">
      <img class="entete-icone-app" src="./medias/logos/icone-application.svg" alt="" width={32} height={32} />
      {disposition === 'large' && <img class="entete-logo-marque" src="./medias/logos/logo-marque.svg" alt="NAKORI" height={24} />}
      <span class="entete-titre">{NOM_PRODUIT}</span>
    </header>
  );
}
