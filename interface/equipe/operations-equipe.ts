// Opérations de l'écran Équipe sur la base : collaborateurs, invitations, vérification d'un code.
import { genererSelHex, uuidV4 } from '../securite/aleatoire';
import type { Compte } from '../securite/compte';
import { deriverEmpreinte } from '../securite/empreinte';
import {
  ajouterInvitation,
  CLE_INVITATIONS,
  creerInvitation,
  listeInvitations,
  validerInvitation,
  type Invitation,
} from '../securite/equipe/invitations';
import { roleEffectif, type Role } from '../securite/roles';
import { base } from '../stockage/base';
import { maintenantIso } from '../stockage/horloge';
import { journaliser } from '../stockage/journal';

export const MESSAGE_SAISIE_INCOMPLETE =
  "Saisissez le nom complet, l'identifiant, un mot de passe initial (6 caractères min.) et un PIN initial à 6 chiffres.";
export const MESSAGE_IDENTIFIANT_EXISTANT = 'Cet identifiant existe déjà sur cet appareil.';
export const MESSAGE_CODE_INVALIDE = "Saisissez le code d'invitation à 6 chiffres.";
export const MESSAGE_CODE_INTROUVABLE = "Aucun code d'invitation correspondant trouvé sur cet appareil maître.";

/** Rôles qu'un collaborateur peut recevoir (le propriétaire est unique). */
export const ROLES_COLLABORATEUR = ['gestionnaire', 'operateur', 'lecteur'] as const satisfies readonly Role[];
export type RoleCollaborateur = (typeof ROLES_COLLABORATEUR)[number];

export interface SaisieCollaborateur {
  nomComplet: string;
  identifiant: string;
  motDePasse: string;
  pin: string;
  role: RoleCollaborateur;
  whatsapp: string;
}

export type Resultat<T> = ({ ok: true } & T) | { ok: false; message: string };

export async function lireComptes(): Promise<Compte[]> {
  return (await base.comptes.toArray()) as unknown as Compte[];
}

export async function lireInvitations(): Promise<Invitation[]> {
  return listeInvitations((await base.meta.get(CLE_INVITATIONS))?.valeur);
}

/** Contrôles de la saisie, sans la base : message de refus ou rien. */
export function verifierSaisieCollaborateur(s: SaisieCollaborateur): string | null {
  if (s.nomComplet.trim() === '' || s.identifiant.trim() === '' || s.motDePasse.length < 6 || !/^\d{6}$/.test(s.pin)) {
    return MESSAGE_SAISIE_INCOMPLETE;
  }
  return null;
}

/**
 * Crée le compte (un sel, empreintes du PIN et du mot de passe), son invitation en tête de la
 * liste et l'entrée du journal dans une seule transaction : un refus n'écrit rien.
 */
export async function creerCollaborateur(
  s: SaisieCollaborateur,
  acteur: string,
  baseLien: string,
): Promise<Resultat<{ compte: Compte; invitation: Invitation }>> {
  const refus = verifierSaisieCollaborateur(s);
  if (refus) return { ok: false, message: refus };
  const identifiant = s.identifiant.trim().toLowerCase();
  const role: RoleCollaborateur = (ROLES_COLLABORATEUR as readonly string[]).includes(s.role) ? s.role : 'lecteur';
  if ((await lireComptes()).some((c) => String(c.identifiant).toLowerCase() === identifiant)) {
    return { ok: false, message: MESSAGE_IDENTIFIANT_EXISTANT };
  }
  const sel_hex = genererSelHex();
  const pin_hash_hex = await deriverEmpreinte(s.pin, sel_hex);
  const mot_de_passe_hash_hex = await deriverEmpreinte(s.motDePasse, sel_hex);
  const compte: Compte = {
    id: uuidV4(),
    identifiant,
    nom_affiche: identifiant,
    nom_complet: s.nomComplet.trim(),
    role,
    sel_hex,
    pin_hash_hex,
    mot_de_passe_hash_hex,
    actif: true,
    premier_acces: true,
    telephone_whatsapp: s.whatsapp.trim(),
    cree_le: maintenantIso(),
  };
  const invitation = creerInvitation(compte, baseLien);
  const existe = await base.transaction('rw', [base.comptes, base.meta, base.journal], async () => {
    // une seconde soumission pendant la dérivation ne crée pas de doublon
    const tous = await base.comptes.toArray();
    if (tous.some((c) => String(c.identifiant).toLowerCase() === identifiant)) return true;
    await base.comptes.add({ ...compte });
    const liste = listeInvitations((await base.meta.get(CLE_INVITATIONS))?.valeur);
    await base.meta.put({ cle: CLE_INVITATIONS, valeur: ajouterInvitation(liste, invitation) });
    await journaliser(acteur, 'AJOUT_COLLABORATEUR', identifiant, role);
    return false;
  });
  if (existe) return { ok: false, message: MESSAGE_IDENTIFIANT_EXISTANT };
  return { ok: true, compte, invitation };
}

