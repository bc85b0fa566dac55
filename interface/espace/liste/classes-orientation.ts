// Apparence du sélecteur d'orientation dans l'espace de travail.
import type { ClassesSelecteur } from '../../documents/SelecteurOrientation';

export const CLASSES_ORIENTATION: ClassesSelecteur = { groupe: 'nk-orientation', legende: 'nk-orientation-legende', recommande: 'nk-orientation-reco', bouton: 'nk-bouton nk-bouton-petit', choisi: 'nk-bouton-principal' };
