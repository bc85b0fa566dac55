// Page fiche : titre, valeurs affichées, résumé WhatsApp.

import type { DefinitionChamp, DefinitionModule, ValeursFiche } from '../../modules/types';
import { formaterMontant } from '../format/montants';
import { valeurEnTexte } from '../liste/recherche';
import { estMontant } from '../format/regles-montant';

/** « Fiche {objetCentral} — {première colonne, ou 8 premiers caractères de l'id} » */
export function titrePageFiche(module: DefinitionModule, fiche: ValeursFiche): string {
  const premiere = module.colonnes[0];
  const v = premiere === undefined ? undefined : fiche[premiere];
  const nom = v === undefined || v === null ? valeurEnTexte(fiche.id).slice(0, 8) : valeurEnTexte(v);
  return `Fiche ${module.objetCentral} — ${nom}`;
}

/** Valeur d'une case de la page fiche : montant formaté (absent = 0), sinon texte ou « — ». */
export function valeurPageFiche(champ: DefinitionChamp, valeur: unknown, devise: string): string {
  if (estMontant(champ.cle, champ.type)) return formaterMontant(valeur, devise);
  if (valeur === undefined || valeur === null) return '—';
  return valeurEnTexte(valeur);
}

/** Au-delà, un montant ne tiendrait plus sur une ligne d'une case de la grille (220 px au moins). */
export const LONGUEUR_MONTANT_PLEINE_LARGEUR = 18;

/**
 * Une case occupe toute la largeur : notes, valeur de plus de 26 caractères, ou grand montant
 * (« 9 007 199 254 740 991 FCFA » sur une seule ligne, jamais coupé entre ses chiffres).
 */
export function casePleineLargeur(champ: DefinitionChamp, texte: string): boolean {
  const longueur = [...texte].length;
  if (champ.type === 'textarea' || longueur > 26) return true;
  return estMontant(champ.cle, champ.type) && longueur > LONGUEUR_MONTANT_PLEINE_LARGEUR;
}

/** Lignes « *{organisme} — {objet}* » puis « - {libellé} : {valeur} » des valeurs présentes. */
export function resumeWhatsApp(module: DefinitionModule, fiche: ValeursFiche, nomOrganisme: string, devise: string): string {
  const lignes = [`*${nomOrganisme} — ${module.objetCentral}*`];
  for (const champ of module.champs) {
    const v = fiche[champ.cle];
    if (v === undefined || v === null || valeurEnTexte(v).trim() === '') continue;
    const texte = estMontant(champ.cle, champ.type) ? formaterMontant(v, devise) : valeurEnTexte(v);
    lignes.push(`- ${champ.libelle} : ${texte}`);
  }
  return lignes.join('\n');
}

export const MESSAGE_WHATSAPP = 'WhatsApp ouvert avec le récapitulatif de la fiche.';
