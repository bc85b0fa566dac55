// Enregistrement de l'identité depuis les paramètres, et import des visuels A4.
import { journaliser } from '../../stockage/journal';
import { erreurIdentite } from '../../identite/limites-identite';
import { estImageDataUrl, type Structure } from '../../identite/structure';
import { enregistrerStructure } from '../../identite/structure-stockage';

export const MESSAGE_IDENTITE_ENREGISTREE = 'Identité et préférences documentaires enregistrées.';
export const MESSAGE_VISUEL_IMPORTE = 'Visuel importé et activé pour vos documents A4.';
export const MESSAGE_IMAGE_ILLISIBLE = 'Impossible de charger ce fichier image.';
export const MESSAGE_RETOUR_MANUSCRIT =
  'Retour au manuscrit activé : vos documents laissent un espace libre pour signature manuelle.';

/**
 * Stocke toute l'identité et l'inscrit au journal ; un texte trop long est refusé avant
 * l'écriture (message sans point final : l'écran le place dans sa phrase), une erreur de la
 * base remonte.
 */
export async function enregistrerIdentite(structure: Structure, utilisateur: string): Promise<void> {
  const trop = erreurIdentite(structure);
  if (trop) throw new Error(trop.replace(/\.$/, ''));
  await enregistrerStructure(structure);
  await journaliser(utilisateur, 'MAJ_PARAMETRES', 'structure', structure.nomOrganisme);
}

/** Champs de la section « Identité », gardés derrière « Enregistrer l'identité ». */
export const CHAMPS_IDENTITE = ['nomOrganisme', 'paysCode', 'devise', 'villeSignature', 'signataireFonction', 'signataireNom', 'mentionsDroite'] as const;

/** Vrai quand l'identité de travail diffère de celle enregistrée sur un champ de la section. */
export const identiteModifiee = (enregistree: Structure, travail: Structure): boolean =>
  CHAMPS_IDENTITE.some((cle) => enregistree[cle] !== travail[cle]);

export type Visuel = 'logo' | 'signature' | 'cachet';

const CHAMPS: Record<Visuel, { image: 'logoDataUrl' | 'signatureDataUrl' | 'cachetDataUrl'; drapeau: 'afficherLogo' | 'apposerSignature' | 'apposerCachet' }> = {
  logo: { image: 'logoDataUrl', drapeau: 'afficherLogo' },
  signature: { image: 'signatureDataUrl', drapeau: 'apposerSignature' },
  cachet: { image: 'cachetDataUrl', drapeau: 'apposerCachet' },
};

export const champsVisuel = (v: Visuel) => CHAMPS[v];

/** Image importée rangée dans son champ, son drapeau levé. */
export function avecVisuel(structure: Structure, visuel: Visuel, dataUrl: string): Structure {
  const { image, drapeau } = CHAMPS[visuel];
  return { ...structure, [image]: dataUrl, [drapeau]: true };
}

/** Signature et cachet ne sont plus apposés ; images et logo restent. */
export function retourAuManuscrit(structure: Structure): Structure {
  return { ...structure, apposerSignature: false, apposerCachet: false };
}

const ENTETES: ReadonlyArray<[string, number[]]> = [
  ['image/png', [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]],
  ['image/jpeg', [0xff, 0xd8, 0xff]],
];

/** Type réel d'une image d'après ses premiers octets (PNG, JPEG, WebP), sinon null. */
export function typeImage(octets: Uint8Array): string | null {
  for (const [type, signature] of ENTETES) {
    if (signature.every((b, i) => octets[i] === b)) return type;
  }
  const texte = (debut: number, fin: number) => String.fromCharCode(...octets.subarray(debut, fin));
  if (octets.length >= 12 && texte(0, 4) === 'RIFF' && texte(8, 12) === 'WEBP') return 'image/webp';
  return null;
}

/**
 * Lit le fichier choisi en URL de données. Seules les vraies images PNG, JPEG et WebP
 * passent : tout autre contenu serait écarté à la relecture de l'identité.
 */
export async function lireImage(fichier: Blob): Promise<{ ok: true; dataUrl: string } | { ok: false; message: string }> {
  try {
    const octets = new Uint8Array(await fichier.arrayBuffer());
    const type = typeImage(octets);
    if (!type) return { ok: false, message: MESSAGE_IMAGE_ILLISIBLE };
    let binaire = '';
    for (let i = 0; i < octets.length; i += 0x8000) binaire += String.fromCharCode(...octets.subarray(i, i + 0x8000));
    const dataUrl = `data:${type};base64,${btoa(binaire)}`;
    return estImageDataUrl(dataUrl) ? { ok: true, dataUrl } : { ok: false, message: MESSAGE_IMAGE_ILLISIBLE };
  } catch {
    return { ok: false, message: MESSAGE_IMAGE_ILLISIBLE };
  }
}
