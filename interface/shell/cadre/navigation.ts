// Navigation de la racine : ouverture d'écran ou de module, garde des saisies non
// enregistrées, et pas de retour. Fonctions pures sur l'état de navigation.
import type { IdModule } from '../../modules/types';
import type { Droits } from '../../securite/roles';
import { type CleEcran, type PositionNavigation, type SousVueModule } from '../../ecrans/ecrans';
import { ecranAutorise } from './table-ecrans';
import { empilerPosition, positionCourante } from './historique';

export interface EtatNavigation {
  ecran: CleEcran;
  moduleId: IdModule;
  historique: PositionNavigation[];
  /** L'espace de travail a signalé une saisie non enregistrée. */
  nonEnregistre: boolean;
  sousVue: SousVueModule;
  /** Navigation retenue derrière le dialogue des modifications non enregistrées. */
  navigationEnAttente: Navigation | null;
  menuPrincipalOuvert: boolean;
  menuPlusOuvert: boolean;
}

export type Navigation =
  | { type: 'ecran'; cible: CleEcran; reinitialiser: boolean }
  | { type: 'module'; moduleId: IdModule }
  /** Pas de retour retenu par la garde des paramètres. */
  | { type: 'retour' };

export interface Acces {
  droits: Droits;
  estSecondaire: boolean;
}

/** Effets à produire par l'appelant après une navigation. */
export interface ResultatNavigation {
  etat: EtatNavigation;
  /** Écran atteint (pour ses actions d'entrée : recompte, rechargements), sinon null. */
  entree: CleEcran | null;
  /** Remonter en haut de la page. */
  defiler: boolean;
}

export function etatNavigationInitial(premierModule: IdModule): EtatNavigation {
  return {
    ecran: 'accueil',
    moduleId: premierModule,
    historique: [],
    nonEnregistre: false,
    sousVue: 'liste',
    navigationEnAttente: null,
    menuPrincipalOuvert: false,
    menuPlusOuvert: false,
  };
}

const inchange = (etat: EtatNavigation): ResultatNavigation => ({ etat, entree: null, defiler: false });

const fermerMenus = (etat: EtatNavigation): EtatNavigation => ({ ...etat, menuPrincipalOuvert: false, menuPlusOuvert: false });

/** Exécute une navigation sans garde ni contrôle de droit. */
export function executerNavigation(etat: EtatNavigation, nav: Navigation): ResultatNavigation {
  if (nav.type === 'retour') return depilerHistorique({ ...etat, nonEnregistre: false, navigationEnAttente: null });
  const courante = positionCourante(etat.ecran, etat.moduleId);
  const commun = { nonEnregistre: false, sousVue: 'liste', navigationEnAttente: null, menuPrincipalOuvert: false, menuPlusOuvert: false };
  if (nav.type === 'module') {
    const historique = empilerPosition(etat.historique, courante, { ecran: 'module', moduleId: nav.moduleId });
    return { etat: { ...etat, ...commun, historique, moduleId: nav.moduleId, ecran: 'module' }, entree: 'module', defiler: true };
  }
  const historique =
    nav.reinitialiser || nav.cible === 'accueil' ? [] : empilerPosition(etat.historique, courante, { ecran: nav.cible });
  return { etat: { ...etat, ...commun, historique, ecran: nav.cible }, entree: nav.cible, defiler: true };
}

/**
 * Demande de navigation : refus silencieux sans le droit, puis garde (formulaire du module ou
 * identité des paramètres avec des modifications non enregistrées : menus fermés, navigation
 * mise en attente).
 */
export function demanderNavigation(etat: EtatNavigation, nav: Navigation, acces: Acces): ResultatNavigation {
  if (nav.type === 'ecran' && !ecranAutorise(nav.cible, acces.droits, acces.estSecondaire)) return inchange(etat);
  if (etat.nonEnregistre) {
    return inchange({ ...fermerMenus(etat), navigationEnAttente: nav });
  }
  return executerNavigation(etat, nav);
}

