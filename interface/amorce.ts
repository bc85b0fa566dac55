// Script placé en ligne dans la page, avant le paquet principal et la feuille de style :
// réglages de la page, lecture anticipée de la base.
import { stockageLocal } from './stockage/cle-valeur';
import { DEMANDE_DEMARRAGE } from './shell/demarrage/demande-demarrage';
import { preparerPage } from './shell/demarrage/preparer-page';
import { lancerLectureAnticipee } from './stockage/lecture-anticipee';

preparerPage(document.documentElement, globalThis.navigator?.userAgent ?? '', stockageLocal());
lancerLectureAnticipee(globalThis.indexedDB, DEMANDE_DEMARRAGE);
