/*
 * Tests reverserJournauxBases on real SQLite databases whose WAL journal a child process leaves
 * behind by exiting without closing. The fixture makes a per-process directory under the system
 * temp folder, laid out like indexeddb/v1/<origin>/base, and removes it after each test. One test
 * checks that only a journal above the size threshold is emptied and that no rows are lost in
 * either base. The other checks that a non-database file with a "-wal" companion is left
 * untouched, and that a missing directory gives zero.
 */
#include "plateforme/gtk/journal_bases_web.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using nakori::gtk::reverserJournauxBases;

namespace {

// Un processus écrit en mode WAL puis meurt sans fermer : le journal reste, comme après WebKit.
void ecrireSansFermer(const fs::path& base, int lignes) {
  // The child calls _exit without sqlite3_close, so the journal is never merged at close;
  // wal_autocheckpoint=0 stops SQLite from merging it while inserting.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    sqlite3* db = nullptr;
    if (sqlite3_open(base.c_str(), &db) != SQLITE_OK) _exit(1);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE IF NOT EXISTS t(v BLOB);", nullptr, nullptr, nullptr);
    for (int i = 0; i < lignes; ++i) sqlite3_exec(db, "INSERT INTO t VALUES (randomblob(4000));", nullptr, nullptr, nullptr);
    _exit(0);
  }
  int statut = 0;
  waitpid(pid, &statut, 0);
  ASSERT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0);
}

// Returns -1 when the table cannot be opened or counted, so a damaged base fails the equality
// checks.
long long lignes(const fs::path& base) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(base.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  long long n = -1;
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) n = sqlite3_column_int64(s, 0);
  sqlite3_finalize(s);
  sqlite3_close(db);
  return n;
}

// An absent journal reads as 0, the same as one truncated by the checkpoint, so both pass the
// "emptied" check.
std::uintmax_t tailleJournal(const fs::path& base) {
  std::error_code ec;
  const auto n = fs::file_size(base.string() + "-wal", ec);
  return ec ? 0 : n;
}

class JournalBasesWeb : public ::testing::Test {
 protected:
  void SetUp() override {
    dossier = fs::temp_directory_path() / ("nakori-wal-" + std::to_string(getpid()));
    fs::remove_all(dossier);
    fs::create_directories(dossier / "indexeddb/v1/origine/base");
  }
  void TearDown() override { fs::remove_all(dossier); }
  fs::path dossier;
};

}  // namespace

TEST_F(JournalBasesWeb, ReverseLesGrosJournauxSansRienPerdreEtLaisseLesPetits) {
  const auto grosse = dossier / "indexeddb/v1/origine/base/IndexedDB.sqlite3";
  fs::create_directories(dossier / "indexeddb/v1/autre/base");
  const auto petite = dossier / "indexeddb/v1/autre/base/IndexedDB.sqlite3";
  ecrireSansFermer(grosse, 300);  // ≈ 1,2 Mo de journal
  ecrireSansFermer(petite, 2);
  ASSERT_GT(tailleJournal(grosse), 1000000u);
  const auto petitJournal = tailleJournal(petite);
  ASSERT_GT(petitJournal, 0u);

  // With a threshold of 100000 bytes, only the 300-row journal (over 1000000 bytes) qualifies; the
  // 2-row one is skipped and must keep its exact size.
  EXPECT_EQ(reverserJournauxBases(dossier, 100000), 1);
  EXPECT_EQ(tailleJournal(grosse), 0u);
  EXPECT_EQ(lignes(grosse), 300);
  EXPECT_EQ(tailleJournal(petite), petitJournal);
  EXPECT_EQ(lignes(petite), 2);
}

TEST_F(JournalBasesWeb, FichierQuiNEstPasUneBaseLaisseTel) {
  const auto faux = dossier / "indexeddb/v1/origine/base/IndexedDB.sqlite3";
  std::ofstream(faux) << "pas une base";
  std::ofstream(faux.string() + "-wal") << std::string(2000, 'x');
  // A threshold of 1 byte means the size filter lets the 2000-byte file through, so the refusal
  // must come from the SQLite header check.
  EXPECT_EQ(reverserJournauxBases(dossier, 1), 0);
  EXPECT_EQ(fs::file_size(faux.string() + "-wal"), 2000u);
  EXPECT_EQ(reverserJournauxBases(dossier / "absent", 1), 0);
}
