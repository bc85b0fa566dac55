// Identité de l'organisation : valeurs par défaut et lecture d'un objet stocké par-dessus.

import { paysDuCode, type Pays } from '../espace/format/pays';

export interface Structure {
  nomOrganisme: string;
  /** Lignes imprimées sous le nom dans l'en-tête des documents. */
  niveaux: string[];
  paysCode: string;
  /** Devise affichée après les montants. */
  devise: string;
  /** Bloc droit de l'en-tête des documents, sur plusieurs lignes. */
  mentionsDroite: string;
  villeSignature: string;
  signataireTitre: string;
  signataireNom: string;
  signataireFonction: string;
  afficherLogo: boolean;
  apposerSignature: boolean;
  apposerCachet: boolean;
  logoDataUrl?: string;
  signatureDataUrl?: string;
  cachetDataUrl?: string;
}

export const CLE_STRUCTURE = 'structure';

/** « {pays} » puis « Devise : {devise affichée} ({code ISO}) ». */
export function mentionsDroitePays(pays: Pays): string {
  return `${pays.nom}\nDevise : ${pays.deviseAffichee} (${pays.devise})`;
}

export function structureParDefaut(): Structure {
  return {
    nomOrganisme: 'Mon Entreprise',
    niveaux: [],
    paysCode: 'CG',
    devise: 'FCFA',
    mentionsDroite: 'République du Congo\nDevise : FCFA (XAF)',
    villeSignature: 'Brazzaville',
    signataireTitre: '',
    signataireNom: '',
    signataireFonction: 'Le Responsable',
    afficherLogo: false,
    apposerSignature: false,
    apposerCachet: false,
  };
}

const TEXTES = [
  'nomOrganisme', 'paysCode', 'devise', 'mentionsDroite', 'villeSignature',
  'signataireTitre', 'signataireNom', 'signataireFonction',
] as const;
const BOOLEENS = ['afficherLogo', 'apposerSignature', 'apposerCachet'] as const;
const IMAGES = ['logoDataUrl', 'signatureDataUrl', 'cachetDataUrl'] as const;

// Seules les images importées (PNG, JPEG, WebP en base64) sont acceptées :
// une adresse quelconque venue d'une sauvegarde ne doit pas être chargée par les documents.
const IMAGE_DATA_URL = /^data:image\/(png|jpeg|webp);base64,[A-Za-z0-9+/]*={0,2}$/;

export const estImageDataUrl = (v: unknown): v is string => typeof v === 'string' && IMAGE_DATA_URL.test(v);

/**
 * Identité de travail : les défauts recouverts par les champs stockés de bon type.
 * Un champ inconnu est conservé tel quel pour ne rien perdre à la réécriture.
 */
export function superposerStructure(stockee: unknown): Structure {
  const resultat = structureParDefaut();
  if (typeof stockee !== 'object' || stockee === null || Array.isArray(stockee)) return resultat;
  const s = stockee as Record<string, unknown>;
  const connus = new Set<string>([...TEXTES, ...BOOLEENS, ...IMAGES, 'niveaux']);
  const inconnus = Object.entries(s).filter(([cle]) => !connus.has(cle));

  for (const cle of TEXTES) {
    const v = s[cle];
    if (typeof v === 'string') resultat[cle] = v;
  }
  for (const cle of BOOLEENS) {
    const v = s[cle];
    if (typeof v === 'boolean') resultat[cle] = v;
  }
  for (const cle of IMAGES) {
    const v = s[cle];
    if (estImageDataUrl(v)) resultat[cle] = v;
  }
  if (Array.isArray(s.niveaux)) {
    resultat.niveaux = s.niveaux.filter((n): n is string => typeof n === 'string');
  }
  return { ...Object.fromEntries(inconnus), ...resultat };
}

/** Choix d'un pays : code, devise affichée et mentions d'en-tête réécrites. */
export function choisirPays(structure: Structure, code: string): Structure {
  const pays = paysDuCode(code);
  return { ...structure, paysCode: pays.code, devise: pays.deviseAffichee, mentionsDroite: mentionsDroitePays(pays) };
}
