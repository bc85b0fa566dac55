// PDF rendu par un travailleur : le générateur met près d'une seconde à poser un état de 200 lignes,
// la fenêtre ne doit pas se figer pendant ce temps. Travailleur impossible (navigateur, schéma de
// l'hôte) ou muet : rendu sur le fil de l'interface, comme avant.

import type { DocumentA4 } from '../document-a4';
import type { PolicesImpression } from '../impression/style-impression';
import type { DemandeRendu, ReponseRendu } from './rendu-fil';

/** Temps laissé au travailleur pour charger le générateur avant de s'en passer. */
export const DELAI_PRET_MS = 8000;

interface Fil {
  travailleur: Worker;
  attentes: Map<number, { resoudre(r: string | PolicesImpression | null): void; rejeter(e: Error): void }>;
}

let fil: Promise<Fil | undefined> | undefined;
let suivant = 1;

async function demarrer(): Promise<Fil | undefined> {
  if (typeof Worker === 'undefined') return undefined;
  let travailleur: Worker;
  try {
    travailleur = new Worker(new URL('./travailleur-entree.ts', import.meta.url), { type: 'module' });
  } catch {
    return undefined;
  }
  const attentes: Fil['attentes'] = new Map();
  const pret = await new Promise<boolean>((resoudre) => {
    const minuterie = setTimeout(() => resoudre(false), DELAI_PRET_MS);
    travailleur.onerror = () => {
      clearTimeout(minuterie);
      resoudre(false);
    };
    travailleur.onmessage = (ev: MessageEvent<ReponseRendu>) => {
      if ('pret' in ev.data) {
        clearTimeout(minuterie);
        resoudre(true);
        return;
      }
      const attente = attentes.get(ev.data.id);
      if (!attente) return;
      attentes.delete(ev.data.id);
      if ('base64' in ev.data) attente.resoudre(ev.data.base64);
      else if ('polices' in ev.data) attente.resoudre(ev.data.polices);
      else attente.rejeter(new Error(ev.data.erreur));
    };
  });
  if (!pret) {
    travailleur.terminate();
    return undefined;
  }
  // Travailleur tombé en route : les rendus en attente échouent, le suivant se fera sur le fil.
  travailleur.onerror = () => {
    for (const a of attentes.values()) a.rejeter(new Error('rendu du PDF interrompu'));
    attentes.clear();
    fil = Promise.resolve(undefined);
    travailleur.terminate();
  };
  return { travailleur, attentes };
}

function demander(f: Fil, demande: Omit<DemandeRendu, 'id'>): Promise<string | PolicesImpression | null> {
  const id = suivant++;
  return new Promise((resoudre, rejeter) => {
    f.attentes.set(id, { resoudre, rejeter });
    f.travailleur.postMessage({ ...demande, id } as DemandeRendu);
  });
}

const obtenirFil = () => (fil ??= demarrer().catch(() => undefined));

/** Octets du PDF (base64) d'un document, rendus hors du fil de l'interface quand c'est possible. */
export async function rendreHorsFil(document: DocumentA4): Promise<string> {
  const f = await obtenirFil();
  if (!f) return (await import('./rendu-fil')).rendreDocument(document);
  return (await demander(f, { document })) as string;
}

/** Faces de la police du PDF pour la page imprimable, lues par le travailleur qui a déjà le générateur. */
export async function policesHorsFil(): Promise<PolicesImpression | undefined> {
  const f = await obtenirFil();
  if (!f) return (await import('./rendu-fil')).policesDuGenerateur();
  return ((await demander(f, { polices: true })) as PolicesImpression | null) ?? undefined;
}
