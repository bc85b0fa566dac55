// Conflits de synchronisation affichés, partagés par les paquets et le Wi-Fi local : le dialogue
// du cadre montre le premier ; chaque source règle les siens. Cette liste est en mémoire ; les
// conflits du Wi-Fi sont aussi gardés par leur source (maître, téléphone) jusqu'à un choix.
import type { Fiche } from '../modules/types';
import { creerSignal } from '../ui/signal';

export type SourceConflit = 'paquet' | 'wifi';
export type ChoixConflit = 'local' | 'distant';

/** Suppression faite d'un côté pendant une modification de l'autre. */
export interface SuppressionConflit {
  /** Côté dont la fiche a été supprimée (sa version vaut alors `null`). */
  cote: ChoixConflit;
  /** Identifiant de qui a supprimé. */
  par: string;
  /** Moment de la suppression (ISO 8601 UTC), vide s'il est inconnu. */
  le: string;
}

export interface Conflit {
  table: string;
  id: string;
  /** Fiche telle que stockée sur cet appareil ; `null` quand elle y a été supprimée. */
  local: Fiche | null;
  /** Autre version : celle du paquet, de l'appareil maître ou d'un téléphone ; `null` si supprimée. */
  distant: Fiche | null;
  source: SourceConflit;
  /** Qui a fait chaque version, quand on le sait (identifiant ou nom). */
  auteurLocal?: string;
  auteurDistant?: string;
  suppression?: SuppressionConflit;
  /** Changement qui l'a levé (Wi-Fi) : un conflit gardé remis dans la liste n'y est pas doublé. */
  op_uuid?: string;
}

export type ConflitRecu = Omit<Conflit, 'source'>;

/**
 * Règle un conflit selon le choix ; renvoie le message à montrer (écran Équipe) ou une
 * chaîne vide. Une erreur laisse le conflit en tête de liste.
 */
export type ResolveurConflit = (conflit: Conflit, choix: ChoixConflit, utilisateur: string) => Promise<string>;

const liste = creerSignal<readonly Conflit[]>([]);
const resolveurs = new Map<SourceConflit, ResolveurConflit>();

const cleOp = (source: SourceConflit, c: { op_uuid?: unknown }) =>
  typeof c.op_uuid === 'string' && c.op_uuid !== '' ? `${source}\u0000${c.op_uuid}` : null;

/**
 * Ajoute des conflits en fin de liste (le dialogue s'ouvre s'il était fermé). Un conflit déjà
 * affiché, de même source et levé par le même changement, est remplacé à sa place par la version
 * reçue au lieu d'être doublé.
 */
export function ajouterConflits(source: SourceConflit, conflits: readonly ConflitRecu[]): void {
  if (conflits.length === 0) return;
  const suite = [...liste.lire()];
  const places = new Map<string, number>();
  suite.forEach((c, i) => {
    const k = cleOp(c.source, c);
    if (k !== null) places.set(k, i);
  });
  for (const c of conflits) {
    const k = cleOp(source, c);
    const i = k === null ? undefined : places.get(k);
    if (i !== undefined) suite[i] = { ...c, source };
    else {
      if (k !== null) places.set(k, suite.length);
      suite.push({ ...c, source });
    }
  }
  liste.ecrire(suite);
}

export const conflitsEnAttente = (): readonly Conflit[] => liste.lire();

/**
 * « Reporter », pas de retour, fermeture de session : la liste affichée est vidée, rien n'est
 * écrit ; les conflits gardés par leur source reviennent plus tard (connexion, « Synchroniser »).
 */
export function abandonnerConflits(): void {
  liste.ecrire([]);
}

export const abonnerConflits = (ecouteur: (conflits: readonly Conflit[]) => void): (() => void) => liste.abonner(ecouteur);

/** Branche le règlement d'une source ; renvoie la fonction qui le débranche. */
export function definirResolveurConflits(source: SourceConflit, resolveur: ResolveurConflit): () => void {
  resolveurs.set(source, resolveur);
  return () => {
    if (resolveurs.get(source) === resolveur) resolveurs.delete(source);
  };
}

/** Retire ce conflit-là (et non « le premier » : la liste a pu changer pendant le règlement). */
function retirer(conflit: Conflit): void {
  const courante = liste.lire();
  const i = courante.indexOf(conflit);
  if (i >= 0) liste.ecrire([...courante.slice(0, i), ...courante.slice(i + 1)]);
}

/**
 * Levée par un résolveur quand la fiche a changé depuis que le conflit a été posé : rien n'est
 * écrit, le conflit est remplacé à sa place par `actualise` (version enregistrée maintenant).
 */
export class ConflitPerime extends Error {
  constructor(
    readonly actualise: ConflitRecu,
    message: string,
  ) {
    super(message);
    this.name = 'ConflitPerime';
  }
}

/** Remplace ce conflit-là par sa version à jour, à la même place. */
export function remplacerConflit(ancien: Conflit, nouveau: Conflit): void {
  const courante = liste.lire();
  const i = courante.indexOf(ancien);
  if (i >= 0) liste.ecrire([...courante.slice(0, i), nouveau, ...courante.slice(i + 1)]);
}

/** Règle le premier conflit par le résolveur de sa source, puis le retire. */
export async function resoudrePremierConflit(choix: ChoixConflit, utilisateur: string): Promise<string> {
  const conflit = liste.lire()[0];
  if (!conflit) return '';
  const resolveur = resolveurs.get(conflit.source);
  if (!resolveur) throw new Error(`Aucun règlement disponible pour les conflits « ${conflit.source} » sur cet appareil.`);
  let message: string;
  try {
    message = await resolveur(conflit, choix, utilisateur);
  } catch (e) {
    if (e instanceof ConflitPerime) remplacerConflit(conflit, { ...e.actualise, source: conflit.source });
    throw e;
  }
  retirer(conflit);
  return message;
}
