// Rendu d'un document en PDF, chargé par le travailleur qui le fait hors du fil de l'interface (et
// par l'interface elle-même quand aucun travailleur n'est possible).

import type { DocumentA4 } from '../document-a4';
import { construireDefinitionPdf } from './definition-pdf';
import { rendrePdf } from './generateur';

/** Adresse de ce morceau : le travailleur l'importe, avec le générateur et ses polices voisins. */
export const URL_MODULE = import.meta.url;

export const rendreDocument = (document: DocumentA4): Promise<string> => rendrePdf(construireDefinitionPdf(document));

export interface DemandeRendu {
  id: number;
  document: DocumentA4;
}

export type ReponseRendu = { pret: true } | { id: number; base64: string } | { id: number; erreur: string };

interface Portee {
  onmessage: ((ev: MessageEvent<DemandeRendu>) => void) | null;
  postMessage(message: ReponseRendu): void;
}

/** Dans un travailleur : dit qu'il est prêt, puis rend chaque document reçu. */
export function servir(portee: Portee): void {
  portee.onmessage = (ev) => {
    const { id, document } = ev.data;
    rendreDocument(document).then(
      (base64) => portee.postMessage({ id, base64 }),
      (e: unknown) => portee.postMessage({ id, erreur: e instanceof Error ? e.message : String(e) }),
    );
  };
  portee.postMessage({ pret: true });
}
