// Rôles des comptes, droits de chaque rôle et libellés affichés.

export const ROLES = ['proprietaire', 'gestionnaire', 'operateur', 'lecteur'] as const;

export type Role = (typeof ROLES)[number];

export interface Droits {
  peutEcrire: boolean;
  peutSupprimer: boolean;
  peutGererEquipe: boolean;
  peutGererParametres: boolean;
  peutVoirAudit: boolean;
}

const DROITS: Readonly<Record<Role, Readonly<Droits>>> = {
  proprietaire: {
    peutEcrire: true,
    peutSupprimer: true,
    peutGererEquipe: true,
    peutGererParametres: true,
    peutVoirAudit: true,
  },
  gestionnaire: {
    peutEcrire: true,
    peutSupprimer: true,
    peutGererEquipe: false,
    peutGererParametres: false,
    peutVoirAudit: true,
  },
  operateur: {
    peutEcrire: true,
    peutSupprimer: false,
    peutGererEquipe: false,
    peutGererParametres: false,
    peutVoirAudit: false,
  },
  lecteur: {
    peutEcrire: false,
    peutSupprimer: false,
    peutGererEquipe: false,
    peutGererParametres: false,
    peutVoirAudit: false,
  },
};

const LIBELLES: Readonly<Record<Role, string>> = {
  proprietaire: 'Propriétaire',
  gestionnaire: 'Gestionnaire',
  operateur: 'Opérateur',
  lecteur: 'Lecteur',
};

/** Vrai pour l'un des quatre rôles connus (comparaison exacte). */
export function estRole(valeur: unknown): valeur is Role {
  return typeof valeur === 'string' && (ROLES as readonly string[]).includes(valeur);
}

/** Rôle effectif : toute valeur inconnue ou absente vaut « lecteur ». */
export function roleEffectif(role: unknown): Role {
  return estRole(role) ? role : 'lecteur';
}

/** Droits du rôle ; un rôle inconnu ou absent n'a aucun droit. Copie neuve à chaque appel. */
export function droitsDuRole(role: unknown): Droits {
  return { ...DROITS[roleEffectif(role)] };
}

/** Libellé affiché du rôle ; « Lecteur » pour toute autre valeur. */
export function libelleRole(role: unknown): string {
  return LIBELLES[roleEffectif(role)];
}
