// Script placé en ligne dans la page, avant le paquet principal et la feuille de style :
// famille de caractères de la plateforme, lecture anticipée de la base.
import { policeGenerique } from './hote/police';
import { DEMANDE_DEMARRAGE } from './shell/demande-demarrage';
import { lancerLectureAnticipee } from './stockage/lecture-anticipee';

if (policeGenerique(globalThis.navigator?.userAgent ?? '')) document.documentElement.dataset.police = 'generique';
lancerLectureAnticipee(globalThis.indexedDB, DEMANDE_DEMARRAGE);
