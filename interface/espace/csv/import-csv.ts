// Import CSV : correspondance des colonnes, conversion des cellules, défauts et champs calculés.

import type { DefinitionChamp, DefinitionModule, ValeursFiche } from '../../modules/types';
import { cellulesCsv, lireLignesCsv, separateurCsv } from './lecture-csv';

export const MESSAGE_CSV_VIDE = 'Le fichier CSV ne contient aucune donnée à importer.';
export const MESSAGE_CSV_ILLISIBLE = "Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.";
export const MESSAGE_IMPORT_REFUSE = 'Rôle Lecteur : import CSV refusé.';
export const messageGuillemetOuvert = (ligne: number) =>
  `Guillemet jamais refermé à la ligne ${ligne} du fichier CSV : rien n'a été importé. Corrigez cette ligne puis recommencez.`;
export const messageAucuneColonne = (module: string) =>
  `Aucune colonne de ce fichier ne correspond aux champs du module « ${module} » : rien n'a été importé. ` +
  'La première ligne doit porter les libellés ou les clés des champs, comme dans un fichier exporté par « CSV ».';
export const messageImport = (n: number) => `${n} ligne(s) importée(s) depuis le fichier CSV.`;
export const messageExport = (n: number, messageEnregistrement: string) =>
  `${n} ligne(s) CSV exportée(s). ${messageEnregistrement}`;

/** Champ désigné par un en-tête : même clé, sinon même libellé (sans casse) ; premier trouvé. */
export function champDeEntete(module: DefinitionModule, entete: string): DefinitionChamp | undefined {
  const e = entete.toLowerCase();
  return module.champs.find((c) => c.cle.toLowerCase() === e) ?? module.champs.find((c) => c.libelle.toLowerCase() === e);
}

/** Cellule d'un champ nombre : blancs retirés, première virgule en point ; sinon 0. */
export function nombreImporte(cellule: string): number {
  const n = Number(cellule.replace(/[\s\u00a0\u202f]/g, '').replace(',', '.'));
  return Number.isFinite(n) ? n : 0;
}

const estVide = (v: unknown) => v === undefined || v === null || v === '';

export type ResultatLectureCsv = { ok: true; fiches: ValeursFiche[] } | { ok: false; message: string };

/** Fiches à créer depuis le texte du fichier, dans l'ordre des lignes (sans id). */
export function fichesDepuisCsv(module: DefinitionModule, texte: string): ResultatLectureCsv {
  const { lignes, guillemetOuvertLigne } = lireLignesCsv(texte);
  if (guillemetOuvertLigne !== undefined) return { ok: false, message: messageGuillemetOuvert(guillemetOuvertLigne) };
  if (lignes.length < 2) return { ok: false, message: MESSAGE_CSV_VIDE };
  const separateur = separateurCsv(lignes[0]!);
  const colonnes = cellulesCsv(lignes[0]!, separateur).map((e) => champDeEntete(module, e));
  if (!colonnes.some((c) => c !== undefined)) return { ok: false, message: messageAucuneColonne(module.nom) };

  const fiches: ValeursFiche[] = [];
  for (const ligne of lignes.slice(1)) {
    const cellules = cellulesCsv(ligne, separateur);
    const fiche: ValeursFiche = { est_exemple: false };
    colonnes.forEach((champ, i) => {
      const cellule = cellules[i];
      if (!champ || cellule === undefined) return;
      fiche[champ.cle] = champ.type === 'entier' || champ.type === 'montant' ? nombreImporte(cellule) : cellule;
    });
    for (const champ of module.champs) {
      if (champ.type === 'calcule' && champ.calcule) fiche[champ.cle] = champ.calcule(fiche);
      else if (champ.auto && estVide(fiche[champ.cle])) fiche[champ.cle] = champ.auto();
    }
    fiches.push(fiche);
  }
  return { ok: true, fiches };
}
