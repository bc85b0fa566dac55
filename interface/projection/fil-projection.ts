// Calculs de la projection confiés à un travailleur ; sans travailleur possible (tests,
// navigateur qui le refuse) ou s'il tombe, sur le fil de l'interface. Le dernier demandé gagne :
// une réponse plus ancienne est jetée.
import { calculerProjection, type CalculProjection, type DemandeCalcul } from './calcul-projection';
import { chargerMoteurProjection } from './noyau';

type Reponse = { calcul: CalculProjection | null } | { erreur: string };

export interface FilProjection {
  /** Résout avec le calcul, ou `undefined` si une demande plus récente l'a remplacé. */
  calculer(d: DemandeCalcul): Promise<CalculProjection | null | undefined>;
  fermer(): void;
}

function surLeFil(): FilProjection {
  let dernier = 0;
  return {
    async calculer(d) {
      const id = ++dernier;
      const moteur = await chargerMoteurProjection();
      // laisse la page se peindre (« Calcul… ») avant un calcul qui la bloque
      await new Promise((ok) => setTimeout(ok, 0));
      if (id !== dernier) return undefined;
      return calculerProjection(moteur, d);
    },
    fermer() {
      dernier = -1;
    },
  };
}

interface Attente {
  demande: DemandeCalcul;
  ok(c: CalculProjection | null | undefined): void;
  ko(e: Error): void;
}

/**
 * Une demande à la fois chez le travailleur ; pendant qu'il calcule, seule la plus récente attend
 * (les autres sont résolues à `undefined`) : une rafale de curseur ne fait pas la queue.
 */
export function ouvrirFilProjection(): FilProjection {
  let travailleur: Worker | null = null;
  try {
    if (typeof Worker !== 'undefined') travailleur = new Worker(new URL('./travailleur-projection.ts', import.meta.url), { type: 'module' });
  } catch {
    travailleur = null;
  }
  const secours = surLeFil();
  if (!travailleur) return secours;
  let enPanne = false;
  let enCours: Attente | null = null;
  let suivante: Attente | null = null;
  const envoyer = (a: Attente) => {
    enCours = a;
    travailleur?.postMessage({ ...a.demande, id: 1 });
  };
  // travailleur tombé ou moteur refusé chez lui (politique de la page) : la dernière demande et
  // les suivantes passent sur le fil
  const basculer = () => {
    enPanne = true;
    travailleur?.terminate();
    const derniere = suivante ?? enCours;
    if (enCours && enCours !== derniere) enCours.ok(undefined);
    enCours = suivante = null;
    if (derniere) secours.calculer(derniere.demande).then(derniere.ok, derniere.ko);
  };
  travailleur.onmessage = (ev: MessageEvent<Reponse>) => {
    if ('erreur' in ev.data) return basculer();
    const a = enCours;
    enCours = null;
    if (a) a.ok(suivante ? undefined : ev.data.calcul);
    if (suivante) {
      const s = suivante;
      suivante = null;
      envoyer(s);
    }
  };
  travailleur.onerror = (ev) => {
    ev.preventDefault();
    basculer();
  };
  return {
    calculer(demande) {
      if (enPanne) return secours.calculer(demande);
      return new Promise((ok, ko) => {
        const a = { demande, ok, ko };
        if (!enCours) return envoyer(a);
        suivante?.ok(undefined);
        suivante = a;
      });
    },
    fermer() {
      enCours?.ok(undefined);
      suivante?.ok(undefined);
      enCours = suivante = null;
      travailleur?.terminate();
      secours.fermer();
    },
  };
}
