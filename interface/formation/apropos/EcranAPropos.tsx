// Écran « À propos » : application, version, objet, éditeur et visuels officiels.
import { Fragment } from 'preact';
import { MARQUE_FABRICANT, SLOGAN_FABRICANT, TITRE_MANAGER, VISUELS_FABRICANT } from '../../hote/fabricant';
import { lignesContact } from '../contacts-fabricant';
import type { ProprietesEcran } from '../../ecrans/ecrans';
import { NOM_APPLICATION, VERSION_PUBLIQUE } from '../constantes';
import { VARIABLES_TITRE } from '../couleurs-titre';
import '../formation.css';

export const OBJET_APPLICATION =
  'NAKORI Velorane : Préparation personnelle et souveraine de la retraite hors ligne pour salarié ou travailleur indépendant — objectifs de capital et rente future, suivi carrière et trimestres CNSS/CNPS/IPRES/INSS, épargne dédiée et tontines patrimoniales, patrimoine immobilier et actifs productifs, revenus passifs et budget retraite.';

export function EcranAPropos(_: ProprietesEcran) {
  return (
    <section class="carte ecran-apropos" data-testid="ecran-apropos" aria-labelledby="titre-apropos">
      <div class="apropos-tete">
        <img class="apropos-icone" src="./medias/logos/icone-application.svg" alt={`Logo HDR ${NOM_APPLICATION}`} width={58} height={58} />
        <span class="apropos-puce-logo" style={VARIABLES_TITRE}>
          <img src={VISUELS_FABRICANT.logo} alt="Logo officiel NAKORI" height={40} />
        </span>
        <div>
          <h2 id="titre-apropos">À propos — {NOM_APPLICATION}</h2>
          <p class="apropos-version">Version publique {VERSION_PUBLIQUE}</p>
        </div>
      </div>
      <p>{OBJET_APPLICATION}</p>
      <p class="apropos-lignes">
        <strong>Version publique :</strong> {VERSION_PUBLIQUE}
        {/* coordonnée non configurée : sa ligne est omise */}
        {lignesContact().map((l) => (
          <Fragment key={l.libelle}>
            <br />
            <strong>{l.libelle}</strong> {l.valeur}
          </Fragment>
        ))}
      </p>
      <hr />
      <div class="apropos-editeur" style={VARIABLES_TITRE}>
        <div class="apropos-editeur-titre">Éditeur officiel</div>
        <div class="apropos-slogan">{SLOGAN_FABRICANT}</div>
        <div class="apropos-bloc">
          <div class="apropos-pour">POUR {MARQUE_FABRICANT}</div>
          <div class="apropos-manager">Le Manager</div>
          <div class="apropos-visuels">
            <img class="apropos-signature" src={VISUELS_FABRICANT.signature} alt="Signature officielle du Manager NAKORI" />
            <img class="apropos-cachet" src={VISUELS_FABRICANT.cachet} alt="Cachet circulaire officiel NAKORI" width={98} height={98} />
          </div>
          <div class="apropos-filet" aria-hidden="true" />
          <div class="apropos-nom-manager">{TITRE_MANAGER}</div>
        </div>
      </div>
    </section>
  );
}
