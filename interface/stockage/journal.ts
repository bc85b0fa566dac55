// Ajout chaîné au journal d'audit et vérification de la chaîne stockée.
import { uuidV4 } from '../securite/aleatoire';
import { base } from './base';
import { GENESE, horodatageSuivant, texteChaine, verifierChaine, type ResultatVerification } from './chaine-journal';
import { maintenantIso } from './horloge';
import { empreinteSha256Sync } from './sha256';
import type { EntreeJournal } from './types';

/** Dernière entrée dans l'ordre du journal (index `horodatage`, puis id), sans parcours. */
export function derniereEntree(): Promise<EntreeJournal | undefined> {
  return base.journal.orderBy('horodatage').last();
}

/**
 * Ajoute une entrée chaînée. Lecture de la dernière entrée et écriture se font dans une
 * même transaction d'écriture sur `journal` (celle de l'appelant s'il en tient une qui
 * l'inclut) : deux ajouts simultanés ne partagent jamais le même prédécesseur.
 */
export function journaliser(utilisateur: string, action: string, cible: string, details: string): Promise<EntreeJournal> {
  return base.transaction('rw', base.journal, async () => {
    const dernier = await derniereEntree();
    const hash_precedent = dernier?.hash_courant ?? GENESE;
    const champs = {
      horodatage: horodatageSuivant(maintenantIso(), dernier?.horodatage),
      utilisateur: String(utilisateur),
      action: String(action),
      cible: String(cible),
      details: String(details),
    };
    // Empreinte synchrone : une attente hors IndexedDB validerait la transaction trop tôt.
    const entree: EntreeJournal = {
      id: uuidV4(),
      ...champs,
      hash_precedent,
      hash_courant: empreinteSha256Sync(texteChaine(hash_precedent, champs)),
    };
    await base.journal.add(entree);
    return entree;
  });
}

/** Vérifie toute la chaîne stockée, dans l'ordre du journal. */
export async function verifierJournal(): Promise<ResultatVerification> {
  return verifierChaine(await base.journal.orderBy('horodatage').toArray());
}
