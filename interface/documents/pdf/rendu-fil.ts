// Rendu d'un document en PDF, chargé par le travailleur qui le fait hors du fil de l'interface (et
// par l'interface elle-même quand aucun travailleur n'est possible).

import type { DocumentA4 } from '../document-a4';
import type { PolicesImpression } from '../impression/style-impression';
import { construireDefinitionPdf } from './definition-pdf';
import { chargerGenerateur, rendrePdf } from './generateur';
import { FACES_ROBOTO } from './polices';

/** Adresse de ce morceau : le travailleur l'importe, avec le générateur et ses polices voisins. */
export const URL_MODULE = import.meta.url;

export const rendreDocument = (document: DocumentA4): Promise<string> => rendrePdf(construireDefinitionPdf(document));

/** Faces régulière et grasse du générateur, pour la page imprimable. */
export async function policesDuGenerateur(): Promise<PolicesImpression | undefined> {
  const g = await chargerGenerateur();
  const normale = g.police(FACES_ROBOTO.normal);
  return normale ? { normale, grasse: g.police(FACES_ROBOTO.bold) ?? normale } : undefined;
}

export type DemandeRendu = { id: number; document: DocumentA4 } | { id: number; polices: true };

export type ReponseRendu =
  | { pret: true }
  | { id: number; base64: string }
  | { id: number; polices: PolicesImpression | null }
  | { id: number; erreur: string };

interface Portee {
  onmessage: ((ev: MessageEvent<DemandeRendu>) => void) | null;
  postMessage(message: ReponseRendu): void;
}

/** Dans un travailleur : dit qu'il est prêt, puis rend chaque document reçu. */
export function servir(portee: Portee): void {
  const echec = (id: number) => (e: unknown) => portee.postMessage({ id, erreur: e instanceof Error ? e.message : String(e) });
  portee.onmessage = (ev) => {
    const demande = ev.data;
    if ('polices' in demande) {
      policesDuGenerateur().then((polices) => portee.postMessage({ id: demande.id, polices: polices ?? null }), echec(demande.id));
      return;
    }
    rendreDocument(demande.document).then((base64) => portee.postMessage({ id: demande.id, base64 }), echec(demande.id));
  };
  portee.postMessage({ pret: true });
}
