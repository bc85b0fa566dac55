// L'interface et l'API des documents importée comme le fera l'espace de travail :
// sert à vérifier que le générateur et ses polices restent hors du morceau de démarrage,
// et à mesurer le premier document dans Chromium.
import * as documents from '../../interface/documents/index';
import { estMontant } from '../../interface/espace/format/regles-montant';
import { formaterMontant } from '../../interface/espace/format/montants';
import { module1 } from '../../interface/modules/module1';

(globalThis as Record<string, unknown>).bancDocuments = { documents, module1, formats: { formaterMontant, estMontant } };
