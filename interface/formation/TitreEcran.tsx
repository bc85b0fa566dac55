// Rendu à l'écran d'un titre officiel (feuille blanche aux couleurs du document).
import { MARQUE_FABRICANT, NUMERO_ASSISTANCE_FABRICANT, SLOGAN_FABRICANT, TITRE_MANAGER, VISUELS_FABRICANT } from '../hote/fabricant';
import { VARIABLES_TITRE } from './couleurs-titre';
import { intituleTitre, lieuEtDate, texteEcran, type TitreOfficiel } from './titre';

export function TitreEcran({ titre: t }: { titre: TitreOfficiel }) {
  return (
    <div class="titre-officiel" style={VARIABLES_TITRE}>
      <div class="titre-bande" aria-hidden="true">
        <span />
        <span />
      </div>
      <div class="titre-entete">
        <div>
          <div class="titre-marque">{MARQUE_FABRICANT}</div>
          <div class="titre-slogan">{SLOGAN_FABRICANT}</div>
          {NUMERO_ASSISTANCE_FABRICANT && <div class="titre-numero">{NUMERO_ASSISTANCE_FABRICANT}</div>}
        </div>
        <img class="titre-logo" src={VISUELS_FABRICANT.logo} alt="Logo officiel NAKORI" height={52} />
        <div class="titre-references">
          <div>
            <strong>Réf. :</strong> {t.reference}
          </div>
          <div>Réussite : {t.dateReussite}</div>
          <div>Délivré le : {t.dateDelivrance}</div>
        </div>
      </div>
      <div class="titre-intitule">{intituleTitre(t)}</div>
      <div class="titre-apprenant">{t.apprenant}</div>
      <p class="titre-texte">{texteEcran(t)}</p>
      <div class="titre-signature">
        <div class="titre-lieu">{lieuEtDate(t)}</div>
        <div class="titre-pour">POUR {MARQUE_FABRICANT}</div>
        <div class="titre-manager">Le Manager</div>
        <div class="titre-visuels">
          <img class="titre-image-signature" src={VISUELS_FABRICANT.signature} alt="Signature Manager NAKORI" />
          <img class="titre-image-cachet" src={VISUELS_FABRICANT.cachet} alt="Cachet officiel NAKORI" width={92} height={92} />
        </div>
        <div class="titre-filet" aria-hidden="true" />
        <div class="titre-nom-manager">{TITRE_MANAGER}</div>
      </div>
    </div>
  );
}
