// Connexion locale par PIN : comptes proposés, état du champ PIN et contrôles.
import { cleIdentifiant, comptesActifs, estActif, type Compte } from '../../securite/compte';
import { estPinValide } from '../../securite/pin';

/** Ordre de la base : id croissant. */
export function comptesOrdonnes(comptes: readonly Compte[]): Compte[] {
  return [...comptes].sort((a, b) => (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
}

export interface ChampCompte {
  /** Liste déroulante quand plus d'un compte est actif, sinon champ libre. */
  liste: boolean;
  options: Compte[];
  initial: string;
}

export function champCompte(comptes: readonly Compte[]): ChampCompte {
  const ordonnes = comptesOrdonnes(comptes);
  const actifs = comptesActifs(ordonnes);
  return {
    liste: actifs.length > 1,
    options: actifs,
    initial: actifs[0]?.identifiant ?? ordonnes[0]?.identifiant ?? '',
  };
}

export const libelleOptionCompte = (c: Compte): string => `${c.nom_complet} (${c.identifiant})`;

export function statutPin(nbChiffres: number, verificationEnCours: boolean): string {
  if (verificationEnCours) return 'Vérification sécurisée…';
  if (nbChiffres <= 0) return 'Saisissez vos 6 chiffres';
  if (nbChiffres < 6) return `${nbChiffres} / 6 chiffres saisis`;
  return 'PIN complet — prêt à déverrouiller';
}

export type ResultatConnexion = { ok: true; compte: Compte } | { ok: false; message: string; viderPin: boolean };

export type Deriver = (secret: string, selHex: string) => Promise<string>;

/** Contrôles dans l'ordre ; seul un PIN faux vide le champ PIN. */
export async function verifierConnexion(
  saisieCompte: string,
  pin: string,
  comptes: readonly Compte[],
  deriver: Deriver,
): Promise<ResultatConnexion> {
  const identifiant = cleIdentifiant(saisieCompte);
  if (identifiant === '') return { ok: false, message: 'Sélectionnez ou saisissez votre identifiant.', viderPin: false };
  if (!estPinValide(pin)) return { ok: false, message: 'Saisissez votre code PIN personnel à 6 chiffres.', viderPin: false };
  const compte = comptesOrdonnes(comptes).find((c) => cleIdentifiant(c.identifiant) === identifiant);
  if (!compte) return { ok: false, message: 'Identifiant introuvable sur cet appareil.', viderPin: false };
  if (!estActif(compte)) return { ok: false, message: 'Ce compte a été révoqué par le Propriétaire.', viderPin: false };
  const empreinte = await deriver(pin, compte.sel_hex);
  if (empreinte !== compte.pin_hash_hex) return { ok: false, message: 'Code PIN incorrect. Veuillez réessayer.', viderPin: true };
  return { ok: true, compte };
}
