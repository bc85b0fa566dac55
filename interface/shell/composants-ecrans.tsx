// Composant de chaque écran existant. Un écran absent d'ici n'a ni entrée de menu ni bouton.
// Le tableau de bord vient avec le cadre ; les autres écrans sont chargés à leur première ouverture
// (morceaux séparés : rien de tout cela ne retarde l'écran de connexion).
import type { ComponentType } from 'preact';
import { lazy } from 'preact/compat';
import type { CleEcran, ProprietesEcran } from '../ecrans/ecrans';
import { TableauDeBord } from './tableau-de-bord/TableauDeBord';

type Ecran = ComponentType<ProprietesEcran>;
const differe = (charger: () => Promise<Ecran>): Ecran => lazy(() => charger().then((c) => ({ default: c })));

export const COMPOSANTS_ECRANS: Partial<Record<CleEcran, Ecran>> = {
  accueil: TableauDeBord,
  // Espace de travail des modules (interface/espace/EcranModule.tsx).
  module: differe(() => import('../espace/EcranModule').then((m) => m.EcranModule)),
  projection: differe(() => import('../projection/EcranProjection').then((m) => m.EcranProjection)),
  parametres: differe(() => import('./parametres/EcranParametres').then((m) => m.EcranParametres)),
  equipe: differe(() => import('../equipe/EcranEquipe').then((m) => m.EcranEquipe)),
  journal: differe(() => import('../journal/EcranJournal').then((m) => m.EcranJournal)),
  formation: differe(() => import('../formation/EcranFormation').then((m) => m.EcranFormation)),
  aide: differe(() => import('../formation/aide/EcranAide').then((m) => m.EcranAide)),
  apropos: differe(() => import('../formation/apropos/EcranAPropos').then((m) => m.EcranAPropos)),
};

/** Écrans qui existent dans cette version (pour les menus). */
export const ecranExiste = (cle: CleEcran): boolean => COMPOSANTS_ECRANS[cle] !== undefined;

/** Charge d'avance les écrans les plus ouverts, une fois la session ouverte et l'écran peint. */
export function prechargerEcrans(): void {
  void import('../espace/EcranModule').catch(() => undefined);
}
