// Appels de l'appareil secondaire au serveur de l'appareil maître (même origine que la page).
import type { StockageCleValeur } from '../../stockage/cle-valeur';
import { genererSelHex } from '../../securite/aleatoire';
import { deriverEmpreinte } from '../../securite/empreinte';
import type { Mutation } from './file-hors-ligne';
import { lireJetonAppareil, lireSelGarde, retenirJetonAppareil } from './jetons-appareil';
import { classerReponse, type SortEnvoi } from './sort-envoi';

export type Recuperer = (url: string, init?: RequestInit) => Promise<Response>;

let recuperer: Recuperer = (url, init) => fetch(url, init);
/** Remplace l'accès réseau (essais). */
export function definirRecuperer(f: Recuperer): void {
  recuperer = f;
}

export const CLE_JETON = 'nakori-wifi-secondary-token';

type Reponse = Record<string, unknown> & { ok?: boolean; erreur?: string };

async function lireJson(r: Response): Promise<Reponse> {
  try {
    const v: unknown = await r.json();
    return v && typeof v === 'object' ? (v as Reponse) : {};
  } catch {
    return {};
  }
}

const entetes = (jeton?: string): Record<string, string> => ({
  Accept: 'application/json',
  'Content-Type': 'application/json',
  ...(jeton ? { Authorization: `Bearer ${jeton}` } : {}),
});

/** Étiquette de l'appareil, d'après l'agent du navigateur. */
export function libelleAppareil(agent: string = globalThis.navigator?.userAgent ?? ''): string {
  const a = agent.toLowerCase();
  if (a.includes('android')) return 'Téléphone / Tablette Android';
  if (a.includes('iphone') || a.includes('ipad') || a.includes('ios')) return 'iPhone / iPad';
  if (a.includes('windows')) return 'Ordinateur Windows';
  if (a.includes('mac')) return 'Ordinateur Mac';
  return 'Navigateur collaborateur';
}

export async function rejoindreParCode(code: string, libelle: string): Promise<Reponse> {
  const r = await recuperer('/api/wifi/rejoindre', {
    method: 'POST',
    headers: entetes(),
    body: JSON.stringify({ code: code.trim(), device_label: libelle }),
  });
  return lireJson(r);
}

/**
 * Sel de l'identifiant. Le jeton d'appareil gardé est présenté : l'appareil maître ne le refuse pas à
 * un téléphone connu à cause des échecs d'autres adresses. Refusé malgré tout, le sel gardé à côté du
 * jeton sert (une connexion avec un sel périmé est refusée par l'appareil maître, rien de plus).
 */
export async function lireSelWifi(identifiant: string, stockageLocal: StockageCleValeur | null = null): Promise<Reponse> {
  const id = identifiant.trim().toLowerCase();
  const jeton = lireJetonAppareil(stockageLocal, id);
  const r = await recuperer(`/api/wifi/salt?identifiant=${encodeURIComponent(id)}`, {
    headers: { Accept: 'application/json', ...(jeton ? { Authorization: `Bearer ${jeton}` } : {}) },
    cache: 'no-store',
  });
  const rep = await lireJson(r);
  const garde = rep.ok ? null : lireSelGarde(stockageLocal, id);
  return garde ? { ok: true, sel_hex: garde.sel, a_mot_de_passe: garde.aMotDePasse, premier_acces: false } : rep;
}

export interface Identifiants {
  identifiant: string;
  sel: string;
  pin: string;
  motDePasse: string;
  codeInvite: string;
  nouveauPin: string;
  nouveauMotDePasse: string;
  libelle: string;
}

/**
 * Empreintes calculées ici (le serveur ne voit jamais un secret), puis connexion. Le jeton d'appareil
 * de l'identifiant, gardé dans `stockageLocal`, est présenté ; celui de la réponse y est retenu.
 */
