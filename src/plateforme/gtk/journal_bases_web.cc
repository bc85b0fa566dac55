#include "plateforme/gtk/journal_bases_web.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace nakori::gtk {
namespace {

constexpr const char* kJournal = "IndexedDB.sqlite3-wal";

// Seule une vraie base SQLite en mode WAL est ouverte (en-tête, versions d'écriture et de lecture 2).
bool estBaseWal(const std::filesystem::path& base) {
  std::array<char, 20> entete{};
  std::ifstream f(base, std::ios::binary);
  if (!f.read(entete.data(), entete.size())) return false;
  return std::memcmp(entete.data(), "SQLite format 3", 16) == 0 && entete[18] == 2 && entete[19] == 2;
}

bool reverser(const std::filesystem::path& base) {
  if (!estBaseWal(base)) return false;
  sqlite3* db = nullptr;
  // jamais de création : une base disparue entre-temps est laissée telle
  if (sqlite3_open_v2(base.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  sqlite3_busy_timeout(db, 2000);
  // la consigne lit d'abord la base (mode WAL reconnu, fichier qui n'est pas une base refusé) ;
  // réussie seulement sans lecteur ni écrivain restant (première colonne nulle)
  sqlite3_stmt* consigne = nullptr;
  bool ok = sqlite3_prepare_v2(db, "PRAGMA wal_checkpoint(TRUNCATE)", -1, &consigne, nullptr) == SQLITE_OK &&
            sqlite3_step(consigne) == SQLITE_ROW && sqlite3_column_int(consigne, 0) == 0;
  sqlite3_finalize(consigne);
  sqlite3_close(db);
  return ok;
}

}  // namespace

int reverserJournauxBases(const std::filesystem::path& dossier, std::uintmax_t seuil) {
  std::error_code ec;
  std::vector<std::filesystem::path> bases;
  for (std::filesystem::recursive_directory_iterator it(dossier, std::filesystem::directory_options::skip_permission_denied, ec), fin;
       !ec && it != fin; it.increment(ec)) {
    if (it->path().filename() != kJournal || it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
    if (it->file_size(ec) < seuil || ec) continue;
    auto base = it->path();
    base.replace_filename("IndexedDB.sqlite3");
    bases.push_back(std::move(base));
  }
  int n = 0;
  for (const auto& b : bases)
    if (reverser(b)) ++n;
  return n;
}

}  // namespace nakori::gtk
