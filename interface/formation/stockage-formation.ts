// Lecture et écriture de la table `formation`, et nombre de fiches d'entraînement par module.
import { MODULES } from '../modules/registre';
import type { DefinitionModule } from '../modules/types';
import { base } from '../stockage/base';
import { PREFIXE_FORMATION } from '../stockage/fiches';
import { ligneApresEvaluation, type Evaluation } from './notation';
import { progressionDepuisLignes, type LigneFormationModule, type NombresEntrainement, type Progression } from './progression';

export async function lireProgression(apprenant: string): Promise<Progression> {
  return progressionDepuisLignes(await base.formation.toArray(), apprenant);
}

/** Lit la ligne précédente et la remplace dans une même transaction ; renvoie la ligne écrite. */
export async function enregistrerEvaluation(e: Evaluation): Promise<LigneFormationModule> {
  return base.transaction('rw', base.formation, async () => {
    const precedente = progressionDepuisLignes(await base.formation.toArray(), e.apprenant)[e.moduleId];
    const ligne = ligneApresEvaluation(precedente, e);
    await base.formation.put(ligne);
    return ligne;
  });
}

/** Fiches marquées formation de chaque module, quel que soit leur auteur. */
export async function compterFichesEntrainement(modules: readonly DefinitionModule[] = MODULES): Promise<NombresEntrainement> {
  const nombres: NombresEntrainement = {};
  for (const m of modules) {
    nombres[m.id] = await base
      .tableFiches(m.table)
      .where(':id')
      .startsWith(PREFIXE_FORMATION)
      .filter((f) => f.est_formation === true)
      .count();
  }
  return nombres;
}