export async function connecterCollaborateur(
  i: Identifiants,
  stockageSession: Storage | null,
  stockageLocal: StockageCleValeur | null = null,
): Promise<Reponse> {
  const pin_hash_hex = await deriverEmpreinte(i.pin, i.sel);
  const mot_de_passe_hash_hex = i.motDePasse ? await deriverEmpreinte(i.motDePasse, i.sel) : '';
  let nouveau_sel_hex = '';
  let nouveau_pin_hash_hex = '';
  let nouveau_mdp_hash_hex = '';
  if (/^\d{6}$/.test(i.nouveauPin)) {
    nouveau_sel_hex = genererSelHex();
    nouveau_pin_hash_hex = await deriverEmpreinte(i.nouveauPin, nouveau_sel_hex);
    if (i.nouveauMotDePasse.length >= 6) nouveau_mdp_hash_hex = await deriverEmpreinte(i.nouveauMotDePasse, nouveau_sel_hex);
  }
  const identifiant = i.identifiant.trim().toLowerCase();
  const jeton_appareil = lireJetonAppareil(stockageLocal, identifiant);
  const r = await recuperer('/api/wifi/login', {
    method: 'POST',
    headers: entetes(),
    body: JSON.stringify({
      identifiant,
      pin_hash_hex,
      mot_de_passe_hash_hex,
      code_invite: i.codeInvite,
      nouveau_sel_hex,
      nouveau_pin_hash_hex,
      nouveau_mdp_hash_hex,
      device_label: i.libelle,
      ...(jeton_appareil ? { jeton_appareil } : {}),
    }),
  });
  const rep = await lireJson(r);
  if (rep.ok && typeof rep.token === 'string') {
    stockageSession?.setItem(CLE_JETON, rep.token);
    retenirJetonAppareil(stockageLocal, identifiant, rep.jeton_appareil, {
      sel: nouveau_sel_hex || i.sel,
      aMotDePasse: (nouveau_sel_hex ? nouveau_mdp_hash_hex : mot_de_passe_hash_hex) !== '',
    });
  }
  return rep;
}

/** Session fermée parce que le compte s'est connecté sur un autre appareil (ni révocation ni expiration). */
export const MOTIF_AUTRE_APPAREIL = 'autre_appareil';
export const MESSAGE_AUTRE_APPAREIL = "Session fermée : ce compte s'est connecté sur un autre appareil.";

export type LectureInstantane = Reponse & { revoque?: boolean; motif?: string };

export async function lireInstantaneWifi(jeton: string): Promise<LectureInstantane> {
  try {
    const r = await recuperer('/api/wifi/snapshot', { headers: { ...entetes(jeton), Accept: 'application/json' }, cache: 'no-store' });
    if (r.status === 401 || r.status === 403) {
      const rep = await lireJson(r);
      return {
        ok: false,
        revoque: true,
        erreur: rep.erreur || 'Session expirée ou révoquée par le Propriétaire.',
        ...(typeof rep.motif === 'string' ? { motif: rep.motif } : {}),
      };
    }
    return lireJson(r);
  } catch {
    return { ok: false, erreur: 'Réseau Wi-Fi temporairement inaccessible.' };
  }
}

/** Objet JSON du texte, ou null quand il est illisible. */
function objetJson(texte: string): Record<string, unknown> | null {
  try {
    const v: unknown = JSON.parse(texte);
    return v && typeof v === 'object' && !Array.isArray(v) ? (v as Record<string, unknown>) : null;
  } catch {
    return null;
  }
}

/** Envoie un changement ; `force` écrit même quand la fiche a changé depuis `base_version`. */
export async function envoyerMutationWifi(jeton: string, m: Mutation, force: boolean): Promise<SortEnvoi> {
  let statut: number;
  let texte: string;
  try {
    const r = await recuperer('/api/wifi/mutate', { method: 'POST', headers: entetes(jeton), body: JSON.stringify({ ...m, force }) });
    statut = r.status;
    texte = await r.text();
  } catch {
    // requête ou corps coupés en route
    return classerReponse(null, null);
  }
  return classerReponse(statut, objetJson(texte));
}

export async function deconnecterWifi(jeton: string, stockageSession: Storage | null): Promise<void> {
  stockageSession?.removeItem(CLE_JETON);
  try {
    await recuperer('/api/wifi/logout', { method: 'POST', headers: entetes(jeton), body: '{}' });
  } catch {
    // sans réseau, le jeton oublié suffit ici ; il expire là-bas
  }
}
