import { Icone } from './Icone';

// Barre des écrans secondaires : « Retour », titre, « Accueil ».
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
        <button type="button" class="bouton bouton-discret" onClick={surAccueil}>
          <Icone nom="accueil" taille={16} /> Accueil
        </button>
      ) : (
        <span class="barre-contextuelle-vide" aria-hidden="true" />
      )}
    </div>
  );
}
