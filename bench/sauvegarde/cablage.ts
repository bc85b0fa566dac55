// Fonctions de l'interface exposées à la page du banc (sans l'application autour).
import { base } from '@interface/stockage/base';
import { verifierJournal } from '@interface/stockage/journal';
import { GENESE, texteChaine } from '@interface/stockage/chaine-journal';
import { empreinteSha256Sync } from '@interface/stockage/sha256';
import { octetsEnBase64 } from '@interface/hote/base64';
import { chiffrerAvecCle, dechiffrerAvecCle, deriverCleAes } from '@interface/sauvegarde/chiffrement';
import { construireContenu } from '@interface/sauvegarde/contenu';
import { enveloppeEnOctets, lireEnveloppe } from '@interface/sauvegarde/enveloppe';
import { exporterSauvegarde, restaurerSauvegarde } from '@interface/sauvegarde/operations-sauvegarde';

Object.assign(globalThis, {
  bancSauvegarde: {
    base, verifierJournal, GENESE, texteChaine, empreinteSha256Sync, octetsEnBase64,
    chiffrerAvecCle, dechiffrerAvecCle, deriverCleAes, construireContenu, enveloppeEnOctets, lireEnveloppe,
    exporterSauvegarde, restaurerSauvegarde,
  },
});
