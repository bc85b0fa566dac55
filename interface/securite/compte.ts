// Compte : une ligne de la table « comptes », et les règles pures qui s'y appliquent.
import type { Role } from './roles';

export interface Compte {
  /** UUID aléatoire. */
  id: string;
  /** Nom de connexion : collaborateurs en minuscules, propriétaire avec sa casse. */
  identifiant: string;
  nom_affiche: string;
  nom_complet: string;
  role: Role;
  /** Sel du compte, 32 chiffres hexadécimaux. */
  sel_hex: string;
  /** Empreinte du PIN, 64 chiffres hexadécimaux. */
  pin_hash_hex: string;
  /** Empreinte du mot de passe : collaborateurs uniquement. */
  mot_de_passe_hash_hex?: string;
  /** Faux une fois révoqué. */
  actif: boolean;
  /** Collaborateurs uniquement : vrai tant que les identifiants initiaux n'ont pas été remplacés. */
  premier_acces?: boolean;
  /** Collaborateurs uniquement : numéro WhatsApp tel que saisi. */
  telephone_whatsapp?: string;
  /** Moment de création, ISO 8601 UTC. */
  cree_le: string;
}

export type ResultatCompte = { ok: true; compte: Compte } | { ok: false; message: string };

export const MESSAGE_PROPRIETAIRE_NON_REVOCABLE = 'Le compte Propriétaire ne peut pas être révoqué.';

/** Clé de comparaison d'un identifiant : sans espaces autour, sans égard à la casse. */
export function cleIdentifiant(identifiant: string): string {
  return identifiant.trim().toLowerCase();
}

/** Identifiant tel qu'il est enregistré : rogné, et en minuscules sauf pour le propriétaire. */
export function identifiantAEnregistrer(saisie: string, role: Role): string {
  const rogne = saisie.trim();
  return role === 'proprietaire' ? rogne : rogne.toLowerCase();
}

export function memeIdentifiant(a: string, b: string): boolean {
  return cleIdentifiant(a) === cleIdentifiant(b);
}

/** Premier compte (actif ou non) portant cet identifiant, sans égard à la casse. */
export function trouverCompte(comptes: readonly Compte[], identifiant: string): Compte | undefined {
  const cle = cleIdentifiant(identifiant);
  if (cle === '') return undefined;
  return comptes.find((c) => cleIdentifiant(c.identifiant) === cle);
}

export function estProprietaire(compte: Pick<Compte, 'role'>): boolean {
  return compte.role === 'proprietaire';
}

/** Seul un compte explicitement actif peut se connecter. */
export function estActif(compte: Pick<Compte, 'actif'>): boolean {
  return compte.actif === true;
}

export function comptesActifs(comptes: readonly Compte[]): Compte[] {
  return comptes.filter(estActif);
}

/** Révocation : la ligne reste, avec actif à faux ; le propriétaire ne peut pas être révoqué. */
export function revoquerCompte(compte: Compte): ResultatCompte {
  if (estProprietaire(compte)) return { ok: false, message: MESSAGE_PROPRIETAIRE_NON_REVOCABLE };
  return { ok: true, compte: { ...compte, actif: false } };
}

export function reactiverCompte(compte: Compte): ResultatCompte {
  return { ok: true, compte: { ...compte, actif: true } };
}
