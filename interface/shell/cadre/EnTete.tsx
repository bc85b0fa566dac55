import { NOM_PRODUIT } from '../../hote/configuration';
import type { Disposition, Theme } from '../../ecrans/ecrans';
import { Icone } from '../../ui/Icone';
import { TitreAjuste } from '../../ui/TitreAjuste';

export interface ProprietesEnTete {
  disposition: Disposition;
  surAccueil: boolean;
  menuPrincipalOuvert: boolean;
  barreLateralePliee: boolean;
  theme: Theme;
  afficherParametres: boolean;
  identifiant: string;
  estSecondaire: boolean;
  surRetour: () => void;
  surModules: () => void;
  surPlier: () => void;
  surTheme: () => void;
  surParametres: () => void;
  surVerrouiller: () => void;
}

// En-tête du cadre de travail.
export function EnTete(p: ProprietesEnTete) {
  const telephone = p.disposition === 'telephone';
  return (
    <header class="entete">
      <div class="entete-gauche">
        {p.disposition === 'tablette' && !p.surAccueil && (
          <button type="button" class="bouton-icone" aria-label="Retour" title="Retour" onClick={p.surRetour}>
            <Icone nom="chevron-gauche" />
          </button>
        )}
        {p.disposition !== 'large' && (
          <button
            type="button"
            class="bouton-icone"
            aria-label="Menu principal"
            aria-expanded={p.menuPrincipalOuvert}
            aria-controls="menu-principal"
            title="Modules"
            onClick={p.surModules}
          >
            <Icone nom="menu" />
          </button>
        )}
        {p.disposition === 'large' && (
          <button type="button" class="bouton bouton-discret" aria-expanded={!p.barreLateralePliee} onClick={p.surPlier}>
            <Icone nom="menu" taille={16} /> {p.barreLateralePliee ? 'Afficher menu' : 'Masquer menu'}
          </button>
        )}
        <img class="entete-icone-app" src="./medias/logos/icone-application.svg" alt="" width={28} height={28} />
        {p.disposition === 'large' && <img class="entete-logo-marque" src="./medias/logos/logo-marque.svg" alt="NAKORI" height={22} />}
        <TitreAjuste niveau="span" classe="entete-titre" texte={NOM_PRODUIT} min={telephone ? 10 : undefined} max={telephone ? 16.5 : undefined} />
      </div>
      <div class="entete-droite">
        {!telephone && (
          <button type="button" class="bouton-icone" aria-label="Changer de thème" title="Changer de thème" onClick={p.surTheme}>
            <Icone nom={p.theme === 'clair' ? 'mode-sombre' : 'mode-clair'} />
          </button>
        )}
        {!telephone && p.afficherParametres && (
          <button type="button" class="bouton-icone" aria-label="Paramètres" title="Paramètres" onClick={p.surParametres}>
            <Icone nom="parametres" />
          </button>
        )}
        <button
          type="button"
          class="bouton-icone"
          aria-label={p.estSecondaire ? 'Déconnecter la session Wi-Fi' : 'Verrouiller la session'}
          title={p.estSecondaire ? `Déconnexion (${p.identifiant})` : `Verrouiller (${p.identifiant})`}
          onClick={p.surVerrouiller}
        >
          <Icone nom="cadenas" />
        </button>
      </div>
    </header>
  );
}