export const messageCreation = (code: string) =>
  `Collaborateur créé (premier accès protégé). Invitation ${code} valable 15 minutes prête.`;

/** Nouvelle invitation pour un compte actif ; les anciennes restent telles quelles. */
export async function inviterDeNouveau(compte: Compte, baseLien: string): Promise<Invitation> {
  const invitation = creerInvitation(compte, baseLien);
  await base.transaction('rw', base.meta, async () => {
    const liste = listeInvitations((await base.meta.get(CLE_INVITATIONS))?.valeur);
    await base.meta.put({ cle: CLE_INVITATIONS, valeur: ajouterInvitation(liste, invitation) });
  });
  return invitation;
}

export const messageNouvelleInvitation = (inv: Invitation) =>
  `Nouvelle invitation 15 minutes générée pour ${inv.nom_complet} : code ${inv.code}.`;

/** Révoque ou réactive un collaborateur (jamais le propriétaire). */
export async function basculerActif(compteId: string, acteur: string): Promise<Resultat<{ message: string }>> {
  return base.transaction('rw', [base.comptes, base.journal], async () => {
    const ligne = (await base.comptes.get(compteId)) as unknown as Compte | undefined;
    if (!ligne) return { ok: false, message: 'Compte introuvable sur cet appareil.' };
    if (ligne.role === 'proprietaire') return { ok: false, message: 'Le compte Propriétaire ne peut pas être révoqué.' };
    const actif = ligne.actif !== true;
    await base.comptes.put({ ...ligne, actif } as never);
    const role = roleEffectif(ligne.role);
    await journaliser(acteur, actif ? 'REACTIVATION_COLLAB' : 'REVOCATION_COLLAB', ligne.identifiant, role);
    return {
      ok: true,
      message: actif ? `Compte ${ligne.identifiant} réactivé.` : `Accès de ${ligne.identifiant} révoqué immédiatement.`,
    };
  });
}

/** Vérifie un code saisi sur l'appareil maître ; toutes ses invitations deviennent consommées. */
export async function verifierCode(saisie: string): Promise<Resultat<{ message: string }>> {
  const code = saisie.trim();
  if (!/^\d{6}$/.test(code)) return { ok: false, message: MESSAGE_CODE_INVALIDE };
  return base.transaction('rw', [base.meta, base.journal], async () => {
    const liste = listeInvitations((await base.meta.get(CLE_INVITATIONS))?.valeur);
    const premiere = liste.find((i) => i.code === code);
    if (!premiere) return { ok: false, message: MESSAGE_CODE_INTROUVABLE };
    const v = validerInvitation(premiere, code);
    if (!v.valide) return { ok: false, message: v.raison };
    await base.meta.put({
      cle: CLE_INVITATIONS,
      valeur: liste.map((i) => (i.code === code ? { ...i, statut: 'consommee' } : i)),
    });
    await journaliser(premiere.identifiant, 'INVITATION_VALIDEE', code, '15min_ok');
    return {
      ok: true,
      message: `Invitation ${code} vérifiée et validée pour ${premiere.nom_complet} (${premiere.identifiant}). Ce collaborateur peut se connecter.`,
    };
  });
}
