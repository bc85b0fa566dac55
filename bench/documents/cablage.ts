// L'interface et l'API des documents importée comme le fera l'espace de travail :
// sert à vérifier que le générateur et ses polices restent hors du morceau de démarrage.
import * as documents from '../../interface/documents/index';

(globalThis as Record<string, unknown>).documentsNakori = documents;
