// Disque plein au milieu d'un enregistrement : limite de taille de fichier (RLIMIT_FSIZE, SIGXFSZ
// ignoré) posée dans un processus enfant, pour ne pas brider les autres tests.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "fichiers/enregistrement.h"
#include "systeme/environnement.h"

namespace nakori {
namespace {

namespace fs = std::filesystem;

std::string lire(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// Enregistre dans un enfant limité à `limite` octets par fichier ; rend le texte d'erreur ("" si réussi).
std::string enregistrerSousLimite(const fs::path& base, const std::string& base64, rlim_t limite) {
  int tube[2];
  if (::pipe(tube) != 0) return "tube impossible";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(tube[0]);
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit l{limite, limite};
    ::setrlimit(RLIMIT_FSIZE, &l);
    const auto r = enregistrerFichierLocal(base, "NAKORI Velorane", "sauvegarde.nakori.json", base64);
    const std::string e = r.ok() ? "" : r.erreur();
    [[maybe_unused]] auto n = ::write(tube[1], e.data(), e.size());
    ::_exit(0);
  }
  ::close(tube[1]);
  std::string e;
  char tampon[256];
  for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) > 0;) e.append(tampon, static_cast<std::size_t>(n));
  ::close(tube[0]);
  int statut = 0;
  ::waitpid(pid, &statut, 0);
  EXPECT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << "enfant arrêté : " << statut;
  return e;
}

TEST(EnregistrementDisquePlein, AncienFichierIntactEtAucunTemporaire) {
  const auto base = fs::temp_directory_path() / ("nakori-plein-" + std::to_string(numeroProcessus()));
  fs::remove_all(base);
  const auto dossier = base / "NAKORI Velorane";
  fs::create_directories(dossier);
  const auto cible = dossier / "sauvegarde.nakori.json";
  std::string ancien(280 * 1024, '\0');
  for (std::size_t i = 0; i < ancien.size(); ++i) ancien[i] = static_cast<char>(i * 31 % 251);
  std::ofstream(cible, std::ios::binary) << ancien;

  std::string nouveau;  // 300 000 octets « AAA… »
  for (int i = 0; i < 100000; ++i) nouveau += "QUFB";
  const auto erreur = enregistrerSousLimite(base, nouveau, 64 * 1024);

  EXPECT_EQ(erreur, "Écriture fichier impossible : " + std::generic_category().message(EFBIG));
  EXPECT_TRUE(lire(cible) == ancien) << "taille restante : " << fs::file_size(cible);
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dossier)) ++n;
  EXPECT_EQ(n, 1u);  // aucun temporaire laissé

  // Sans limite, le même enregistrement remplace le fichier en entier.
  EXPECT_EQ(enregistrerSousLimite(base, nouveau, RLIM_INFINITY), "");
  EXPECT_EQ(lire(cible), std::string(300000, 'A'));
  fs::remove_all(base);
}

// Un processus tué au milieu d'un enregistrement : son temporaire frais est ôté au suivant dès que
// le processus n'existe plus ; celui d'un processus vivant (le numéro 1) reste, un temps.
TEST(EnregistrementTemporaires, ProcessusMortOuVivant) {
  const auto base = fs::temp_directory_path() / ("nakori-tmp-" + std::to_string(numeroProcessus()));
  fs::remove_all(base);
  const auto dossier = base / "NAKORI Velorane";
  fs::create_directories(dossier);
  const pid_t enfant = ::fork();
  if (enfant == 0) ::_exit(0);
  ::waitpid(enfant, nullptr, 0);
  ASSERT_FALSE(processusVivant(static_cast<unsigned long>(enfant)));
  ASSERT_TRUE(processusVivant(1));
  const auto mort = std::to_string(enfant);
  for (const auto& nom : {".nkv" + mort + "-1.tmp", ".sauvegarde.nakori.json." + mort + ".2.tmp", std::string(".nkv1-4.tmp")})
    std::ofstream(dossier / nom) << "{";
  ASSERT_TRUE(enregistrerFichierLocal(base, "NAKORI Velorane", "export.csv", "eA").ok());
  std::set<std::string> noms;
  for (const auto& e : fs::directory_iterator(dossier)) noms.insert(e.path().filename().string());
  EXPECT_EQ(noms, (std::set<std::string>{".nkv1-4.tmp", "export.csv"}));
  fs::remove_all(base);
}

}  // namespace
}  // namespace nakori
