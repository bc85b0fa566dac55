// PDF d'un titre officiel : définition, rendu par le générateur des documents, enregistrement.
import { rendrePdf } from '../documents/pdf/generateur';
import type { DefinitionPdf } from '../documents/pdf/types-pdf';
import { enregistrerFichier, type ReponseFichier } from '../hote/fichiers';
import { texteErreur } from '../hote/pont-hote';
import { definitionTitrePdf, type ImagesTitre } from './definition-titre-pdf';
import { nomFichierTitre } from './references';
import type { TitreOfficiel } from './titre';
import { visuelsOfficiels } from './visuels';

export interface ServicesTitre {
  rendre: (definition: DefinitionPdf) => Promise<string>;
  enregistrer: (nom: string, type: string, base64: string, ouvrirApres?: boolean) => Promise<ReponseFichier>;
  visuels: () => Promise<ImagesTitre>;
}

const TYPE_PDF = 'application/pdf';

const SERVICES: ServicesTitre = { rendre: rendrePdf, enregistrer: enregistrerFichier, visuels: visuelsOfficiels };

export interface ResultatTitre {
  ok: boolean;
  message: string;
  nomFichier: string;
}

export const MESSAGE_TITRE_GENERE = 'Titre PDF généré.';

/** Rend le titre (repris sans visuels si le générateur en refuse un), puis l'enregistre sans l'ouvrir. */
export async function telechargerTitrePdf(t: TitreOfficiel, services: Partial<ServicesTitre> = {}): Promise<ResultatTitre> {
  const s = { ...SERVICES, ...services };
  const nomFichier = nomFichierTitre(t.sorte, t.reference);
  let base64: string;
  try {
    const images = await s.visuels().catch(() => ({}));
    base64 = await s.rendre(definitionTitrePdf(t, images)).catch((e: unknown) => {
      if (Object.keys(images).length === 0) throw e;
      return s.rendre(definitionTitrePdf(t));
    });
  } catch (e) {
    return { ok: false, message: `Erreur export PDF : ${texteErreur(e)}`, nomFichier };
  }
  try {
    const r = await s.enregistrer(nomFichier, TYPE_PDF, base64, false);
    return { ok: r.ok, message: r.message || MESSAGE_TITRE_GENERE, nomFichier };
  } catch (e) {
    return { ok: false, message: `Échec du téléchargement : ${texteErreur(e)}`, nomFichier };
  }
}