/** « Continuer la saisie » : la navigation en attente est abandonnée. */
export function continuerSaisie(etat: EtatNavigation): EtatNavigation {
  return { ...etat, navigationEnAttente: null };
}

/** « Quitter sans enregistrer » : la saisie est abandonnée et la navigation en attente exécutée. */
export function quitterSansEnregistrer(etat: EtatNavigation): ResultatNavigation {
  const nav = etat.navigationEnAttente;
  const sansSaisie = { ...etat, nonEnregistre: false, navigationEnAttente: null };
  return nav ? executerNavigation(sansSaisie, nav) : inchange(sansSaisie);
}

/**
 * Ce que fait un pas de retour, dans l'ordre de priorité ; « garde » : saisie non enregistrée
 * hors du module (le dialogue la protège) ; « module » : lever l'événement du module.
 */
export type EtapeRetour = 'calendrier' | 'dialogue-non-enregistre' | 'dialogue-sauvegarde' | 'conflits' | 'menus' | 'garde' | 'module';

export interface EtatRetour {
  calendrierOuvert: boolean;
  dialogueSauvegardeOuvert: boolean;
  conflitsEnAttente: number;
}

export function etapeRetour(etat: EtatNavigation, autour: EtatRetour): EtapeRetour {
  if (autour.calendrierOuvert) return 'calendrier';
  if (etat.navigationEnAttente) return 'dialogue-non-enregistre';
  if (autour.dialogueSauvegardeOuvert) return 'dialogue-sauvegarde';
  if (autour.conflitsEnAttente > 0) return 'conflits';
  if (etat.menuPrincipalOuvert || etat.menuPlusOuvert) return 'menus';
  // le formulaire d'un module ferme lui-même sa vue ; les paramètres passent par le dialogue
  if (etat.nonEnregistre && etat.ecran !== 'module') return 'garde';
  return 'module';
}

/** Application des étapes qui ne touchent que l'état de navigation. */
export function appliquerEtapeRetour(etat: EtatNavigation, etape: EtapeRetour): EtatNavigation {
  if (etape === 'dialogue-non-enregistre') return continuerSaisie(etat);
  if (etape === 'menus') return fermerMenus(etat);
  if (etape === 'garde') return { ...fermerMenus(etat), navigationEnAttente: { type: 'retour' } };
  return etat;
}

/**
 * Dernier pas du retour (l'espace de travail n'a rien fermé) : la dernière position de
 * l'historique, sinon le tableau de bord ; rien sur le tableau de bord sans historique.
 * Ni la sous-vue ni le défilement ne changent.
 */
export function depilerHistorique(etat: EtatNavigation): ResultatNavigation {
  const derniere = etat.historique.at(-1);
  if (derniere) {
    const moduleId = derniere.ecran === 'module' && derniere.moduleId ? derniere.moduleId : etat.moduleId;
    return {
      etat: { ...etat, historique: etat.historique.slice(0, -1), ecran: derniere.ecran, moduleId },
      entree: derniere.ecran,
      defiler: false,
    };
  }
  if (etat.ecran !== 'accueil') return { etat: { ...etat, ecran: 'accueil' }, entree: 'accueil', defiler: false };
  return inchange(etat);
}

/** Bouton « Modules » : bascule le menu principal et ferme le menu « Plus ». */
export function basculerMenuPrincipal(etat: EtatNavigation): EtatNavigation {
  return { ...etat, menuPrincipalOuvert: !etat.menuPrincipalOuvert, menuPlusOuvert: false };
}

/** Bouton « Plus » : bascule le menu « Plus » et ferme le menu principal. */
export function basculerMenuPlus(etat: EtatNavigation): EtatNavigation {
  return { ...etat, menuPlusOuvert: !etat.menuPlusOuvert, menuPrincipalOuvert: false };
}

/** Barre inférieure : selon l'écran, et cachée sur le module hors de la liste. */
export function barreInferieureVisible(etat: Pick<EtatNavigation, 'ecran' | 'sousVue'>, afficherSurEcran: boolean): boolean {
  if (!afficherSurEcran) return false;
  return !(etat.ecran === 'module' && etat.sousVue !== 'liste');
}
