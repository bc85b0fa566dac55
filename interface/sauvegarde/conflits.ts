// Conflits de synchronisation en attente (mémoire seulement), partagés par les paquets et le
// Wi-Fi local : le dialogue du cadre montre le premier ; chaque source règle les siens.
import type { Fiche } from '../modules/types';
import { creerSignal } from './signal';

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
}

export type ConflitRecu = Omit<Conflit, 'source'>;

/**
 * Règle un conflit selon le choix ; renvoie le message à montrer (écran Équipe) ou une
 * chaîne vide. Une erreur laisse le conflit en tête de liste.
 */
export type ResolveurConflit = (conflit: Conflit, choix: ChoixConflit, utilisateur: string) => Promise<string>;

const liste = creerSignal<readonly Conflit[]>([]);
const resolveurs = new Map<SourceConflit, ResolveurConflit>();

/** Ajoute des conflits en fin de liste (le dialogue s'ouvre s'il était fermé). */
export function ajouterConflits(source: SourceConflit, conflits: readonly ConflitRecu[]): void {
  if (conflits.length === 0) return;
  liste.ecrire([...liste.lire(), ...conflits.map((c) => ({ ...c, source }))]);
}

export const conflitsEnAttente = (): readonly Conflit[] => liste.lire();

/** « Reporter », pas de retour, fermeture de session : tout est oublié, rien n'est écrit. */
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
