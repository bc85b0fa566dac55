// Bases IndexedDB de WebKit (SQLite en mode WAL) : journal d'écriture reversé dans la base.
#pragma once

#include <cstdint>
#include <filesystem>

namespace nakori::gtk {

/**
 * Après une fenêtre fermée : WebKit quitte sans reverser le journal d'écriture de ses bases, que le
 * démarrage suivant relirait en entier avant la première lecture (≈ 1 s pour 25 000 fiches).
 * Reverse chaque journal « IndexedDB.sqlite3-wal » d'au moins `seuil` octets sous `dossier`.
 * Renvoie le nombre de bases dont le journal a été vidé ; une base occupée ou illisible est laissée.
 */
int reverserJournauxBases(const std::filesystem::path& dossier, std::uintmax_t seuil = 4u << 20);

}  // namespace nakori::gtk
