import type { DefinitionModule, IdModule } from '../../modules/types';
import { type CleEcran, type Theme } from '../../ecrans/ecrans';
import { ECRANS } from './table-ecrans';
import { Icone } from '../../ui/Icone';
import type { EntreeEcran } from './menus';

interface Commun {
  theme: Theme;
  estSecondaire: boolean;
  surEcran: (cle: CleEcran) => void;
  surModule: (id: IdModule) => void;
  surTheme: () => void;
  surVerrouiller: () => void;
}

const Entree = ({ icone, libelle, surClic }: { icone: string; libelle: string; surClic: () => void }) => (
  <li>
    <button type="button" class="entree-menu" onClick={surClic}>
      <Icone nom={icone} taille={18} /> <span>{libelle}</span>
    </button>
  </li>
);

const Section = ({ titre, children }: { titre: string; children: preact.ComponentChildren }) => (
  <section class="section-menu">
    <h2>{titre}</h2>
    <ul>{children}</ul>
  </section>
);

const EntreesModules = (p: { modules: readonly DefinitionModule[]; surModule: (id: IdModule) => void }) => (
  <>
    {p.modules.map((m) => (
      <Entree key={m.id} icone={m.icone} libelle={m.nom} surClic={() => p.surModule(m.id)} />
    ))}
  </>
);

const EntreesOutils = (p: { outils: EntreeEcran[]; surEcran: (cle: CleEcran) => void }) => (
  <>
    {p.outils.map((e) => (
      <Entree key={e.cle} icone={e.icone} libelle={e.libelle} surClic={() => p.surEcran(e.cle)} />
    ))}
  </>
);

// Thème et verrou : mêmes entrées dans les deux menus, titres et libellé du verrou propres à chacun.
const SectionSession = (p: Commun & { titre: string; libelleVerrou: string }) => (
  <Section titre={p.titre}>
    <Entree
      icone={p.theme === 'clair' ? 'mode-sombre' : 'mode-clair'}
      libelle={p.theme === 'clair' ? 'Mode sombre' : 'Mode clair'}
      surClic={p.surTheme}
    />
    <Entree icone="cadenas" libelle={p.estSecondaire ? 'Déconnexion Wi-Fi' : p.libelleVerrou} surClic={p.surVerrouiller} />
  </Section>
);

// Menu principal (téléphone et tablette).
export function MenuPrincipal(p: Commun & { modules: readonly DefinitionModule[]; outils: EntreeEcran[] }) {
  return (
    <nav id="menu-principal" class="menu-deroulant" aria-label="Menu principal">
      <Section titre="Navigation">
        <Entree icone={ECRANS.accueil.icone} libelle={ECRANS.accueil.titreDefaut} surClic={() => p.surEcran('accueil')} />
      </Section>
      <Section titre="Modules métier">
        <EntreesModules modules={p.modules} surModule={p.surModule} />
      </Section>
      {p.outils.length > 0 && (
        <Section titre="Administration & Outils">
          <EntreesOutils outils={p.outils} surEcran={p.surEcran} />
        </Section>
      )}
      <SectionSession {...p} titre="Session & Affichage" libelleVerrou="Verrouiller la session" />
    </nav>
  );
}

// Menu « Plus » de la barre inférieure.
export function MenuPlus(p: Commun & { autresModules: readonly DefinitionModule[]; outils: EntreeEcran[] }) {
  return (
    <nav id="menu-plus" class="menu-deroulant menu-plus" aria-label="Menu Plus">
      {p.autresModules.length > 0 && (
        <Section titre="Autres modules">
          <EntreesModules modules={p.autresModules} surModule={p.surModule} />
        </Section>
      )}
      <Section titre="Administration & Outils">
        <EntreesOutils outils={p.outils} surEcran={p.surEcran} />
      </Section>
      <SectionSession {...p} titre="Affichage & Session" libelleVerrou="Verrouiller" />
    </nav>
  );
}
