// Références des titres et noms de leurs fichiers PDF.
import { MARQUE_FABRICANT } from '../hote/fabricant';
import { CODE_TITRES } from './constantes';

export type SorteTitre = 'certificat' | 'diplome';

const quatreDerniersChiffres = (ms: number) => String(Math.trunc(ms)).padStart(4, '0').slice(-4);

/** Référence sans chiffres d'un module : « CERT-VLR-MODULE1 ». */
export const racineCertificat = (moduleId: string) => `CERT-${CODE_TITRES}-${moduleId.toUpperCase()}`;

/** « CERT-VLR-MODULE1-7691 » : 4 derniers chiffres de l'instant en millisecondes. */
export const referenceCertificat = (moduleId: string, maintenant: Date) =>
  `${racineCertificat(moduleId)}-${quatreDerniersChiffres(maintenant.getTime())}`;

/** « DIPL-VLR-7691 », refaite à chaque ouverture du diplôme. */
export const referenceDiplome = (maintenant: Date) => `DIPL-${CODE_TITRES}-${quatreDerniersChiffres(maintenant.getTime())}`;

export const nomFichierTitre = (sorte: SorteTitre, reference: string) =>
  `${sorte === 'certificat' ? 'Certificat' : 'Diplome'}-${MARQUE_FABRICANT}-${reference}.pdf`;
