/*
 * Starts the browser with posix_spawn and tracks it with waitpid. It also takes a single-instance
 * lock with flock, and tells whether a Chromium profile is still held by reading its SingletonLock
 * symbolic link. The browser's standard streams go to /dev/null, and every other descriptor is
 * closed in the child. The process object polls the child without blocking and remembers once it
 * has ended. The foreground and console hooks do nothing here, and errors go to standard error
 * only.
 */
#include <fcntl.h>
#include <spawn.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include "plateforme/navigateur/systeme_navigateur.h"

// Passed to posix_spawn as is, so the browser gets the host's environment unchanged.
extern char** environ;

namespace nakori::navigateur {
namespace {

class ProcessusPosix : public ProcessusNavigateur {
 public:
  explicit ProcessusPosix(pid_t pid) : pid_(pid) {}
  // Non-blocking poll that also reaps the child, so it does not stay a zombie. After reaping, the
  // pid is no longer this process's child, so fini_ caches the end instead of asking waitpid
  // again.
  bool vivant() override {
    if (fini_) return false;
    int etat = 0;
    const pid_t r = ::waitpid(pid_, &etat, WNOHANG);
    // ECHILD means the child was already reaped, and it counts as finished. Any other error leaves
    // fini_ false, so the process is still reported alive.
    if (r == pid_ || (r < 0 && errno == ECHILD)) fini_ = true;
    return !fini_;
  }
  unsigned long numero() const override { return static_cast<unsigned long>(pid_); }

 private:
  pid_t pid_;
  bool fini_ = false;
};

class VerrouPosix : public VerrouInstance {
 public:
  explicit VerrouPosix(int fd) : fd_(fd) {}
  // Closing the descriptor releases the flock, so the lock lasts exactly as long as this object.
  ~VerrouPosix() override { ::close(fd_); }

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<ProcessusNavigateur> lancerNavigateur(const std::filesystem::path& programme,
                                                      const std::vector<std::string>& arguments) {
  std::vector<std::string> tous{programme.string()};
  tous.insert(tous.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers point into tous, which must outlive posix_spawn. argv[0] is the program path, and
  // posix_spawn uses it without searching PATH.
  for (auto& a : tous) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Sorties du navigateur écartées : ses avertissements ne sont pas ceux de l'hôte.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // Rien d'autre n'est transmis, même ce qu'un autre fil aurait ouvert sans FD_CLOEXEC.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  pid_t pid = 0;
  // posix_spawn returns its error code rather than setting errno, hence strerror(r) below.
  const int r = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (r != 0) throw std::runtime_error("Lancement du navigateur impossible : " + std::string(std::strerror(r)));
  return std::make_unique<ProcessusPosix>(pid);
}

std::unique_ptr<VerrouInstance> prendreVerrouInstance(const std::filesystem::path& fichier) {
  // O_CLOEXEC keeps the lock descriptor out of any child, including the browser. Otherwise the
  // browser would keep the lock alive after the host ends.
  const int fd = ::open(fichier.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("Verrou de l'application impossible : " + std::string(std::strerror(errno)));
  // LOCK_NB makes a held lock fail at once, and that failure is reported as nullptr (another
  // instance runs) rather than as an error.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<VerrouPosix>(fd);
}

bool profilOccupe(const std::filesystem::path& profil) {
  std::error_code ec;
  // The link target does not have to exist, so a dangling link is still read. A missing link, or
  // any read error, means the profile is free.
  const auto cible = std::filesystem::read_symlink(profil / "SingletonLock", ec);
  if (ec) return false;
  const auto texte = cible.string();
  // The pid follows the last dash, so "ma-machine-1234" still yields 1234.
  const auto tiret = texte.rfind('-');
  if (tiret == std::string::npos) return false;
  char* fin = nullptr;
  const long numero = std::strtol(texte.c_str() + tiret + 1, &fin, 10);
  // The whole suffix must be digits, so "machine-abc" is rejected. Zero and negative values are
  // refused because kill would then signal a process group.
  if (numero <= 0 || *fin != '\0') return false;
  // kill with signal 0 only probes. Success, or EPERM (the process exists but belongs to someone
  // else), means a live holder.
  return ::kill(static_cast<pid_t>(numero), 0) == 0 || errno == EPERM;
}

// Ici (essais) le premier plan reste celui de la page : window.focus() à l'évènement reçu.
bool amenerAuPremierPlan(unsigned long, const std::string&) { return false; }

void permettrePremierPlan(unsigned long) {}

unsigned long numeroProcessusCourant() { return static_cast<unsigned long>(::getpid()); }

void afficherErreur(const std::string& titre, const std::string& message) {
  std::cerr << titre << " : " << message << '\n';
}

void rattacherConsole() {}

}  // namespace nakori::navigateur
