// Écran « Aide interactive » : prise en main et une page par module, tirées des définitions.
import { useState } from 'preact/hooks';
import { assistanceAide } from '../contacts-fabricant';
import { MODULES } from '../../modules/registre';
import type { ProprietesEcran } from '../../ecrans/ecrans';
import { Icone } from '../../ui/Icone';
import { NOM_APPLICATION } from '../constantes';
import { ONGLET_PRISE_EN_MAIN, ongletsAide } from './contenu-aide';
import { PageModuleAide, PriseEnMain } from './PagesAide';
import '../formation.css';

export function EcranAide({ racine }: ProprietesEcran) {
  const [onglet, setOnglet] = useState(ONGLET_PRISE_EN_MAIN);
  const onglets = ongletsAide(MODULES);
  const module = MODULES.find((m) => m.id === onglet);
  return (
    <section class="carte ecran-aide" data-testid="ecran-aide" aria-labelledby="titre-aide">
      <div class="aide-tete">
        <div>
          <h2 id="titre-aide">Aide interactive hors ligne — {NOM_APPLICATION}</h2>
          <p class="aide-sous-titre">
            Guide pas-à-pas disponible sans Internet
            {assistanceAide() && (
              <>
                {' '}
                · Assistance WhatsApp : <strong>{assistanceAide()}</strong>
              </>
            )}
          </p>
        </div>
        {racine.ecranExiste('formation') && (
          <button type="button" class="bouton bouton-primaire" onClick={() => racine.ouvrirEcran('formation')}>
            <Icone nom="formation" taille={16} /> Ouvrir la Formation
          </button>
        )}
      </div>
      <div class="aide-onglets" role="group" aria-label="Rubriques de l'aide">
        {onglets.map((o) => (
          <button
            key={o.cle}
            type="button"
            aria-pressed={o.cle === onglet}
            aria-controls="page-aide"
            class={`bouton${o.cle === onglet ? ' bouton-primaire' : ''}`}
            onClick={() => setOnglet(o.cle)}
          >
            {o.icone && <Icone nom={o.icone} taille={16} />} {o.libelle}
          </button>
        ))}
      </div>
      <div id="page-aide" role="region" aria-label={onglets.find((o) => o.cle === onglet)?.libelle}>
        {module ? <PageModuleAide module={module} surOuvrir={() => racine.ouvrirModule(module.id)} /> : <PriseEnMain />}
      </div>
    </section>
  );
}
