// Import CSV : correspondance des colonnes, conversion des cellules, défauts et champs calculés.
// Une cellule hors règle (nombre qui n'est pas un entier admis, texte trop long) ou un en-tête
// qui ne désigne aucun champ fait refuser tout le fichier avant la moindre écriture, avec sa
// ligne et le message du champ, ou le nom de la colonne.

import { erreurValeur, lireNombre } from '../../modules/controle-valeurs';
import type { DefinitionChamp, DefinitionModule, ValeursFiche } from '../../modules/types';
import { retirerNeutralisation } from './formules-csv';
import { cellulesCsv, lireLignesCsv } from './lecture-csv';

export const MESSAGE_CSV_VIDE = 'Le fichier CSV ne contient aucune donnée à importer.';
export const MESSAGE_CSV_ILLISIBLE = "Impossible de lire ce fichier CSV. Vérifiez l'encodage UTF-8 et les colonnes.";
export const MESSAGE_IMPORT_REFUSE = 'Rôle Lecteur : import CSV refusé.';
export const messageGuillemetOuvert = (ligne: number) =>
  `Guillemet jamais refermé à la ligne ${ligne} du fichier CSV : rien n'a été importé. Corrigez cette ligne puis recommencez.`;
export const messageAucuneColonne = (module: string) =>
  `Aucune colonne de ce fichier ne correspond aux champs du module « ${module} » : rien n'a été importé. ` +
  'La première ligne doit porter les libellés ou les clés des champs, comme dans un fichier exporté par « CSV ».';
/** `noms` : « En-tête » entre guillemets, ou « la colonne n (sans en-tête) ». */
export const messageColonnesInconnues = (noms: readonly string[], module: string) =>
  noms.length === 1
    ? `Colonne sans champ correspondant dans le module « ${module} » : ${noms[0]}. Rien n'a été importé : renommez-la avec le libellé ou la clé d'un champ (comme dans un fichier exporté par « CSV »), ou supprimez-la, puis recommencez.`
    : `Colonnes sans champ correspondant dans le module « ${module} » : ${noms.join(', ')}. Rien n'a été importé : renommez-les avec le libellé ou la clé d'un champ (comme dans un fichier exporté par « CSV »), ou supprimez-les, puis recommencez.`;
export const messageCelluleRefusee = (ligne: number, message: string) =>
  `Ligne ${ligne} du fichier CSV : ${message} Rien n'a été importé : corrigez cette cellule puis recommencez.`;
export const messageImport = (n: number) => `${n} ligne(s) importée(s) depuis le fichier CSV.`;
export const messageExport = (n: number, messageEnregistrement: string) =>
  `${n} ligne(s) CSV exportée(s). ${messageEnregistrement}`;

/** Champ désigné par un en-tête : même clé, sinon même libellé (sans casse) ; premier trouvé. */
export function champDeEntete(module: DefinitionModule, entete: string): DefinitionChamp | undefined {
  const e = entete.toLowerCase();
  return module.champs.find((c) => c.cle.toLowerCase() === e) ?? module.champs.find((c) => c.libelle.toLowerCase() === e);
}

/** Cellule d'un champ nombre : entier exact (blancs ignorés), vide = 0 ; sinon l'erreur du champ. */
export function nombreImporte(champ: DefinitionChamp, cellule: string): { valeur: number } | { erreur: string } {
  const r = lireNombre(cellule, champ.libelle);
  if (!r.ok) return { erreur: r.erreur };
  return { valeur: r.valeur === '' ? 0 : r.valeur };
}

const estVide = (v: unknown) => v === undefined || v === null || v === '';

export type ResultatLectureCsv = { ok: true; fiches: ValeursFiche[] } | { ok: false; message: string };

/** Fiches à créer depuis le texte du fichier, dans l'ordre des lignes (sans id). */
export function fichesDepuisCsv(module: DefinitionModule, texte: string): ResultatLectureCsv {
  const { separateur, lignes, numeros, guillemetOuvertLigne } = lireLignesCsv(texte);
  if (guillemetOuvertLigne !== undefined) return { ok: false, message: messageGuillemetOuvert(guillemetOuvertLigne) };
  if (lignes.length < 2) return { ok: false, message: MESSAGE_CSV_VIDE };
  const entetes = cellulesCsv(lignes[0]!, separateur);
  const colonnes = entetes.map((e) => champDeEntete(module, e));
  if (!colonnes.some((c) => c !== undefined)) return { ok: false, message: messageAucuneColonne(module.nom) };
  const lues = lignes.slice(1).map((l) => cellulesCsv(l, separateur));
  // une colonne qui porte des valeurs sans désigner de champ est nommée et le fichier refusé :
  // jamais d'import auquel une colonne manque en silence (vide, elle n'ôte rien : ignorée)
  const inconnues = entetes.flatMap((e, i) => {
    if (colonnes[i] || !lues.some((c) => (c[i] ?? '') !== '')) return [];
    return [e !== '' ? `« ${e.slice(0, 60)} »` : `la colonne ${i + 1} (sans en-tête)`];
  });
  if (inconnues.length > 0) return { ok: false, message: messageColonnesInconnues(inconnues, module.nom) };

  const fiches: ValeursFiche[] = [];
  for (const [k, cellules] of lues.entries()) {
    const refus = (message: string): ResultatLectureCsv => ({ ok: false, message: messageCelluleRefusee(numeros[k + 1]!, message) });
    const fiche: ValeursFiche = { est_exemple: false };
    for (const [i, champ] of colonnes.entries()) {
      const brute = cellules[i];
      if (!champ || brute === undefined) continue;
      const cellule = retirerNeutralisation(brute);
      if (champ.type === 'entier' || champ.type === 'montant') {
        const n = nombreImporte(champ, cellule);
        if ('erreur' in n) return refus(n.erreur);
        fiche[champ.cle] = n.valeur;
      } else fiche[champ.cle] = cellule;
    }
    for (const champ of module.champs) {
      if (champ.type === 'calcule' && champ.calcule) fiche[champ.cle] = champ.calcule(fiche);
      else if (champ.auto && estVide(fiche[champ.cle])) fiche[champ.cle] = champ.auto();
      const erreur = erreurValeur(champ, fiche[champ.cle]);
      if (erreur) return refus(erreur);
    }
    fiches.push(fiche);
  }
  return { ok: true, fiches };
}
