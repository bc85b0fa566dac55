// Écriture d'une fiche (formulaire, création rapide, import CSV) et suppression groupée :
// dans la base locale, ou en mutations vers l'appareil maître sur un appareil secondaire.

import type { Fiche, ValeursFiche } from '../modules/types';
import { uuidV4 } from '../securite/aleatoire';
import { enregistrerFiche, supprimerFiches } from '../stockage/fiches';
import { MESSAGES_ESPACE } from './droits-espace';
import type { EnvoyeurMutation, ReponseMutation } from '../lan/envoi-mutation';

export type { EnvoyeurMutation, OperationMutation, ReponseMutation } from '../lan/envoi-mutation';

export interface ContexteEcriture {
  table: string;
  utilisateur: string;
  modeFormation: boolean;
  envoyerMutation?: EnvoyeurMutation;
}

export type ResultatEcriture =
  | { accepte: true; fiche: ValeursFiche; message?: string }
  | { accepte: false; conflit: boolean; message: string };

const versMaitre = (ctx: ContexteEcriture) => ctx.envoyerMutation !== undefined && !ctx.modeFormation;

function texteErreur(e: unknown): string {
  return e instanceof Error ? e.message : String(e);
}

/** Écrit une fiche ; la version de base ne sert que vers l'appareil maître. */
export async function ecrireFiche(
  ctx: ContexteEcriture,
  valeurs: ValeursFiche,
  versionBase?: number,
): Promise<ResultatEcriture> {
  if (versMaitre(ctx)) {
    const maintenant = new Date().toISOString();
    const texte = (v: unknown) => (v === undefined || v === null || v === '' ? undefined : String(v));
    const fiche: Fiche = {
      ...valeurs,
      id: texte(valeurs.id) ?? uuidV4(),
      op_uuid: texte(valeurs.op_uuid) ?? uuidV4(),
      version_enregistrement: (versionBase ?? 0) + 1,
      cree_le: texte(valeurs.cree_le) ?? maintenant,
      modifie_le: maintenant,
      est_formation: false,
    };
    let reponse: ReponseMutation;
    try {
      reponse = await ctx.envoyerMutation!({ type: 'upsert', table: ctx.table, record: fiche, base_version: versionBase });
    } catch (e) {
      return { accepte: false, conflit: false, message: `Enregistrement refusé par l'appareil maître : ${texteErreur(e)}` };
    }
    if (reponse.conflit) {
      return {
        accepte: false,
        conflit: true,
        message: reponse.message || 'Conflit détecté : choisissez la version dans la fenêtre de résolution.',
      };
    }
    if (reponse.horsLigne) {
      return {
        accepte: true,
        fiche,
        message: reponse.message || 'Hors ligne : fiche enregistrée en brouillon et mise en attente de synchronisation.',
      };
    }
    if (reponse.ok) return { accepte: true, fiche: reponse.record ?? fiche, message: reponse.message || undefined };
    return { accepte: false, conflit: false, message: reponse.message || "Enregistrement refusé par l'appareil maître." };
  }
  try {
    const fiche = await enregistrerFiche(ctx.table, valeurs, ctx.utilisateur, ctx.modeFormation);
    return { accepte: true, fiche };
  } catch (e) {
    // La transaction est annulée : rien n'a changé, la saisie reste dans le formulaire.
    return {
      accepte: false,
      conflit: false,
      message: `Enregistrement impossible dans la base locale : ${texteErreur(e)}. Votre saisie est conservée.`,
    };
  }
}

export type ResultatSuppression = { ok: true } | { ok: false; message: string };

/** Supprime les ids : une mutation par id vers le maître (arrêt au premier refus), sinon une transaction. */
export async function supprimerFichesEspace(ctx: ContexteEcriture, ids: readonly string[]): Promise<ResultatSuppression> {
  if (versMaitre(ctx)) {
    for (const id of ids) {
      let r: ReponseMutation;
      try {
        r = await ctx.envoyerMutation!({ type: 'delete', table: ctx.table, id });
      } catch (e) {
        return { ok: false, message: `${MESSAGES_ESPACE.suppressionRefusee} ${texteErreur(e)}` };
      }
      if (!r.ok && !r.horsLigne) return { ok: false, message: r.message || MESSAGES_ESPACE.suppressionRefusee };
    }
    return { ok: true };
  }
  try {
    await supprimerFiches(ctx.table, ids, ctx.utilisateur);
    return { ok: true };
  } catch (e) {
    return { ok: false, message: `Suppression impossible dans la base locale : ${texteErreur(e)}. Rien n'a été supprimé.` };
  }
}
