// Export d'un paquet de synchronisation vers un fichier.
import { texteEnBase64 } from '../hote/base64';
import type { Enregistreur } from '../sauvegarde/operations-sauvegarde';
import { messagePaquetExporte } from './messages-paquets';
import { nomFichierPaquet, TYPE_JSON } from '../sauvegarde/noms-fichiers';
import { construirePaquet } from './paquet';

export async function exporterPaquet(enregistrer: Enregistreur, maintenant: Date = new Date()): Promise<string> {
  const paquet = await construirePaquet(maintenant);
  const texte = JSON.stringify(paquet, null, 2);
  const r = await enregistrer(nomFichierPaquet(maintenant.getTime()), TYPE_JSON, texteEnBase64(texte), false);
  return r.ok ? messagePaquetExporte(paquet.tombstones.length, r.message) : r.message;
}
