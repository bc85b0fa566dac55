// Invitations de l'équipe : code à 6 chiffres, validité 15 minutes, liste des 30 plus récentes,
// message à envoyer au collaborateur.
import { octetsAleatoires } from '../aleatoire';

export const DUREE_INVITATION_MS = 900000;
export const INVITATIONS_MAX = 30;
export const CLE_INVITATIONS = 'invitations_equipe';

export type StatutInvitation = 'active' | 'consommee' | 'annulee';

export interface Invitation {
  code: string;
  collaborateur_id: string;
  identifiant: string;
  nom_complet: string;
  telephone_whatsapp: string;
  lien_local: string;
  cree_le: string;
  expire_le: string;
  expire_le_ms: number;
  statut: StatutInvitation | string;
}

const PLAGE_SANS_BIAIS = 4294000000; // plus grand multiple de 10^6 sous 2^32

/**
 * Code à 6 chiffres tiré du générateur sûr, uniformément : un tirage au-delà du dernier
 * multiple entier de 10^6 est refait (un simple modulo favoriserait les petits codes).
 */
export function genererCodeInvitation(tirer: () => number = tirageUint32): string {
  for (;;) {
    const n = tirer();
    if (n < PLAGE_SANS_BIAIS) return String(n % 1000000).padStart(6, '0');
  }
}

function tirageUint32(): number {
  const o = octetsAleatoires(4);
  return ((o[0]! << 24) | (o[1]! << 16) | (o[2]! << 8) | o[3]!) >>> 0;
}

/** Lien d'invitation : base sans « / » final, chemin de la page pour rejoindre l'équipe. */
export function lienInvitation(base: string, code: string): string {
  return `${base.replace(/\/+$/, '')}/rejoindre-equipe?invite=${code}`;
}

export function creerInvitation(
  compte: { id: string; identifiant: string; nom_complet: string; telephone_whatsapp?: string },
  base: string,
  maintenant: number = Date.now(),
  code: string = genererCodeInvitation(),
): Invitation {
  const expire = maintenant + DUREE_INVITATION_MS;
  return {
    code,
    collaborateur_id: compte.id,
    identifiant: compte.identifiant,
    nom_complet: compte.nom_complet,
    telephone_whatsapp: compte.telephone_whatsapp ?? '',
    lien_local: lienInvitation(base, code),
    cree_le: new Date(maintenant).toISOString(),
    expire_le: new Date(expire).toISOString(),
    expire_le_ms: expire,
    statut: 'active',
  };
}

/** Nouvelle invitation en tête, liste coupée aux 30 plus récentes. */
export function ajouterInvitation(liste: readonly Invitation[], invitation: Invitation): Invitation[] {
  return [invitation, ...liste].slice(0, INVITATIONS_MAX);
}

export type Validation = { valide: true; raison: '' } | { valide: false; raison: string };

/** Moment d'expiration en millisecondes (champ numérique, sinon texte ISO). */
export function expirationMs(inv: Pick<Invitation, 'expire_le' | 'expire_le_ms'>): number {
  return typeof inv.expire_le_ms === 'number' && Number.isFinite(inv.expire_le_ms) ? inv.expire_le_ms : Date.parse(inv.expire_le);
}

export function validerInvitation(inv: Invitation, codeSaisi: string, maintenant: number = Date.now()): Validation {
  if (inv.statut === 'annulee') return { valide: false, raison: 'Cette invitation a été annulée.' };
  if (inv.statut === 'consommee') return { valide: false, raison: 'Cette invitation a déjà été utilisée.' };
  const expire = expirationMs(inv);
  // à l'instant exact de l'expiration l'invitation vaut encore ; une date illisible ne vaut plus
  if (!(maintenant <= expire)) {
    return { valide: false, raison: 'Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.' };
  }
  if (inv.code !== codeSaisi.trim()) return { valide: false, raison: "Code d'invitation incorrect." };
  return { valide: true, raison: '' };
}

const deuxChiffres = (n: number) => String(n).padStart(2, '0');

/** Message de l'invitation (gras WhatsApp entre astérisques), heure d'expiration locale. */
export function messageInvitation(nomApplication: string, inv: Invitation, nomWifi: string, nomProprietaire: string): string {
  const fin = new Date(expirationMs(inv));
  const reseau = nomWifi.trim() === '' ? "le réseau Wi-Fi de l'équipe" : nomWifi;
  return [
    "*NAKORI | Invitation à rejoindre l'équipe*",
    '',
    `Bonjour *${inv.nom_complet}*,`,
    '',
    `Votre accès collaborateur à *${nomApplication}* est prêt.`,
    '',
    "*1. Rejoignez le Wi-Fi de l'équipe*",
    `Connectez votre appareil à ${reseau}. L'appareil maître doit être allumé et le partage local actif.`,
    '',
    '*2. Ouvrez votre invitation*',
    inv.lien_local,
    `Code d'invitation : *${inv.code}*`,
    `Valable jusqu'à *${deuxChiffres(fin.getHours())}:${deuxChiffres(fin.getMinutes())}*, soit 15 minutes après sa génération.`,
    '',
    '*3. Connectez-vous à votre compte*',
    `Sur « Rejoindre l'équipe », saisissez le code d'invitation. Sur « Connexion collaborateur », utilisez votre identifiant *${inv.identifiant}*, votre mot de passe et votre PIN personnel à six chiffres.`,
    '',
    `Si votre invitation a expiré, demandez-en une nouvelle à ${nomProprietaire}.`,
  ].join('\n');
}

/** Liste lue du stockage : seuls les éléments qui ont la forme d'une invitation. */
export function listeInvitations(valeur: unknown): Invitation[] {
  if (!Array.isArray(valeur)) return [];
  return valeur.filter(
    (v): v is Invitation => typeof v === 'object' && v !== null && typeof (v as Invitation).code === 'string',
  );
}

/** Avancement d'un statut : le serveur local ne fait qu'avancer (réservée, puis consommée ou expirée). */
const rangStatut = (s: string) => (s === 'consommee' || s === 'expiree' ? 2 : s === 'reservee' ? 1 : 0);

/**
 * Invitations renvoyées par le serveur local posées sur la liste de l'appareil maître : seul un
 * statut plus avancé est repris, pour une invitation connue ici (même code, même création). Une
 * invitation créée ici et pas encore publiée reste ; une annulation faite ici l'emporte.
 */
export function fusionnerInvitationsRecues(locales: readonly Invitation[], recues: readonly Invitation[]): Invitation[] {
  const parCle = new Map(recues.map((r) => [`${r.code}|${r.cree_le}`, r]));
  return locales.map((l) => {
    const r = parCle.get(`${l.code}|${l.cree_le}`);
    if (!r || l.statut === 'annulee' || typeof r.statut !== 'string') return l;
    return rangStatut(r.statut) > rangStatut(String(l.statut)) ? { ...l, statut: r.statut } : l;
  });
}
