// Table des écrans : nom, barres, icône et droit exigé ; connue du seul cadre.
import type { Droits } from '../../securite/roles';
import type { CleEcran, DescripteurEcran } from '../../ecrans/ecrans';

export const ECRANS: Readonly<Record<CleEcran, DescripteurEcran>> = {
  accueil: { cle: 'accueil', titreDefaut: 'Tableau de bord', afficherBarreContextuelle: false, afficherBarreInferieure: true, afficherBoutonAccueil: false, icone: 'accueil' },
  module: { cle: 'module', titreDefaut: 'Module métier', afficherBarreContextuelle: false, afficherBarreInferieure: true, afficherBoutonAccueil: true, icone: 'dossier' },
  projection: { cle: 'projection', titreDefaut: 'Projection retraite', afficherBarreContextuelle: true, afficherBarreInferieure: false, afficherBoutonAccueil: true, icone: 'dashboard' },
  parametres: { cle: 'parametres', titreDefaut: 'Paramètres', afficherBarreContextuelle: true, afficherBarreInferieure: false, afficherBoutonAccueil: true, droit: 'peutGererParametres', icone: 'parametres' },
  equipe: { cle: 'equipe', titreDefaut: 'Équipe & Wi-Fi', afficherBarreContextuelle: true, afficherBarreInferieure: false, afficherBoutonAccueil: true, droit: 'peutGererEquipe', icone: 'equipe' },
  journal: { cle: 'journal', titreDefaut: "Journal d'audit", afficherBarreContextuelle: true, afficherBarreInferieure: false, afficherBoutonAccueil: true, droit: 'peutVoirAudit', icone: 'journal' },
  formation: { cle: 'formation', titreDefaut: 'Formation', afficherBarreContextuelle: true, afficherBarreInferieure: false, afficherBoutonAccueil: true, icone: 'formation' },
  aide: { cle: 'aide', titreDefaut: 'Aide', afficherBarreContextuelle: true, afficherBarreInferieure: false, afficherBoutonAccueil: true, icone: 'aide' },
  apropos: { cle: 'apropos', titreDefaut: 'À propos', afficherBarreContextuelle: true, afficherBarreInferieure: false, afficherBoutonAccueil: true, icone: 'info' },
};

export const CLES_ECRANS = Object.keys(ECRANS) as CleEcran[];

export const estCleEcran = (v: unknown): v is CleEcran => typeof v === 'string' && v in ECRANS;

/** L'écran peut-il être ouvert par ce compte, sur cet appareil ? */
export function ecranAutorise(cle: CleEcran, droits: Droits, estSecondaire: boolean): boolean {
  const droit = ECRANS[cle].droit;
  if (!droit) return true;
  return !estSecondaire && droits[droit];
}
