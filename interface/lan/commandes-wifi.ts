// Enveloppes des commandes du serveur Wi-Fi local : hôte de bureau, puis enveloppe mobile,
// puis valeur de repli (navigateur ordinaire).
import { pontHote, pontMobile } from '../hote/pont-hote';
import {
  copieStatutDefaut,
  PORT_WIFI_DEFAUT,
  type LotMutations,
  type ReponseAcquittement,
  type ReponsePublication,
  type StatutServeurWifi,
} from './types-wifi';

type Appel = { hote: () => Promise<string>; mobile?: () => Promise<string> };

/** Texte JSON renvoyé par le premier pont présent, ou undefined sans pont. */
async function appeler(appel: Appel): Promise<string | undefined> {
  if (pontHote()) return appel.hote();
  if (appel.mobile) return appel.mobile();
  return undefined;
}

export async function demarrerServeurWifi(snapshotJson: string, port = PORT_WIFI_DEFAUT): Promise<StatutServeurWifi> {
  const mobile = pontMobile();
  const texte = await appeler({
    hote: () => pontHote()!.invoke<string>('demarrer_serveur_wifi', { port, snapshotJson }),
    mobile: mobile?.demarrerServeurWifi && (() => mobile.demarrerServeurWifi!(port, snapshotJson)),
  });
  if (texte === undefined) return { ...copieStatutDefaut(), url_base: globalThis.location?.origin ?? '' };
  return JSON.parse(texte) as StatutServeurWifi;
}

export async function arreterServeurWifi(): Promise<{ ok: true }> {
  const mobile = pontMobile();
  const hote = pontHote();
  if (hote) await hote.invoke('arreter_serveur_wifi', {});
  else if (mobile?.arreterServeurWifi) await mobile.arreterServeurWifi();
  return { ok: true };
}

export async function lireStatutServeurWifi(): Promise<StatutServeurWifi> {
  const mobile = pontMobile();
  try {
    const texte = await appeler({
      hote: () => pontHote()!.invoke<string>('etat_serveur_wifi', {}),
      mobile: mobile?.lireStatutServeurWifi && (() => mobile.lireStatutServeurWifi!()),
    });
    if (texte === undefined) return copieStatutDefaut();
    const statut = JSON.parse(texte) as StatutServeurWifi;
    return statut && typeof statut === 'object' ? statut : copieStatutDefaut();
  } catch {
    return copieStatutDefaut();
  }
}

export async function publierInstantane(snapshotJson: string): Promise<ReponsePublication> {
  const mobile = pontMobile();
  const texte = await appeler({
    hote: () => pontHote()!.invoke<string>('maj_snapshot_wifi', { snapshotJson }),
    mobile: mobile?.majSnapshotWifi && (() => mobile.majSnapshotWifi!(snapshotJson)),
  });
  if (texte === undefined) return { ok: false, revision: 0 };
  return JSON.parse(texte) as ReponsePublication;
}

export async function tirerMutationsWifi(): Promise<LotMutations> {
  const mobile = pontMobile();
  const texte = await appeler({
    hote: () => pontHote()!.invoke<string>('tirer_mutations_wifi', {}),
    mobile: mobile?.tirerMutationsWifi && (() => mobile.tirerMutationsWifi!()),
  });
  if (texte === undefined) return { mutations: [], comptes_maj: null, invitations_maj: null, sessions: [], revision: 0 };
  return JSON.parse(texte) as LotMutations;
}

/**
 * Retire du serveur les changements que l'appareil maître a rangés (écrits ou écartés) : un
 * changement tiré mais non acquitté revient au tirage suivant. Sans pont : rien n'est acquitté.
 */
export async function acquitterMutationsWifi(opUuids: readonly string[]): Promise<ReponseAcquittement> {
  const hote = pontHote();
  if (!hote) return { ok: false, restants: 0 };
  const brut = await hote.invoke<unknown>('acquitter_mutations_wifi', { opUuids: [...opUuids] });
  const r = (typeof brut === 'string' ? JSON.parse(brut) : brut) as Partial<ReponseAcquittement> | null;
  return { ok: r?.ok === true, restants: typeof r?.restants === 'number' ? r.restants : 0 };
}

export async function revoquerSessionWifi(token: string): Promise<{ ok: true }> {
  const mobile = pontMobile();
  const hote = pontHote();
  if (hote) await hote.invoke('revoquer_session_wifi', { token });
  else if (mobile?.revoquerSessionWifi) await mobile.revoquerSessionWifi(token);
  return { ok: true };
}
