// Nom et version de la base locale, sans Dexie : lus aussi avant le chargement du paquet principal.

/** "nakori_" + identifiant de paquet dont tout caractère non alphanumérique ASCII devient "_". */
export const NOM_BASE = 'nakori_' + 'com.nakori.velorane'.replace(/[^A-Za-z0-9]/g, '_');
export const VERSION_SCHEMA = 1;
/** Version IndexedDB de la base : Dexie multiplie la sienne par 10. */
export const VERSION_IDB = VERSION_SCHEMA * 10;
