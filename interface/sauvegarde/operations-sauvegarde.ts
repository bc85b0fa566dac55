// Export et restauration d'une sauvegarde chiffrée, avec leurs messages.
import { octetsEnBase64 } from '../hote/base64';
import type { ReponseFichier } from '../hote/fichiers';
import { texteErreur } from '../hote/pont-hote';
import { chiffrerSauvegarde, dechiffrerSauvegarde } from './chiffrement';
import { construireContenu } from './contenu';
import { enveloppeEnOctets, lireEnveloppe } from './enveloppe';
import {
  MESSAGE_ECHEC_SAUVEGARDE,
  MESSAGE_PHRASE_COURTE,
  MESSAGE_RESTAURATION_IMPOSSIBLE,
  messageRestauration,
  messageSauvegardeCreee,
  phraseAssezLongue,
} from './messages';
import { nomFichierSauvegarde, TYPE_JSON } from './noms-fichiers';
import { restaurerDonnees } from './restauration';

export type Enregistreur = (nom: string, type: string, base64: string, ouvrirApres: boolean) => Promise<ReponseFichier>;

/** `fermer` : le dialogue se ferme et le message va à l'écran ; sinon il reste ouvert avec l'erreur. */
export type IssueDialogue =
  | { fermer: true; message: string; structure?: Record<string, unknown> | null }
  | { fermer: false; erreur: string };

/** Refus de la phrase trop courte, avant toute dérivation. */
export const refusPhrase = (phrase: string): IssueDialogue | null =>
  phraseAssezLongue(phrase) ? null : { fermer: false, erreur: MESSAGE_PHRASE_COURTE };

export interface ParametresExport {
  phrase: string;
  structure: unknown;
  enregistrer: Enregistreur;
  maintenant?: () => Date;
  /** Vrai quand l'utilisateur a fermé le dialogue entre-temps : rien n'est enregistré. */
  abandonne?: () => boolean;
}

export async function exporterSauvegarde(p: ParametresExport): Promise<IssueDialogue | null> {
  const refus = refusPhrase(p.phrase);
  if (refus) return refus;
  try {
    const instant = (p.maintenant ?? (() => new Date()))();
    const contenu = await construireContenu(p.structure, instant);
    const enveloppe = await chiffrerSauvegarde(contenu, p.phrase);
    if (p.abandonne?.()) return null;
    const base64 = octetsEnBase64(enveloppeEnOctets(enveloppe));
    const r = await p.enregistrer(nomFichierSauvegarde(instant.getTime()), TYPE_JSON, base64, false);
    return { fermer: true, message: r.ok ? messageSauvegardeCreee(r.message) : r.message };
  } catch (e) {
    const texte = e instanceof Error || typeof e === 'string' ? texteErreur(e) : '';
    return { fermer: false, erreur: texte || MESSAGE_ECHEC_SAUVEGARDE };
  }
}

export interface ParametresRestauration {
  texteFichier: string;
  phrase: string;
  utilisateur: string;
  abandonne?: () => boolean;
}

/** Toute erreur, du fichier illisible à l'écriture refusée, donne le même message. */
export async function restaurerSauvegarde(p: ParametresRestauration): Promise<IssueDialogue | null> {
  const refus = refusPhrase(p.phrase);
  if (refus) return refus;
  try {
    const contenu = await dechiffrerSauvegarde(lireEnveloppe(p.texteFichier), p.phrase);
    if (p.abandonne?.()) return null;
    const r = await restaurerDonnees(contenu, p.utilisateur);
    return { fermer: true, message: messageRestauration(r.tablesRestaurees, r.lignesRestaurees), structure: r.structure };
  } catch {
    return { fermer: false, erreur: MESSAGE_RESTAURATION_IMPOSSIBLE };
  }
}
