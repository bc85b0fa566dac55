// Export d'une liste en fichier CSV et import d'un fichier choisi, ligne par ligne.

import { texteEnBase64 } from '../../hote/base64';
import { enregistrerFichier } from '../../hote/fichiers';
import type { DefinitionModule, ValeursFiche } from '../../modules/types';
import { base } from '../../stockage/base';
import { enregistrerFiche } from '../../stockage/fiches';
import { ecrireFiche, type ContexteEcriture } from '../ecriture-fiche';
import { AVIS_WINDOWS_1252, decoderCsv } from './encodage-csv';
import { ecrireCsv, nomFichierCsv, TYPE_CSV } from './ecriture-csv';
import { fichesDepuisCsv, MESSAGE_CSV_ILLISIBLE, messageExport, messageImport } from './import-csv';

/** Enregistre les fiches affichées ; renvoie le message à afficher. */
export async function exporterCsv(module: DefinitionModule, fiches: readonly ValeursFiche[]): Promise<string> {
  const texte = ecrireCsv(module, fiches);
  const r = await enregistrerFichier(nomFichierCsv(module.id), TYPE_CSV, texteEnBase64(texte), false);
  return r.ok ? messageExport(fiches.length, r.message) : r.message;
}

export interface ResultatImport {
  message: string;
  /** Lignes acceptées (une ligne mise en attente hors ligne compte). */
  importees: number;
}

/** Lignes écrites par transaction dans la base locale (une transaction par ligne serait lente). */
export const LOT_IMPORT = 250;

/**
 * Crée une fiche par ligne. Dans la base locale, les lignes s'écrivent par lots, chacun en une
 * transaction (fiches et journal) : une erreur garde les lots déjà écrits et rien du lot en cours.
 */
export async function importerCsv(
  module: DefinitionModule,
  texte: string,
  contexte: ContexteEcriture,
): Promise<ResultatImport> {
  let importees = 0;
  try {
    const lu = fichesDepuisCsv(module, texte);
    if (!lu.ok) return { message: lu.message, importees };
    if (!contexte.envoyerMutation || contexte.modeFormation) {
      const tables = [base.tableFiches(contexte.table), base.journal, base.meta];
      for (let i = 0; i < lu.fiches.length; i += LOT_IMPORT) {
        const lot = lu.fiches.slice(i, i + LOT_IMPORT);
        await base.transaction('rw', tables, async () => {
          for (const fiche of lot) await enregistrerFiche(contexte.table, fiche, contexte.utilisateur, contexte.modeFormation);
        });
        importees += lot.length;
      }
      return { message: messageImport(importees), importees };
    }
    for (const fiche of lu.fiches) {
      const r = await ecrireFiche(contexte, fiche);
      if (r.accepte) importees++;
      else if (!contexte.envoyerMutation || contexte.modeFormation) throw new Error(r.message);
    }
  } catch {
    return { message: MESSAGE_CSV_ILLISIBLE, importees };
  }
  return { message: messageImport(importees), importees };
}

/** Octets du fichier choisi : décodés (UTF-8, sinon Windows-1252 signalé dans le message), puis importés. */
export async function importerFichierCsv(module: DefinitionModule, octets: Uint8Array, contexte: ContexteEcriture): Promise<ResultatImport> {
  const lu = decoderCsv(octets);
  if (!lu.ok) return { message: lu.message, importees: 0 };
  const r = await importerCsv(module, lu.texte, contexte);
  // l'avis d'encodage ne vaut que pour des fiches importées
  return lu.windows1252 && r.importees > 0 ? { ...r, message: `${r.message} ${AVIS_WINDOWS_1252}` } : r;
}
