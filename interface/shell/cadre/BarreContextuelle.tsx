import { ECRANS } from './table-ecrans';
import { Icone } from '../../ui/Icone';

// Barre des écrans secondaires : « Retour », titre, bouton du tableau de bord (son nom partout ;
// sur un téléphone, l'icône seule le montre).
export function BarreContextuelle({
  titre,
  boutonAccueil,
  surRetour,
  surAccueil,
}: {
  titre: string;
  boutonAccueil: boolean;
  surRetour: () => void;
  surAccueil: () => void;
}) {
  return (
    <div class="barre-contextuelle">
      <button type="button" class="bouton bouton-discret" onClick={surRetour}>
        <Icone nom="chevron-gauche" taille={16} /> Retour
      </button>
      <h1 class="barre-contextuelle-titre">{titre}</h1>
      {boutonAccueil ? (
        <button type="button" class="bouton bouton-discret bouton-tableau-de-bord" title={ECRANS.accueil.titreDefaut} onClick={surAccueil}>
          <Icone nom={ECRANS.accueil.icone} taille={16} /> <span class="libelle-tableau-de-bord">{ECRANS.accueil.titreDefaut}</span>
        </button>
      ) : (
        <span class="barre-contextuelle-vide" aria-hidden="true" />
      )}
    </div>
  );
}
