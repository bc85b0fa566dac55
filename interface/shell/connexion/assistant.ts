// Assistant de mise en route du propriétaire : champs, brouillon, contrôles et identité.
import {
  effacerCle,
  ecrireJson,
  estObjet,
  lireJson,
  type StockageCleValeur,
} from '../../stockage/cle-valeur';
import { paysDuCode, type Pays } from '../../espace/format/pays';
import { estPinValide } from '../../securite/pin';
import { mentionsDroitePays, structureParDefaut, type Structure } from '../../identite/structure';

export const CLE_BROUILLON_ASSISTANT = 'nakori-assistant-draft-v1';

export interface ChampsAssistant {
  etape: 1 | 2;
  identifiant: string;
  paysCode: string;
  nomOrganisme: string;
  villeSignature: string;
  signataireNom: string;
  signataireFonction: string;
}

export function champsAssistantInitiaux(): ChampsAssistant {
  return {
    etape: 1,
    identifiant: 'proprietaire',
    paysCode: 'CG',
    nomOrganisme: '',
    villeSignature: 'Brazzaville',
    signataireNom: '',
    signataireFonction: 'Le Directeur',
  };
}

const CHAMPS_TEXTE = ['identifiant', 'paysCode', 'nomOrganisme', 'villeSignature', 'signataireNom', 'signataireFonction'] as const;


/** « {nom} ({indicatif} — {devise affichée}) » */
export const libelleOptionPays = (p: Pays): string => `${p.nom} (${p.indicatif} — ${p.deviseAffichee})`;

/** Message d'erreur de la soumission, ou null quand tout est bon. */
export function verifierAssistant(identifiant: string, pin: string): string | null {
  if (identifiant.trim() === '') return "L'identifiant Propriétaire est obligatoire.";
  if (!estPinValide(pin)) return 'Le code PIN doit comporter exactement 6 chiffres.';
  return null;
}

/** Identité enregistrée avec le propriétaire. */
export function construireStructureAssistant(c: ChampsAssistant): Structure {
  const pays = paysDuCode(c.paysCode);
  return {
    ...structureParDefaut(),
    nomOrganisme: c.nomOrganisme.trim() || 'Mon Entreprise',
    niveaux: [],
    paysCode: pays.code,
    devise: pays.deviseAffichee,
    mentionsDroite: mentionsDroitePays(pays),
    villeSignature: c.villeSignature.trim() || 'Brazzaville',
    signataireTitre: '',
    signataireNom: c.signataireNom.trim(),
    signataireFonction: c.signataireFonction.trim() || 'Le Responsable',
    afficherLogo: false,
    apposerSignature: false,
    apposerCachet: false,
  };
}

/** Brouillon relu : chaque champ de bon type remplace la valeur initiale ; le reste est ignoré. */
export function lireBrouillonAssistant(stockage: StockageCleValeur | null): ChampsAssistant {
  const champs = champsAssistantInitiaux();
  const lu = lireJson(stockage, CLE_BROUILLON_ASSISTANT);
  if (!estObjet(lu)) return champs;
  if (typeof lu.etape === 'number') champs.etape = lu.etape === 2 ? 2 : 1;
  for (const cle of CHAMPS_TEXTE) {
    const v = lu[cle];
    if (typeof v === 'string') champs[cle] = v;
  }
  return champs;
}

/** Le PIN n'entre jamais dans le brouillon. */
export function ecrireBrouillonAssistant(stockage: StockageCleValeur | null, c: ChampsAssistant): void {
  const { etape, identifiant, nomOrganisme, paysCode, villeSignature, signataireNom, signataireFonction } = c;
  ecrireJson(stockage, CLE_BROUILLON_ASSISTANT, { etape, identifiant, nomOrganisme, paysCode, villeSignature, signataireNom, signataireFonction });
}

export function effacerBrouillonAssistant(stockage: StockageCleValeur | null): void {
  effacerCle(stockage, CLE_BROUILLON_ASSISTANT);
}
