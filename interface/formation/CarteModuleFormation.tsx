// Carte d'un module sur l'écran Formation.
import type { DefinitionModule } from '../modules/types';
import { Icone } from '../ui/Icone';
import { badgeModule, estReussi, type ProgressionModule } from './progression';

const CLASSES_BADGE = { 'À commencer': 'a-commencer', Réussi: 'reussi', 'À reprendre': 'a-reprendre' } as const;

export function CarteModuleFormation(p: {
  module: DefinitionModule;
  progression: ProgressionModule | undefined;
  fichesEntrainement: number;
  /** null : le compte ne peut rien créer (lecteur), la pratique n'est pas proposée. */
  surPratique: (() => void) | null;
  surEvaluation: () => void;
  surCertificat: () => void;
}) {
  const m = p.module;
  const badge = badgeModule(p.progression);
  const note = p.progression?.note;
  return (
    <article class="formation-carte" data-module={m.id} aria-labelledby={`formation-${m.id}`}>
      <div class="formation-carte-tete">
        <Icone nom={m.icone} taille={18} />
        <strong id={`formation-${m.id}`}>{m.nom}</strong>
        <span class={`formation-badge formation-badge-${CLASSES_BADGE[badge]}`}>{badge}</span>
      </div>
      <p class="formation-carte-ligne">
        Exercice guidé sur « {m.objetCentral} » · Fiches d'entraînement créées : {p.fichesEntrainement} · Note :{' '}
        {note === undefined ? 'À évaluer' : `${note}/20`}
      </p>
      <div class="rangee-boutons">
        {p.surPratique && (
          <button type="button" class="bouton bouton-primaire" onClick={p.surPratique}>
            <Icone nom="formation" taille={16} /> S'entraîner en mode formation
          </button>
        )}
        <button type="button" class="bouton" data-testid={`evaluer-${m.id}`} onClick={p.surEvaluation}>
          Passer l'évaluation (/20)
        </button>
        {estReussi(p.progression) && (
          <button type="button" class="bouton" data-testid={`certificat-${m.id}`} onClick={p.surCertificat}>
            Certificat officiel
          </button>
        )}
      </div>
    </article>
  );
}
