// Champs nombre du formulaire : lecture de la frappe et affichage groupé hors focus.
import { lireNombre } from '../../modules/controle-valeurs';
import { NOMBRE_MAX } from '../../modules/limites';
import { formaterMontant } from '../format/montants';
import { PAYS } from '../format/pays';
import { valeurEnTexte } from '../liste/recherche';

/** Nombre lu, valeur vide, ou texte tapé gardé tel quel quand il n'est pas un entier admis. */
export type ValeurNombre = number | '' | string;

/**
 * Chiffres (blancs ignorés) : le nombre ; vide : la valeur vide. Tout autre texte (lettres,
 * exposant, décimale, signe, au-delà du maximum) reste tel quel : le champ le signale et
 * l'enregistrement le refuse, rien n'est arrondi ni amputé en silence.
 */
export function valeurSaisieNombre(texte: string, libelle: string): ValeurNombre {
  const r = lireNombre(sansDevise(texte), libelle);
  return r.ok ? r.valeur : texte;
}

// devises que l'application affiche elle-même : un montant recopié depuis une liste se recolle
const DEVISES = [...new Set(PAYS.map((p) => p.deviseAffichee))];
const DEVISE_FINALE = new RegExp(`[\\s\u00a0\u202f]*(?:${DEVISES.join('|')})[\\s\u00a0\u202f]*$`, 'i');

/** « 85 000 000 FCFA » → « 85 000 000 » : seule une devise affichée par l'application, en fin de texte, est retirée. */
const sansDevise = (texte: string) => (/\d/.test(texte) ? texte.replace(DEVISE_FINALE, '') : texte);

const grouper = (chiffres: string) => chiffres.replace(/\B(?=(\d{3})+(?!\d))/g, ' ');

/**
 * « 85 000 000 » : chiffres d'un entier groupés, « - » devant un négatif, sans devise. Un
 * nombre non entier ou hors limites, un texte qui n'est pas fait de chiffres : montrés tels quels.
 */
export function afficherNombreGroupe(valeur: unknown): string {
  if (valeur === undefined || valeur === null || valeur === '') return '';
  if (typeof valeur === 'string') {
    const net = valeur.replace(/[\s\u00a0\u202f]/g, '');
    return /^-?\d+$/.test(net) ? `${net.startsWith('-') ? '-' : ''}${grouper(net.replace('-', ''))}` : valeur;
  }
  if (typeof valeur !== 'number' || !Number.isInteger(valeur) || Math.abs(valeur) > NOMBRE_MAX) return String(valeur);
  return `${valeur < 0 ? '-' : ''}${grouper(String(Math.abs(valeur)))}`;
}

/** Texte d'un champ calculé : un nombre au format des montants, sinon tel quel (message compris). */
export const texteCalcule = (valeur: unknown, devise: string): string =>
  typeof valeur === 'number' ? formaterMontant(valeur, devise) : valeurEnTexte(valeur);
