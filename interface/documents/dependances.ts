// Services dont dépendent les opérations de documents ; remplaçables dans les tests.

import { enregistrerFichier, partagerFichier, type ReponseFichier } from '../hote/fichiers';
import { imprimerHtml, type ResultatImpression } from './impression/impression-cadre';
import type { PolicesImpression } from './impression/style-impression';
import { decodeurParDefaut } from './pdf/decodeur-navigateur';
import { rendrePdf } from './pdf/generateur';
import type { DecodeurImages } from './pdf/images-pdf';
import type { DefinitionPdf } from './pdf/types-pdf';
import type { DocumentA4 } from './document-a4';
import { construireDefinitionPdf } from './pdf/definition-pdf';
import { policesHorsFil, rendreHorsFil } from './pdf/travailleur-pdf';

export interface DependancesDocuments {
  /** Rendu d'une définition en PDF base64 (générateur chargé à la demande). */
  rendre?: (definition: DefinitionPdf) => Promise<string>;
  /** Rendu d'un document en PDF base64 ; par défaut hors du fil de l'interface, ou par `rendre` s'il est donné. */
  rendreDocument?: (document: DocumentA4) => Promise<string>;
  /** Enregistrement par l'hôte, l'enveloppe mobile ou un téléchargement. */
  enregistrer?: (nom: string, type: string, base64: string, ouvrirApres?: boolean) => Promise<ReponseFichier>;
  partager?: (nom: string, type: string, base64: string, titre: string) => Promise<ReponseFichier>;
  /** Se résout quand la boîte d'impression est refermée. */
  imprimer?: (html: string, titre: string) => ResultatImpression | Promise<ResultatImpression>;
  decodeur?: DecodeurImages;
  maintenant?: () => Date;
  /** Faces de la police du PDF pour la page imprimable ; absentes, elle garde les polices du système. */
  polices?: () => Promise<PolicesImpression | undefined>;
}

export type DependancesResolues = Required<DependancesDocuments>;

export function resoudreDependances(d: DependancesDocuments = {}): DependancesResolues {
  return {
    rendre: d.rendre ?? rendrePdf,
    rendreDocument: d.rendreDocument ?? (d.rendre ? (document) => d.rendre!(construireDefinitionPdf(document)) : rendreHorsFil),
    enregistrer: d.enregistrer ?? enregistrerFichier,
    partager: d.partager ?? partagerFichier,
    imprimer: d.imprimer ?? ((html, titre) => imprimerHtml(html, titre)),
    decodeur: d.decodeur ?? decodeurParDefaut(),
    maintenant: d.maintenant ?? (() => new Date()),
    // Un rendu fourni (essais) ne passe pas par le générateur : pas de polices à en tirer.
    polices: d.polices ?? (d.rendre ? async () => undefined : policesHorsFil),
  };
}
