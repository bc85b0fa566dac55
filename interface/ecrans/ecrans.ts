// Écrans de l'application : clés, descripteur et contrat entre la racine et chaque écran (la
// table des écrans et leurs droits est dans shell/cadre/table-ecrans.ts).
//
// Contrat avec les écrans (espace de travail des modules compris) :
// - chaque composant d'écran reçoit `ProprietesEcran` ({ racine, descripteur }) ; la même
//   `racine` (type `ContexteRacine`) est aussi lisible partout dessous par `useRacine()`
//   (contexte-racine.ts), par exemple dans un champ date au fond d'un formulaire ;
// - la racine tient le compte connecté et ses `Droits`, la `structure`, le mode secondaire,
//   le mode formation, l'écran et le module courants, l'historique et la sous-vue ;
// - un écran navigue par `ouvrirEcran` / `ouvrirModule` / `retour`, signale une saisie non
//   enregistrée par `definirNonEnregistre(true)` (la racine garde alors la navigation derrière
//   le dialogue « Modifications non enregistrées »), signale ses vues par `signalerVue`
//   (la barre inférieure se cache hors de la vue « liste »), et prévient de tout
//   changement de données par `donneesModifiees()` (la racine recompte les fiches, puis
//   lance un cycle d'échange Wi-Fi quand le partage tourne) ;
// - retour : la racine lève l'événement annulable `nakori-back-module` ; l'espace de travail
//   l'annule quand il a traité le pas lui-même (fermeture d'un dialogue, retour à la liste).
//   Un calendrier ouvert le dit par `definirCalendrierOuvert(true/false)` : le retour lève
//   alors `nakori-back-cal` et rien d'autre ;
// - l'écran « module » est rendu par le composant `EcranModule` de
//   interface/espace/EcranModule.tsx, branché dans shell/composants-ecrans.tsx (entrée marquée) ;
// - la page défile dans la fenêtre (window.scrollY) : en-tête et barres restent collés ;
// - l'écran « module » est remonté à chaque changement de module (clé du composant).
import type { IdModule, Fiche } from '../modules/types';
import type { Compte } from '../securite/compte';
import type { Droits } from '../securite/roles';
import type { Structure } from '../identite/structure';
import type { EnvoyeurMutation } from '../lan/envoi-mutation';
import type { PartagePrincipal } from '../lan/principal/partage-principal';

export type CleEcran = 'accueil' | 'module' | 'projection' | 'parametres' | 'equipe' | 'journal' | 'formation' | 'aide' | 'apropos';

export interface DescripteurEcran {
  cle: CleEcran;
  /** Nom de l'écran : titre de la barre contextuelle et libellé de ses entrées dans tous les menus. */
  titreDefaut: string;
  afficherBarreContextuelle: boolean;
  afficherBarreInferieure: boolean;
  afficherBoutonAccueil: boolean;
  /** Droit exigé ; jamais ouvert sur un appareil secondaire quand il y en a un. */
  droit?: keyof Droits;
  /** Nom du fichier d'icône de icones/, sans « .svg ». */
  icone: string;
}

/** Vue de l'espace de travail : « liste » ou une autre sous-vue (fiche, formulaire…). */
export type SousVueModule = string;

/** Une position de l'historique de navigation. */
export interface PositionNavigation {
  ecran: CleEcran;
  /** Seulement pour l'écran « module ». */
  moduleId?: IdModule;
}

/** Disposition du cadre selon la largeur de la fenêtre. */
export type Disposition = 'telephone' | 'tablette' | 'large';

/** Écran qui reçoit un message de la racine (zone de message en haut de l'écran). */
export type CibleMessage = 'parametres' | 'equipe';

/** Ce que la racine offre à chaque écran. */
export interface ContexteRacine {
  /** Compte connecté (toujours présent dans le cadre de travail). */
  compte: Compte;
  /** Identifiant du compte : auteur des écritures et du journal. */
  utilisateur: string;
  droits: Droits;
  structure: Structure;
  /** Change l'identité de travail (sans l'enregistrer). */
  definirStructure: (structure: Structure) => void;
  estSecondaire: boolean;
  /** Appareil secondaire : tables reçues de l'appareil maître (sinon null : lire la base locale). */
  tablesPrincipal: Readonly<Record<string, readonly Fiche[]>> | null;
  /** Appareil secondaire : envoi des changements (sinon null : écrire dans la base locale). */
  envoyerMutation: EnvoyeurMutation | null;
  /** Appareil secondaire : faux après un échange manqué avec l'appareil maître. */
  enLigne: boolean;
  modeFormation: boolean;
  definirModeFormation: (actif: boolean) => void;
  /** Lance une pratique : mode formation puis ouverture du module. */
  demarrerFormation: (moduleId: IdModule) => void;

  ecran: CleEcran;
  moduleId: IdModule;
  sousVue: SousVueModule;
  historique: readonly PositionNavigation[];
  /** L'écran existe dans cette version (sinon ni entrée ni bouton vers lui). */
  ecranExiste: (cle: CleEcran) => boolean;
  /** Ouvre un écran ; `reinitialiser` vide l'historique. Refus silencieux sans le droit. */
  ouvrirEcran: (cle: CleEcran, reinitialiser?: boolean) => void;
  ouvrirModule: (id: IdModule) => void;
  /** Pas de retour (même chemin que le bouton « Retour » et l'événement `nakori-back`). */
  retour: () => void;
  /** Ajoute la position courante à l'historique avant d'aller vers `destination`. */
  empilerHistorique: (destination: PositionNavigation) => void;
  /** Saisie non enregistrée en cours dans l'espace de travail. */
  definirNonEnregistre: (actif: boolean) => void;
  /** L'espace de travail change de vue (« liste », « fiche », « formulaire ») et de titre. */
  signalerVue: (vue: SousVueModule, titre?: string) => void;
  /** Un calendrier de champ date est ouvert (le retour le fermera d'abord). */
  definirCalendrierOuvert: (ouvert: boolean) => void;

  /** Nombre de fiches (hors formation) par module. */
  nombresFiches: Readonly<Partial<Record<IdModule, number>>>;
  /** À appeler après tout changement de données : recompte, puis cycle Wi-Fi si le partage tourne. */
  donneesModifiees: () => void;
  /** Appareil maître : partage Wi-Fi local (sinon null). */
  partage: PartagePrincipal | null;

  /** Messages des écrans Paramètres et Équipe (vide : aucun). */
  messages: Readonly<Record<CibleMessage, string>>;
  afficherMessage: (cible: CibleMessage, texte: string) => void;

  disposition: Disposition;
  /** Disposition téléphone (classe `nakori-apk-phone`). */
  estTelephone: boolean;
  theme: Theme;
  basculerTheme: () => void;
  verrouiller: () => void;
}

export type Theme = 'clair' | 'sombre';

/** Propriétés reçues par chaque composant d'écran. */
export interface ProprietesEcran {
  racine: ContexteRacine;
  descripteur: DescripteurEcran;
}

/** Événements de fenêtre échangés avec les composants internes. */
export const EVENEMENT_RETOUR = 'nakori-back';
export const EVENEMENT_RETOUR_MODULE = 'nakori-back-module';
export const EVENEMENT_RETOUR_CALENDRIER = 'nakori-back-cal';
