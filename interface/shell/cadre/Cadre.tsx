import type { ComponentChildren } from 'preact';
import { Suspense } from 'preact/compat';
import { useCallback, useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { MODULES } from '../../modules/registre';
import type { Fiche, IdModule } from '../../modules/types';
import type { Compte } from '../../securite/compte';
import { droitsDuRole } from '../../securite/roles';
import { BandeauFormation } from './BandeauFormation';
import { BarreContextuelle } from './BarreContextuelle';
import { BarreInferieure } from './BarreInferieure';
import { BarreLaterale } from './BarreLaterale';
import { COMPOSANTS_ECRANS, ecranExiste, prechargerEcrans } from '../composants-ecrans';
import { ContexteRacinePreact } from '../../ecrans/contexte-racine';
import type { NombresFiches } from '../tableau-de-bord/compter-fiches';
import { DialogueNonEnregistre } from './DialogueNonEnregistre';
import { abandonnerConflits, conflitsEnAttente } from '../../conflits/conflits';
import { DialogueConflits } from '../../conflits/DialogueConflits';
import { dialogueSauvegarde, fermerDialogueSauvegarde, recevoirMessageSauvegarde } from '../../sauvegarde/dialogue-sauvegarde';
import { DialogueSauvegarde } from '../../sauvegarde/DialogueSauvegarde';
import { EVENEMENT_RETOUR, EVENEMENT_RETOUR_CALENDRIER, EVENEMENT_RETOUR_MODULE, type CibleMessage, type CleEcran, type ContexteRacine, type Disposition, type PositionNavigation, type Theme } from '../../ecrans/ecrans';
import { ECRANS } from './table-ecrans';
import type { EnvoyeurMutation } from '../../lan/envoi-mutation';
import { EnTete } from './EnTete';
import { empilerPosition, positionCourante } from './historique';
import { boutonParametresVisible, entreesEcrans } from './menus';
import { MenuPlus, MenuPrincipal } from './Menus';
import {
  appliquerEtapeRetour,
  barreInferieureVisible,
  basculerMenuPlus,
  basculerMenuPrincipal,
  demanderNavigation,
  depilerHistorique,
  etapeRetour,
  etatNavigationInitial,
  quitterSansEnregistrer,
  continuerSaisie,
  type EtatNavigation,
  type Navigation,
  type ResultatNavigation,
} from './navigation';
import type { Structure } from '../../identite/structure';
import type { PartagePrincipal } from '../../lan/principal/partage-principal';

export interface ProprietesCadre {
  compte: Compte;
  structure: Structure;
  definirStructure: (s: Structure) => void;
  estSecondaire: boolean;
  tablesPrincipal: Readonly<Record<string, readonly Fiche[]>> | null;
  envoyerMutation: EnvoyeurMutation | null;
  enLigne: boolean;
  nombresFiches: NombresFiches;
  donneesModifiees: () => void;
  recompter: () => void;
  partage: PartagePrincipal | null;
  /** Bandeau d'état d'un appareil secondaire (sinon null). */
  bandeau?: ComponentChildren;
  disposition: Disposition;
  estTelephone: boolean;
  theme: Theme;
  basculerTheme: () => void;
  verrouiller: () => void;
}

// Cadre de travail : bandeaux, en-tête, menus, barre latérale, écran courant, barres et dialogues.
export function Cadre(p: ProprietesCadre) {
  const [nav, setNav] = useState<EtatNavigation>(() => etatNavigationInitial(MODULES[0]!.id));
  const [modeFormation, setModeFormation] = useState(false);
  const [messages, setMessages] = useState<Record<CibleMessage, string>>({ parametres: '', equipe: '' });
  // une restauration finie pendant un verrouillage laisse son message pour le retour
  useEffect(() => recevoirMessageSauvegarde((texte) => setMessages((m) => ({ ...m, parametres: texte }))), []);
  const [plie, setPlie] = useState(false);
  const calendrierOuvert = useRef(false);
  const navRef = useRef(nav);
  navRef.current = nav;

  const droits = useMemo(() => droitsDuRole(p.compte.role), [p.compte.role]);
  const acces = useMemo(() => ({ droits, estSecondaire: p.estSecondaire }), [droits, p.estSecondaire]);
  const recompterRef = useRef(p.recompter);
  recompterRef.current = p.recompter;

  /** Applique le résultat d'une navigation et ses effets d'arrivée. */
  const appliquer = useCallback((r: ResultatNavigation) => {
    navRef.current = r.etat;
    setNav(r.etat);
    if (r.defiler) window.scrollTo?.({ top: 0, left: 0 });
    if (r.entree === 'accueil') recompterRef.current();
  }, []);

  const naviguer = useCallback((n: Navigation) => appliquer(demanderNavigation(navRef.current, n, acces)), [acces, appliquer]);
  const ouvrirEcran = useCallback((cible: CleEcran, reinitialiser = false) => naviguer({ type: 'ecran', cible, reinitialiser }), [naviguer]);
  const ouvrirModule = useCallback((moduleId: IdModule) => naviguer({ type: 'module', moduleId }), [naviguer]);
  const changerNav = useCallback((f: (e: EtatNavigation) => EtatNavigation) => {
    navRef.current = f(navRef.current);
    setNav(navRef.current);
  }, []);

  const retour = useCallback(() => {
    const etape = etapeRetour(navRef.current, {
      calendrierOuvert: calendrierOuvert.current,
      dialogueSauvegardeOuvert: dialogueSauvegarde() !== null,
      conflitsEnAttente: conflitsEnAttente().length,
    });
    switch (etape) {
      case 'calendrier':
        window.dispatchEvent(new Event(EVENEMENT_RETOUR_CALENDRIER));
        return;
      case 'dialogue-non-enregistre':
      case 'menus':
      case 'garde':
        changerNav((e) => appliquerEtapeRetour(e, etape));
        return;
      case 'dialogue-sauvegarde':
        fermerDialogueSauvegarde();
        return;
      case 'conflits':
        abandonnerConflits();
        return;
      case 'module': {
        const traite = !window.dispatchEvent(new Event(EVENEMENT_RETOUR_MODULE, { cancelable: true }));
        if (!traite) appliquer(depilerHistorique(navRef.current));
      }
    }
  }, [appliquer, changerNav]);

  // l'espace de travail se charge pendant que l'utilisateur regarde le tableau de bord
  useEffect(() => {
    const t = setTimeout(prechargerEcrans, 300);
    return () => clearTimeout(t);
  }, []);

  useEffect(() => {
    const surRetour = () => retour();
    // Échap ferme un menu ouvert (les dialogues gèrent leur propre Échap)
    const surTouche = (e: KeyboardEvent) => {
      const n = navRef.current;
      if (e.key !== 'Escape' || n.navigationEnAttente || !(n.menuPrincipalOuvert || n.menuPlusOuvert)) return;
      changerNav((etat) => appliquerEtapeRetour(etat, 'menus'));
    };
    window.addEventListener(EVENEMENT_RETOUR, surRetour);
    window.addEventListener('keydown', surTouche);
    return () => {
      window.removeEventListener(EVENEMENT_RETOUR, surRetour);
      window.removeEventListener('keydown', surTouche);
    };
  }, [retour, changerNav]);

  // Un menu qui s'ouvre reçoit le focus sur sa première entrée.
  useEffect(() => {
    if (nav.menuPrincipalOuvert || nav.menuPlusOuvert) document.querySelector<HTMLElement>('.menu-deroulant .entree-menu')?.focus();
  }, [nav.menuPrincipalOuvert, nav.menuPlusOuvert]);

  const leverRetour = () => window.dispatchEvent(new Event(EVENEMENT_RETOUR));

  // La disposition téléphone n'a pas de barre latérale repliée.
  const barreLateraleVisible = p.disposition !== 'telephone' && !(p.disposition === 'large' && plie);

  const racine: ContexteRacine = {
    compte: p.compte,
    utilisateur: p.compte.identifiant,
    droits,
    structure: p.structure,
    definirStructure: p.definirStructure,
    estSecondaire: p.estSecondaire,
    tablesPrincipal: p.tablesPrincipal,
    envoyerMutation: p.envoyerMutation,
    enLigne: p.enLigne,
    modeFormation,
    definirModeFormation: setModeFormation,
    demarrerFormation: (id) => {
      setModeFormation(true);
      ouvrirModule(id);
    },
    ecran: nav.ecran,
    moduleId: nav.moduleId,
    sousVue: nav.sousVue,
    historique: nav.historique,
    ecranExiste,
    ouvrirEcran,
    ouvrirModule,
    retour,
    empilerHistorique: (destination: PositionNavigation) =>
      changerNav((e) => ({ ...e, historique: empilerPosition(e.historique, positionCourante(e.ecran, e.moduleId), destination) })),
    definirNonEnregistre: (actif) => changerNav((e) => (e.nonEnregistre === actif ? e : { ...e, nonEnregistre: actif })),
    signalerVue: (vue) => changerNav((e) => (e.sousVue === vue ? e : { ...e, sousVue: vue })),
    definirCalendrierOuvert: (ouvert) => {
      calendrierOuvert.current = ouvert;
    },
    nombresFiches: p.nombresFiches,
    donneesModifiees: p.donneesModifiees,
    partage: p.partage,
    messages,
    afficherMessage: (cible, texte) => setMessages((m) => ({ ...m, [cible]: texte })),
    disposition: p.disposition,
    estTelephone: p.estTelephone,
    theme: p.theme,
    basculerTheme: p.basculerTheme,
    verrouiller: p.verrouiller,
  };

  const descripteur = ECRANS[nav.ecran];
  const Ecran = COMPOSANTS_ECRANS[nav.ecran];
  const menuCommun = {
    theme: p.theme,
    estSecondaire: p.estSecondaire,
    surEcran: (cle: CleEcran) => ouvrirEcran(cle, cle === 'accueil'),
    surModule: ouvrirModule,
    surTheme: () => {
      p.basculerTheme();
      changerNav((e) => ({ ...e, menuPrincipalOuvert: false, menuPlusOuvert: false }));
    },
    surVerrouiller: p.verrouiller,
  };
  const barreInferieure = p.disposition === 'telephone' && barreInferieureVisible(nav, descripteur.afficherBarreInferieure);

  return (
    <ContexteRacinePreact.Provider value={racine}>
      <div class={`cadre${barreInferieure ? ' avec-barre-inferieure' : ''}`} data-ecran={nav.ecran}>
        {p.bandeau}
        <BandeauFormation actif={modeFormation} surQuitter={() => setModeFormation(false)} />
        <EnTete
          disposition={p.disposition}
          surAccueil={nav.ecran === 'accueil'}
          menuPrincipalOuvert={nav.menuPrincipalOuvert}
          barreLateralePliee={plie}
          theme={p.theme}
          afficherParametres={boutonParametresVisible(acces, ecranExiste)}
          identifiant={p.compte.identifiant}
          estSecondaire={p.estSecondaire}
          surRetour={leverRetour}
          surModules={() => changerNav(basculerMenuPrincipal)}
          surPlier={() => setPlie((v) => !v)}
          surTheme={p.basculerTheme}
          surParametres={() => ouvrirEcran('parametres')}
          surVerrouiller={p.verrouiller}
        />
        {nav.menuPrincipalOuvert && p.disposition !== 'large' && (
          <MenuPrincipal {...menuCommun} modules={MODULES} outils={entreesEcrans('principal', acces, ecranExiste)} />
        )}
        <div class="cadre-corps">
          {barreLateraleVisible && (
            <BarreLaterale
              disposition={p.disposition}
              modules={MODULES}
              outils={entreesEcrans('laterale', acces, ecranExiste)}
              ecran={nav.ecran}
              moduleId={nav.moduleId}
              surEcran={menuCommun.surEcran}
              surModule={ouvrirModule}
            />
          )}
          <main class="zone-principale" id="contenu">
            {descripteur.afficherBarreContextuelle && (
              <BarreContextuelle
                titre={descripteur.titreDefaut}
                boutonAccueil={descripteur.afficherBoutonAccueil}
                surRetour={leverRetour}
                surAccueil={() => ouvrirEcran('accueil', true)}
              />
            )}
            {Ecran && (
              <Suspense fallback={<p class="ligne-chargement" role="status">Chargement de l'écran...</p>}>
                <Ecran key={nav.ecran === 'module' ? `module-${nav.moduleId}` : nav.ecran} racine={racine} descripteur={descripteur} />
              </Suspense>
            )}
          </main>
        </div>
        <DialogueConflits />
        <DialogueSauvegarde />
        {nav.navigationEnAttente && (
          <DialogueNonEnregistre
            surContinuer={() => changerNav(continuerSaisie)}
            surQuitter={() => appliquer(quitterSansEnregistrer(navRef.current))}
          />
        )}
        {nav.menuPlusOuvert && p.disposition === 'telephone' && (
          <MenuPlus {...menuCommun} autresModules={MODULES.slice(3)} outils={entreesEcrans('plus', acces, ecranExiste)} />
        )}
        {barreInferieure && (
          <BarreInferieure
            modules={MODULES}
            moduleActif={nav.ecran === 'module' ? nav.moduleId : null}
            menuPlusOuvert={nav.menuPlusOuvert}
            surModule={ouvrirModule}
            surPlus={() => changerNav(basculerMenuPlus)}
          />
        )}
      </div>
    </ContexteRacinePreact.Provider>
  );
}
