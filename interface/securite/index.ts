// Noyau de sécurité : comptes, rôles et droits, empreintes des secrets, aléa sûr.
export { ROLES, droitsDuRole, estRole, libelleRole, roleEffectif, type Droits, type Role } from './roles';
export {
  MESSAGE_PROPRIETAIRE_NON_REVOCABLE,
  cleIdentifiant,
  comptesActifs,
  estActif,
  estProprietaire,
  identifiantAEnregistrer,
  memeIdentifiant,
  reactiverCompte,
  revoquerCompte,
  trouverCompte,
  type Compte,
  type ResultatCompte,
} from './compte';
export { genererSelHex, octetsAleatoires, uuidV4 } from './aleatoire';
export { ITERATIONS_PBKDF2, OCTETS_EMPREINTE, deriverEmpreinte, verifierEmpreinte } from './empreinte';
export { moteurPbkdf2, pbkdf2Sha256, type MoteurPbkdf2 } from './pbkdf2';
export { hexVersOctets, octetsVersHex } from './hex';
