// Règles de l'écran « Rejoindre l'équipe » : contrôles des saisies avant toute requête.

export interface SaisieConnexion {
  identifiant: string;
  pin: string;
  motDePasse: string;
  nouveauMotDePasse: string;
  confirmationMotDePasse: string;
  nouveauPin: string;
  confirmationPin: string;
}

export const chiffresCode = (texte: string) => texte.replace(/\D/g, '').slice(0, 6);

export function verifierCode(code: string): string | null {
  return /^\d{6}$/.test(code.trim()) ? null : "Saisissez le code d'invitation à 6 chiffres fourni par le Propriétaire.";
}

/** Contrôles qui ne demandent pas le sel (étapes 1 et 2). */
export function verifierIdentite(s: SaisieConnexion): string | null {
  if (s.identifiant.trim() === '') return 'Saisissez votre identifiant collaborateur.';
  if (!/^\d{6}$/.test(s.pin)) return 'Saisissez votre code PIN à 6 chiffres.';
  return null;
}

/** Contrôles du mot de passe et du premier accès (étapes 4 et 5). */
export function verifierAcces(s: SaisieConnexion, aMotDePasse: boolean, premierAcces: boolean): string | null {
  if (aMotDePasse && s.motDePasse === '') return 'Saisissez votre mot de passe.';
  if (!premierAcces) return null;
  if (s.nouveauMotDePasse.length < 6) return 'Votre nouveau mot de passe personnel doit contenir au moins 6 caractères.';
  if (s.nouveauMotDePasse !== s.confirmationMotDePasse) return 'La confirmation du nouveau mot de passe ne correspond pas.';
  if (aMotDePasse && s.nouveauMotDePasse === s.motDePasse) return 'Choisissez un mot de passe différent du mot de passe initial.';
  if (!/^\d{6}$/.test(s.nouveauPin)) return 'Votre nouveau PIN personnel doit comporter exactement 6 chiffres.';
  if (s.nouveauPin !== s.confirmationPin) return 'La confirmation du nouveau PIN ne correspond pas.';
  if (s.nouveauPin === s.pin) return 'Choisissez un PIN personnel différent du PIN initial.';
  return null;
}
