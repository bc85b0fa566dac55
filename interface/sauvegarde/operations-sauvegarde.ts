// Export et restauration d'une sauvegarde chiffrée, avec leurs messages.
import { octetsEnBase64 } from '../hote/base64';
import type { ReponseFichier } from '../hote/fichiers';
import { texteErreur } from '../hote/pont-hote';
import { AuthentificationEchouee, chiffrerSauvegarde, dechiffrerSauvegarde, phraseNormalisee } from './chiffrement';
import { construireContenu } from './contenu';
import { enveloppeEnOctets, FichierRefuse, lireEnveloppe } from './enveloppe';
import {
  MESSAGE_CONFIRMER_REMPLACEMENT,
  MESSAGE_ECHEC_SAUVEGARDE,
  MESSAGE_PHRASE_COURTE,
  MESSAGE_PHRASES_DIFFERENTES,
  MESSAGE_RESTAURATION_IMPOSSIBLE,
  messageRestauration,
  messageRestaurationEchouee,
  messageSauvegardeCreee,
  phraseAssezLongue,
} from './messages';
import { nomFichierSauvegarde, TYPE_JSON } from './noms-fichiers';
import { RestaurationRefusee } from './controle-contenu';
import { restaurerDonnees } from './restauration';

export type Enregistreur = (nom: string, type: string, base64: string, ouvrirApres: boolean) => Promise<ReponseFichier>;

/** `fermer` : le dialogue se ferme et le message va à l'écran ; sinon il reste ouvert avec l'erreur. */
export type IssueDialogue =
  | { fermer: true; message: string; structure?: Record<string, unknown> | null }
  | { fermer: false; erreur: string };

/** Refus de la phrase trop courte, avant toute dérivation. */
export const refusPhrase = (phrase: string): IssueDialogue | null =>
  phraseAssezLongue(phrase) ? null : { fermer: false, erreur: MESSAGE_PHRASE_COURTE };

/** Export : phrase assez longue, puis tapée deux fois à l'identique (formes NFC comparées). */
export const refusPhraseExport = (phrase: string, confirmation: string): IssueDialogue | null =>
  refusPhrase(phrase) ??
  (phraseNormalisee(phrase) === phraseNormalisee(confirmation) ? null : { fermer: false, erreur: MESSAGE_PHRASES_DIFFERENTES });

/**
 * Fichier choisi pour une restauration : refusé avant toute phrase secrète quand ce n'est pas
 * une enveloppe lisible par cette version (message à montrer), sinon null.
 */
export function refusFichier(texte: string): string | null {
  try {
    lireEnveloppe(texte);
    return null;
  } catch (e) {
    return e instanceof FichierRefuse ? e.message : MESSAGE_RESTAURATION_IMPOSSIBLE;
  }
}

export interface ParametresExport {
  phrase: string;
  /** Seconde saisie de la phrase. */
  confirmation: string;
  structure: unknown;
  enregistrer: Enregistreur;
  maintenant?: () => Date;
  /** Vrai quand l'utilisateur a fermé le dialogue entre-temps : rien n'est enregistré. */
  abandonne?: () => boolean;
}

export async function exporterSauvegarde(p: ParametresExport): Promise<IssueDialogue | null> {
  const refus = refusPhraseExport(p.phrase, p.confirmation);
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
  /** L'utilisateur a confirmé que les fiches actuelles seront remplacées. */
  remplacementConfirme: boolean;
  abandonne?: () => boolean;
}

const texteCause = (e: unknown) => (e instanceof Error ? e.message : String(e)).replace(/\.$/, '');

/**
 * Seul un refus du chiffre (étiquette GCM) donne le message commun « phrase incorrecte ou
 * fichier invalide » ; fichier étranger, format inconnu et écriture refusée ont le leur.
 */
export async function restaurerSauvegarde(p: ParametresRestauration): Promise<IssueDialogue | null> {
  let enveloppe;
  try {
    enveloppe = lireEnveloppe(p.texteFichier);
  } catch (e) {
    return { fermer: false, erreur: e instanceof FichierRefuse ? e.message : MESSAGE_RESTAURATION_IMPOSSIBLE };
  }
  const refus = refusPhrase(p.phrase);
  if (refus) return refus;
  if (!p.remplacementConfirme) return { fermer: false, erreur: MESSAGE_CONFIRMER_REMPLACEMENT };
  let contenu;
  try {
    contenu = await dechiffrerSauvegarde(enveloppe, p.phrase);
  } catch (e) {
    if (e instanceof AuthentificationEchouee) return { fermer: false, erreur: MESSAGE_RESTAURATION_IMPOSSIBLE };
    if (e instanceof FichierRefuse) return { fermer: false, erreur: e.message };
    return { fermer: false, erreur: messageRestaurationEchouee(texteCause(e)) };
  }
  if (p.abandonne?.()) return null;
  try {
    const r = await restaurerDonnees(contenu, p.utilisateur);
    const message = [messageRestauration(r.tablesRestaurees, r.lignesRestaurees), ...r.avis].join(' ');
    return { fermer: true, message, structure: r.structure };
  } catch (e) {
    if (e instanceof RestaurationRefusee) return { fermer: false, erreur: e.message };
    return { fermer: false, erreur: messageRestaurationEchouee(texteCause(e)) };
  }
}
