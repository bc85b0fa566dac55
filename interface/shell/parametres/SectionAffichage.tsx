import { useEffect, useState } from 'preact/hooks';
import { stockageLocal } from '../../stockage/cle-valeur';
import {
  affichageParDefaut,
  appliquerAffichage,
  ECART_MAX,
  ECART_MIN,
  HAUTEUR_MAX,
  HAUTEUR_MIN,
  lireAffichage,
} from './affichage-formulaire';
import { BoutonsSauvegarde } from '../../sauvegarde/BoutonsSauvegarde';

// Affichage des formulaires, sauvegardes et exemples.
export function SectionAffichage({
  estTelephone,
  compteId,
  exemplesEnCours,
  surGenerer,
  surEffacer,
}: {
  estTelephone: boolean;
  compteId: string;
  exemplesEnCours: boolean;
  surGenerer: () => void;
  surEffacer: () => void;
}) {
  const [valeurs, setValeurs] = useState(() => lireAffichage(stockageLocal(), estTelephone, compteId));
  useEffect(() => setValeurs(lireAffichage(stockageLocal(), estTelephone, compteId)), [estTelephone, compteId]);
  const unite = estTelephone ? 'dp' : 'px';

  const regler = (cle: 'hauteurChampPx' | 'espacementLibellePx', v: number) =>
    setValeurs(appliquerAffichage({ ...valeurs, [cle]: v }, stockageLocal(), estTelephone, compteId, true));

  const retablir = () => setValeurs(appliquerAffichage(affichageParDefaut(estTelephone), stockageLocal(), estTelephone, compteId, false));

  return (
    <section id="section-affichage" class="section-parametres" aria-labelledby="titre-affichage">
      <h2 id="titre-affichage">Affichage des formulaires, sauvegardes chiffrées et exemples</h2>
      <div class="grille-champs">
        <div class="champ">
          <label for="param-hauteur">
            Hauteur ({valeurs.hauteurChampPx} {unite})
          </label>
          <input
            id="param-hauteur"
            type="range"
            min={HAUTEUR_MIN}
            max={HAUTEUR_MAX}
            step={1}
            value={valeurs.hauteurChampPx}
            onInput={(e) => regler('hauteurChampPx', Number(e.currentTarget.value))}
          />
        </div>
        <div class="champ">
          <label for="param-ecart">
            Écart libellé ({valeurs.espacementLibellePx} {unite})
          </label>
          <input
            id="param-ecart"
            type="range"
            min={ECART_MIN}
            max={ECART_MAX}
            step={1}
            value={valeurs.espacementLibellePx}
            onInput={(e) => regler('espacementLibellePx', Number(e.currentTarget.value))}
          />
        </div>
      </div>
      <div class="apercu-affichage" role="group" aria-labelledby="titre-apercu">
        <p id="titre-apercu" class="apercu-titre">Aperçu immédiat (mémorisé pour votre compte)</p>
        <div class="champ">
          <label for="param-exemple">Exemple de libellé</label>
          {/* zone de texte : l'exemple revient à la ligne au lieu d'être coupé sur un écran étroit */}
          <textarea
            id="param-exemple"
            class="apercu-exemple"
            readOnly
            rows={estTelephone ? 2 : 1}
            value={estTelephone ? 'Saisie 40 dp / 2 dp — compacte et confortable' : 'Saisie confortable 16 px — hauteur et espacement appliqués'}
          />
        </div>
      </div>
      <div class="rangee-boutons">
        <button type="button" class="bouton" onClick={retablir}>
          {estTelephone ? 'Rétablir par défaut (40 dp / 2 dp)' : 'Rétablir les valeurs par défaut'}
        </button>
        <BoutonsSauvegarde />
        <button type="button" class="bouton" disabled={exemplesEnCours} onClick={surGenerer}>
          Générer des exemples
        </button>
        <button type="button" class="bouton" disabled={exemplesEnCours} onClick={surEffacer}>
          Effacer les exemples
        </button>
      </div>
    </section>
  );
}
