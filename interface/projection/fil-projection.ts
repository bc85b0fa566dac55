// Calculs de la projection confiés à un travailleur ; sans travailleur possible (tests,
// navigateur qui le refuse) ou s'il tombe, sur le fil de l'interface. Le dernier demandé gagne :
// une réponse plus ancienne est jetée.
import { calculerProjection, type CalculProjection, type DemandeCalcul } from './calcul-projection';
import { chargerMoteurProjection } from './noyau';

type Reponse = { id: number; calcul: CalculProjection | null } | { id: number; erreur: string };

/** Numéro de chaque demande envoyée : une réponse d'un fil fermé n'est jamais prise pour une autre. */
let numero = 0;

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
  id?: number;
  demande: DemandeCalcul;
  ok(c: CalculProjection | null | undefined): void;
  ko(e: Error): void;
}

/**
 * Une demande à la fois chez le travailleur ; pendant qu'il calcule, seule la plus récente attend
 * (les autres sont résolues à `undefined`) : une rafale de curseur ne fait pas la queue.
 */
/** Un travailleur gardé par usage (écran, carte) : rouvrir l'écran ne recompile pas le moteur. */
const travailleurs = new Map<string, Worker>();
/** Dernier calcul rendu par usage : revenir au tableau de bord sans changement ne recalcule rien. */
const derniers = new Map<string, { cle: string; calcul: CalculProjection | null }>();

function travailleurDe(usage: string): Worker | null {
  const garde = travailleurs.get(usage);
  if (garde) return garde;
  try {
    if (typeof Worker === 'undefined') return null;
    const t = new Worker(new URL('./travailleur-projection.ts', import.meta.url), { type: 'module' });
    travailleurs.set(usage, t);
    return t;
  } catch {
    return null;
  }
}

export function ouvrirFilProjection(usage = 'ecran'): FilProjection {
  const travailleur = travailleurDe(usage);
  const secours = surLeFil();
  if (!travailleur) return secours;
  let enPanne = false;
  let enCours: Attente | null = null;
  let suivante: Attente | null = null;
  const envoyer = (a: Attente) => {
    a.id = ++numero;
    enCours = a;
    travailleur?.postMessage({ ...a.demande, id: a.id });
  };
  // travailleur tombé ou moteur refusé chez lui (politique de la page) : la dernière demande et
  // les suivantes passent sur le fil
  const basculer = () => {
    enPanne = true;
    travailleurs.delete(usage);
    travailleur?.terminate();
    const derniere = suivante ?? enCours;
    if (enCours && enCours !== derniere) enCours.ok(undefined);
    enCours = suivante = null;
    if (derniere) secours.calculer(derniere.demande).then(derniere.ok, derniere.ko);
  };
  travailleur.onmessage = (ev: MessageEvent<Reponse>) => {
    if (!enCours || ev.data.id !== enCours.id) return;  // réponse d'un fil fermé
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
      const cle = JSON.stringify(demande);
      const garde = derniers.get(usage);
      if (garde?.cle === cle && !enCours) return Promise.resolve(garde.calcul);
      const retenir = (c: CalculProjection | null | undefined) => {
        if (c !== undefined) derniers.set(usage, { cle, calcul: c });
        return c;
      };
      if (enPanne) return secours.calculer(demande).then(retenir);
      return new Promise<CalculProjection | null | undefined>((ok, ko) => {
        const a = { demande, ok, ko };
        if (!enCours) return envoyer(a);
        suivante?.ok(undefined);
        suivante = a;
      }).then(retenir);
    },
    fermer() {
      // le travailleur reste pour la prochaine ouverture ; ses réponses en route sont ignorées
      enCours?.ok(undefined);
      suivante?.ok(undefined);
      enCours = suivante = null;
      if (travailleur) travailleur.onmessage = travailleur.onerror = null;
      secours.fermer();
    },
  };
}
