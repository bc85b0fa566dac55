// Contrôle d'un contenu de sauvegarde déchiffré, avant toute écriture : application, tables,
// ids uniques et valeurs des fiches selon les mêmes règles que le formulaire, le CSV et les paquets.
import { cleAffichageFiche } from '../modules/cle-affichage';
import { erreurFiche, nombresDeFiche } from '../modules/controle-valeurs';
import { MODULES } from '../modules/registre';
import type { DefinitionModule, Fiche } from '../modules/types';
import { APPLICATION } from './contenu';
import { estFicheValide, estObjet } from './fiches-valides';

/** Contenu refusé : son message est montré tel quel, rien n'a été écrit. */
export class RestaurationRefusee extends Error {}

const PREFIXE = "Sauvegarde refusée, rien n'a été restauré.";
const court = (v: unknown) => {
  const t = typeof v === 'string' ? v : JSON.stringify(v) ?? String(v);
  return t.length > 40 ? `${t.slice(0, 40)}…` : t;
};

export const messageAutreApplication = (application: unknown) =>
  application === undefined
    ? `${PREFIXE} Ce fichier ne porte pas la marque de NAKORI Velorane : choisissez une sauvegarde faite par NAKORI Velorane.`
    : `${PREFIXE} Ce fichier vient d'une autre application (« ${court(application)} ») : choisissez une sauvegarde faite par NAKORI Velorane.`;
export const messageTableNonListe = (module: string) =>
  `${PREFIXE} La table « ${module} » n'est pas une liste de fiches : ce fichier est endommagé, choisissez une autre sauvegarde.`;
export const MESSAGE_CONTENU_VIDE = `${PREFIXE} Cette sauvegarde ne contient aucune table de fiches : choisissez une autre sauvegarde.`;
export const messageIdDouble = (module: string, id: string) =>
  `${PREFIXE} Deux fiches de « ${module} » portent le même identifiant « ${court(id)} » : ce fichier est endommagé, choisissez une autre sauvegarde.`;
export const messageFicheInvalide = (module: string, rang: number) =>
  `${PREFIXE} L'entrée n° ${rang} de « ${module} » n'est pas une fiche (objet avec un identifiant texte attendu).`;
export const messageValeurHorsRegle = (module: string, fiche: string, message: string) =>
  `${PREFIXE} Fiche « ${court(fiche)} » de « ${module} » : ${message}`;
export const messageTexteNonTexte = (libelle: string) => `Le champ « ${libelle} » attend un texte.`;

const CHAMPS_NOMBRE = new Set(['montant', 'entier', 'calcule']);

/** Valeur d'un champ texte qui n'est ni texte, ni nombre, ni vide (objet, liste…). */
function erreurForme(module: DefinitionModule, fiche: Fiche): string | undefined {
  for (const champ of module.champs) {
    if (CHAMPS_NOMBRE.has(champ.type)) continue;
    const v = fiche[champ.cle];
    if (v !== undefined && v !== null && typeof v === 'object') return messageTexteNonTexte(champ.libelle);
  }
  return undefined;
}

export interface TableARestaurer {
  module: DefinitionModule;
  fiches: Fiche[];
}

/**
 * Tables présentes dans le contenu, contrôlées entières ; erreur `RestaurationRefusee` à la
 * première faute. Une table absente est laissée telle quelle ; aucune table : refus.
 */
export function tablesControlees(contenu: unknown): TableARestaurer[] {
  if (!estObjet(contenu) || contenu.application !== APPLICATION) {
    throw new RestaurationRefusee(messageAutreApplication(estObjet(contenu) ? contenu.application : undefined));
  }
  const tables: TableARestaurer[] = [];
  for (const module of MODULES) {
    const liste = contenu[module.table];
    if (liste === undefined) continue;
    if (!Array.isArray(liste)) throw new RestaurationRefusee(messageTableNonListe(module.nom));
    const ids = new Set<string>();
    const fiches = liste.map((brute: unknown, i) => {
      if (!estFicheValide(brute)) throw new RestaurationRefusee(messageFicheInvalide(module.nom, i + 1));
      const f = nombresDeFiche(module, brute);
      if (ids.has(f.id)) throw new RestaurationRefusee(messageIdDouble(module.nom, f.id));
      ids.add(f.id);
      const faute = erreurForme(module, f) ?? erreurFiche(module, f)?.message;
      if (faute) throw new RestaurationRefusee(messageValeurHorsRegle(module.nom, cleAffichageFiche(module, f), faute));
      return f as Fiche;
    });
    tables.push({ module, fiches });
  }
  if (tables.length === 0) throw new RestaurationRefusee(MESSAGE_CONTENU_VIDE);
  return tables;
}
