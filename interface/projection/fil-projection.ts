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
 * Un seul travailleur pour l'écran et la carte : le moteur n'est compilé qu'une fois, dès son
 * démarrage (travailleur-projection.ts), pendant que les fiches sont lues. Chaque fil ne prend
 * que les réponses de ses demandes (numéros) ; une panne le fait abandonner par tous.
 */
let travailleur: Worker | null = null;
const pannes = new Set<() => void>();
/** Dernier calcul rendu par usage : revenir au tableau de bord sans changement ne recalcule rien. */
const derniers = new Map<string, { cle: string; calcul: CalculProjection | null }>();

/** Calcul déjà rendu à cet usage pour cette même demande ; undefined : aucun. */
export function calculGarde(usage: string, demande: DemandeCalcul): CalculProjection | null | undefined {
  const garde = derniers.get(usage);
  return garde && garde.cle === JSON.stringify(demande) ? garde.calcul : undefined;
}

function travailleurPartage(): Worker | null {
  if (travailleur) return travailleur;
  try {
    if (typeof Worker === 'undefined') return null;
    travailleur = new Worker(new URL('./travailleur-projection.ts', import.meta.url), { type: 'module' });
    return travailleur;
  } catch {
    return null;
  }
}

/** Travailleur tombé ou moteur refusé chez lui : fermé, chaque fil passe sur le fil de l'interface. */
function abandonnerTravailleur(): void {
  travailleur?.terminate();
  travailleur = null;
  for (const p of [...pannes]) p();
}

/**
 * Une demande à la fois par fil ; pendant un calcul, seule la plus récente attend (les autres
 * sont résolues à `undefined`) : une rafale de curseur ne fait pas la queue.
 */
export function ouvrirFilProjection(usage = 'ecran'): FilProjection {
  const t = travailleurPartage();
  const secours = surLeFil();
  if (!t) return secours;
  let enPanne = false;
  let enCours: Attente | null = null;
  let suivante: Attente | null = null;
  const envoyer = (a: Attente) => {
    a.id = ++numero;
    enCours = a;
    t.postMessage({ ...a.demande, id: a.id });
  };
  // travailleur tombé ou moteur refusé chez lui (politique de la page) : la dernière demande et
  // les suivantes passent sur le fil
  const basculer = () => {
    if (enPanne) return;
    enPanne = true;
    detacher();
    const derniere = suivante ?? enCours;
    if (enCours && enCours !== derniere) enCours.ok(undefined);
    enCours = suivante = null;
    if (derniere) secours.calculer(derniere.demande).then(derniere.ok, derniere.ko);
  };
  const message = (ev: MessageEvent<Reponse>) => {
    if (!enCours || ev.data.id !== enCours.id) return;  // réponse d'un autre fil ou d'un fil fermé
    if ('erreur' in ev.data) return abandonnerTravailleur();
    const a = enCours;
    enCours = null;
    if (a) a.ok(suivante ? undefined : ev.data.calcul);
    if (suivante) {
      const s = suivante;
      suivante = null;
      envoyer(s);
    }
  };
  const erreur = (ev: Event) => {
    ev.preventDefault();
    abandonnerTravailleur();
  };
  const detacher = () => {
    t.removeEventListener('message', message);
    t.removeEventListener('error', erreur);
    pannes.delete(basculer);
  };
  t.addEventListener('message', message);
  t.addEventListener('error', erreur);
  pannes.add(basculer);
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
      detacher();
      secours.fermer();
    },
  };
}
