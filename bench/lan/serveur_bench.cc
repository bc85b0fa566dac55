// Banc du serveur Wi-Fi local.
//   nakori_lan_bench servir DOSSIER [FICHES CHAMPS]
//                                     démarre le serveur (127.0.0.1 mesuré par wrk) avec un instantané de
//                                     10 000 fiches (10 champs) par défaut, un fichier embarqué de 1 Mio et
//                                     un script de 1,3 Mo ; ouvre une session par compte lecteur l1…l16
//                                     (jetons dans DOSSIER/jetons.txt) ; écrit dans DOSSIER les mêmes
//                                     octets pour nginx, puis
//                                     « port jeton jeton_lecteur pid » sur la sortie ; à chaque ligne
//                                     « memoire » de l'entrée, répond la ligne de memoire() ci-dessous ;
//                                     s'arrête à la fin de l'entrée.
//                                     Comme le principal, tire les changements toutes les 2 s ; à la fin,
//                                     écrit sur l'erreur le nombre de changements et d'écritures du fichier.
//   nakori_lan_bench attaque GENRE PORT S JETON JETON_LECTEUR
//                                     1 024 connexions hostiles (64 adresses 127.0.0.2… × 16, rouvertes quand
//                                     elles sont coupées) pendant 3 s + S, et un téléphone légitime
//                                     (127.0.3.1, deux requêtes à la fois : info, instantané, script) pendant
//                                     les S dernières ; écrit « succès_% p50_ms p99_ms requêtes ». GENRE :
//                                     corps   têtes de connexion annonçant 8 192 octets, un octet toutes les 0,5 s ;
//                                     instantane  GET de l'instantané (compte lecteur), fenêtre de 2 Kio jamais lue ;
//                                     script  GET du script public, fenêtre de 2 Kio jamais lue ;
//                                     aucune  le téléphone seul.
//   nakori_lan_bench lents PORT N S   tient N connexions lentes (une tête d'un octet par seconde, rouvertes
//                                     quand le serveur les ferme) vers 127.0.0.1:PORT pendant S secondes,
//                                     16 par adresse source 127.0.0.2, 127.0.0.3…
//   nakori_lan_bench lecteurs PORT S JETONS JETON_ECRITURE
//                                     rafale de lecteurs lents de l'instantané pendant S secondes (voir
//                                     lecteurs()) ; écrit « lues refusées coupées changements Mio_reçus ».
//   nakori_lan_bench appliquer        maj_snapshot_wifi sur un instantané de 10 Mio, à côté de l'analyse seule.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "commandes/commandes_wifi.h"
#include "contenu/contenu_embarque.h"
#include "contenu/ecriture_paquet.h"
#include "lan/etat_serveur_wifi.h"
#include "lan/plateforme_serveur.h"
#include "lan/routage.h"
#include "lan/serveur.h"

namespace json = boost::json;
namespace fs = std::filesystem;
using namespace nakori;

namespace {

constexpr int kSessionsRafale = 16;  // comptes lecteurs l1…l16 de la rafale de lecteurs lents

std::string instantane(std::size_t fiches, std::size_t champs) {
  json::object tables;
  std::mt19937 alea(42);
  for (int m = 1; m <= 5; ++m) {
    json::array lignes;
    for (std::size_t i = 0; i < fiches / 5; ++i) {
      json::object f{{"id", "m" + std::to_string(m) + "-" + std::to_string(i)},
                     {"op_uuid", "8c1f9a52-3b7e-4d0a-9f21-" + std::to_string(100000000000 + i)},
                     {"version_enregistrement", 1 + alea() % 9},
                     {"cree_le", "2026-01-31T09:05:07.042Z"},
                     {"modifie_le", "2026-02-01T10:00:00.000Z"},
                     {"est_exemple", false},
                     {"est_formation", false}};
      for (std::size_t c = 0; c < champs; ++c)
        f["champ_" + std::to_string(c)] = c % 2 ? json::value(alea() % 5000000) : json::value("Libellé de démonstration " + std::to_string(alea() % 1000));
      lignes.push_back(std::move(f));
    }
    tables["module" + std::to_string(m)] = std::move(lignes);
  }
  json::array comptes{{{"id", "c1"}, {"identifiant", "banc"}, {"nom_complet", "Banc"}, {"role", "gestionnaire"},
                        {"actif", true}, {"sel_hex", "00"}, {"pin_hash_hex", "aa"}},
                       {{"id", "c2"}, {"identifiant", "lecteur"}, {"nom_complet", "Lecteur"}, {"role", "lecteur"},
                        {"actif", true}, {"sel_hex", "00"}, {"pin_hash_hex", "bb"}}};
  for (int i = 1; i <= kSessionsRafale; ++i)
    comptes.push_back({{"id", "l" + std::to_string(i)}, {"identifiant", "l" + std::to_string(i)},
                       {"nom_complet", "Lecteur " + std::to_string(i)}, {"role", "lecteur"}, {"actif", true},
                       {"sel_hex", "00"}, {"pin_hash_hex", "cc"}});
  json::object o{{"app_nom", "NAKORI Velorane"},
                 {"app_version", "1.0.1"},
                 {"identifiant_paquet", "com.nakori.velorane.banc"},
                 {"structure", {{"nomOrganisme", "Coopérative de démonstration"}}},
                 {"comptes", std::move(comptes)},
                 {"invitations", json::array()},
                 {"tables", std::move(tables)},
                 {"tombstones", json::array()}};
  return json::serialize(o);
}

// Paquet embarqué de deux fichiers (index.html et un fichier de 1 Mio peu compressible).
std::string paquet(const std::map<std::string, std::string>& fichiers) { return ecrirePaquet(fichiers, 3); }

void ecrire(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

// « rss_kio en_usage_kio libre_kio miroirs_kio miroirs_pic_kio » : la mémoire du processus, ce que
// l'allocateur a donné et ce qu'il garde sans le rendre ; les miroirs d'envoi vivants (fichiers sans
// nom, hors RSS) et leur plus haut depuis la demande précédente.
std::string memoire() {
  const auto miroirs = ' ' + std::to_string(lan::Miroir::octetsVivants() / 1024) + ' ' +
                       std::to_string(lan::Miroir::octetsVivantsPic() / 1024);
  std::ifstream f("/proc/self/status");
  std::string ligne, rss = "0";
  while (std::getline(f, ligne))
    if (ligne.rfind("VmRSS:", 0) == 0) rss = std::to_string(std::stol(ligne.substr(6)));
#if defined(__GLIBC__)
  const auto m = ::mallinfo2();
  return rss + ' ' + std::to_string((m.uordblks + m.hblkhd) / 1024) + ' ' + std::to_string(m.fordblks / 1024) + miroirs;
#else
  return rss + " 0 0" + miroirs;
#endif
}

int servir(const fs::path& dossier, std::size_t fiches, std::size_t champs) {
  fs::create_directories(dossier / "donnees");
  std::string gros(1 << 20, '\0');
  std::mt19937 alea(7);
  for (auto& c : gros) c = static_cast<char>(alea());
  const std::string index = "<!doctype html><html><head><title>N</title></head><body></body></html>";
  std::string script;  // script public de 1,3 Mo, comme le paquet principal de l'interface
  while (script.size() < 1300000) script += "export function f" + std::to_string(script.size()) + "(a){return a+1;}\n";
  static const std::string octetsPaquet =
      paquet({{"index.html", index}, {"medias/gros.bin", gros}, {"assets/paquet.js", script}});
  static const auto contenu = std::make_shared<const ContenuEmbarque>(ContenuEmbarque::depuisPaquet(
      {reinterpret_cast<const unsigned char*>(octetsPaquet.data()), octetsPaquet.size()}));

  lan::EtatServeurWifi etat({{"LOCALAPPDATA", (dossier / "donnees").string()}});
  etat.fixerContenu(contenu);
  TableCommandes table;
  enregistrerCommandesWifi(table, etat);
  const auto r = table.executer("demarrer_serveur_wifi", {{"port", 0}, {"snapshotJson", instantane(fiches, champs)}});
  if (!r.ok()) {
    std::cerr << r.erreur() << '\n';
    return 1;
  }
  const auto port = json::parse(r.valeur().as_string()).at("port").as_int64();

  // Session du banc ouverte par la route elle-même ; les mêmes octets sont posés pour nginx.
  auto appel = [&](const std::string& methode, const std::string& chemin, const std::string& corps, const std::string& jeton) {
    lan::RequeteHttp q;
    q.methode = methode;
    q.chemin = chemin;
    q.corps = corps;
    q.jeton = jeton;
    q.adressePair = "127.0.0.1";
    return lan::router(etat, q).corpsEntier();
  };
  const auto login = json::parse(appel("POST", "/api/wifi/login", R"({"identifiant":"banc","pin_hash_hex":"aa"})", ""));
  const std::string jeton(login.at("token").as_string());
  const auto loginLecteur =
      json::parse(appel("POST", "/api/wifi/login", R"({"identifiant":"lecteur","pin_hash_hex":"bb"})", ""));
  const std::string jetonLecteur(loginLecteur.at("token").as_string());
  {
    std::ofstream jetons(dossier / "jetons.txt");
    for (int i = 1; i <= kSessionsRafale; ++i) {
      const auto l = json::parse(appel("POST", "/api/wifi/login",
                                       R"({"identifiant":"l)" + std::to_string(i) + R"(","pin_hash_hex":"cc"})", ""));
      jetons << l.at("token").as_string().c_str() << '\n';
    }
  }
  ecrire(dossier / "info.json", appel("GET", "/api/wifi/info", "", ""));
  ecrire(dossier / "gros.bin", gros);
  fs::create_directories(dossier / "assets");
  ecrire(dossier / "assets" / "paquet.js", script);
  ecrire(dossier / "snapshot.json", appel("GET", "/api/wifi/snapshot", "", jeton));
  ecrire(dossier / "mutate.json",
         appel("POST", "/api/wifi/mutate",
               R"({"op_uuid":"banc-essai","type":"upsert","table":"module1","record":{"id":"banc-1","nom":"x"}})", jeton));
  std::cout << port << ' ' << jeton << ' ' << jetonLecteur << ' ' << ::getpid() << std::endl;
  std::atomic<bool> fin{false};
  std::atomic<std::size_t> tires{0};
  std::thread principal([&] {
    while (!fin) {
      for (int i = 0; i < 20 && !fin; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
      const auto lot = json::parse(table.executer("tirer_mutations_wifi", {}).valeur().as_string());
      // Comme le principal : ce qui est tiré est acquitté, sinon il revient au tirage suivant.
      json::array ops;
      for (const auto& m : lot.at("mutations").as_array()) ops.push_back(m.at("op_uuid"));
      tires += ops.size();
      if (!ops.empty()) table.executer("acquitter_mutations_wifi", {{"opUuids", std::move(ops)}});
    }
  });
  std::string ligne;
  while (std::getline(std::cin, ligne))
    if (ligne == "memoire") std::cout << memoire() << std::endl;
#if defined(__GLIBC__)
    else if (ligne == "arenes") ::malloc_stats();  // sur l'erreur : octets tenus et donnés par arène
#endif
  fin = true;
  principal.join();
  table.executer("arreter_serveur_wifi", {});
  std::cerr << "changements tirés : " << tires << ", écritures du fichier d'état : " << etat.ecrivain.ecritures()
            << '\n';
  return 0;
}

// Connexions lentes : chacune envoie un octet de tête par seconde et ne finit jamais sa tête.
int lents(std::uint16_t port, std::size_t n, int secondes) {
  struct Lente {
    int fd = -1;
    std::string source;
  };
  auto ouvrir = [&](Lente& l) {
    l.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in s{}, a{};
    s.sin_family = a.sin_family = AF_INET;
    ::inet_pton(AF_INET, l.source.c_str(), &s.sin_addr);
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(l.fd, reinterpret_cast<sockaddr*>(&s), sizeof s);
    ::connect(l.fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  };
  std::vector<Lente> lentes(n);
  for (std::size_t i = 0; i < n; ++i) {
    lentes[i].source = "127.0." + std::to_string(i / 16 / 250) + "." + std::to_string(2 + (i / 16) % 250);
    ouvrir(lentes[i]);
  }
  std::size_t reouvertes = 0;
  const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(secondes);
  const std::string tete = "GET /api/wifi/info HTTP/1.1\r\nX-Lent: ";
  std::size_t pas = 0;
  while (std::chrono::steady_clock::now() < fin) {
    for (auto& l : lentes) {
      const char c = pas < tete.size() ? tete[pas] : 'a';
      if (::send(l.fd, &c, 1, MSG_NOSIGNAL) < 0 && errno != EAGAIN && errno != ENOTCONN) {
        ::close(l.fd);
        ouvrir(l);
        ++reouvertes;
      }
      char b[256];
      if (::recv(l.fd, b, sizeof b, MSG_DONTWAIT) == 0) {  // fermée par le serveur
        ::close(l.fd);
        ouvrir(l);
        ++reouvertes;
      }
    }
    ++pas;
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  for (auto& l : lentes) ::close(l.fd);
  std::cerr << n << " connexions lentes tenues " << secondes << " s, " << reouvertes << " réouvertes\n";
  return 0;
}

using Horloge = std::chrono::steady_clock;

// Socket TCP depuis `source` vers 127.0.0.1:port, connexion bornée à 1 s ; -1 en cas d'échec.
int connecterDepuis(std::uint16_t port, const std::string& source, int reception = 0) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  if (reception > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &reception, sizeof reception);
  timeval delai{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &delai, sizeof delai);
  sockaddr_in s{}, a{};
  s.sin_family = a.sin_family = AF_INET;
  ::inet_pton(AF_INET, source.c_str(), &s.sin_addr);
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&s), sizeof s) < 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) < 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Une requête du téléphone : vrai si la réponse est un 200 avec tout le corps annoncé.
bool requeteTelephone(std::uint16_t port, const std::string& requete) {
  const int fd = connecterDepuis(port, "127.0.3.1");
  if (fd < 0) return false;
  timeval delai{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &delai, sizeof delai);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &delai, sizeof delai);
  bool ok = ::send(fd, requete.data(), requete.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(requete.size());
  std::string recu;
  std::vector<char> b(1 << 16);
  for (ssize_t n; ok && (n = ::recv(fd, b.data(), b.size(), 0)) > 0;) recu.append(b.data(), static_cast<std::size_t>(n));
  ::close(fd);
  const auto fin = recu.find("\r\n\r\n");
  const auto cl = recu.find("Content-Length: ");
  if (!ok || fin == std::string::npos || cl == std::string::npos || recu.compare(0, 12, "HTTP/1.1 200") != 0) return false;
  return recu.size() - fin - 4 == std::stoul(recu.substr(cl + 16));
}

// Connexions hostiles : tenues ouvertes, rouvertes dès que le serveur les coupe.
class Attaque {
 public:
  Attaque(std::string genre, std::uint16_t port, std::string jetonLecteur) : genre_(std::move(genre)), port_(port) {
    if (genre_ == "corps")
      requete_ = "POST /api/wifi/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                 "Content-Length: 8192\r\n\r\n";
    else if (genre_ == "instantane")
      requete_ = "GET /api/wifi/snapshot HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + jetonLecteur + "\r\n\r\n";
    else if (genre_ == "script")
      requete_ = "GET /assets/paquet.js HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    if (!requete_.empty())
      for (int i = 0; i < 1024; ++i) lentes_.push_back({-1, "127.0.0." + std::to_string(2 + i / 16)});
  }
  ~Attaque() {
    for (auto& l : lentes_)
      if (l.fd >= 0) ::close(l.fd);
  }

  void tenir(Horloge::time_point fin) {
    const bool lecteur = genre_ != "corps";
    std::vector<pollfd> attente;
    while (Horloge::now() < fin && !lentes_.empty()) {
      const auto maintenant = Horloge::now();
      for (auto& l : lentes_) {
        if (l.fd < 0 && maintenant >= l.reouvrable) ouvrir(l, lecteur);
        // Corps lent : un octet toutes les 0,5 s.
        if (l.fd >= 0 && !lecteur && maintenant >= l.prochainOctet) {
          l.prochainOctet = maintenant + std::chrono::milliseconds(500);
          if (::send(l.fd, "a", 1, MSG_NOSIGNAL | MSG_DONTWAIT) < 0 && errno != EAGAIN) couper(l);
        }
      }
      attente.clear();
      for (auto& l : lentes_) attente.push_back({l.fd, static_cast<short>(POLLRDHUP | (lecteur ? 0 : POLLIN)), 0});
      ::poll(attente.data(), attente.size(), 100);
      for (std::size_t i = 0; i < attente.size(); ++i)
        if (attente[i].fd >= 0 && attente[i].revents != 0) couper(lentes_[i]);  // réponse, fin ou remise à zéro
    }
  }
  std::size_t reouvertes() const { return reouvertes_; }

 private:
  struct Lente {
    int fd = -1;
    std::string source;
    Horloge::time_point reouvrable{}, prochainOctet{};
  };
  void ouvrir(Lente& l, bool lecteur) {
    l.fd = connecterDepuis(port_, l.source, lecteur ? 2048 : 0);
    if (l.fd < 0) {
      l.reouvrable = Horloge::now() + std::chrono::milliseconds(100);
      return;
    }
    ::fcntl(l.fd, F_SETFL, O_NONBLOCK);
    ::send(l.fd, requete_.data(), requete_.size(), MSG_NOSIGNAL);
    l.prochainOctet = Horloge::now() + std::chrono::milliseconds(500);
  }
  void couper(Lente& l) {
    ::close(l.fd);
    l.fd = -1;
    l.reouvrable = Horloge::now() + std::chrono::milliseconds(50);
    ++reouvertes_;
  }

  std::string genre_;
  std::uint16_t port_;
  std::string requete_;
  std::vector<Lente> lentes_;
  std::size_t reouvertes_ = 0;
};

int attaque(const std::string& genre, std::uint16_t port, int secondes, const std::string& jeton,
            const std::string& jetonLecteur) {
  Attaque a(genre, port, jetonLecteur);
  const auto debutTelephone = Horloge::now() + std::chrono::seconds(3);
  const auto fin = debutTelephone + std::chrono::seconds(secondes);
  std::mutex verrou;
  std::vector<double> durees;
  std::size_t echecs = 0;
  std::vector<std::thread> telephone;
  for (int f = 0; f < 2; ++f)  // deux requêtes à la fois, comme un navigateur qui charge une page
    telephone.emplace_back([&, f] {
      const std::string requetes[] = {
          "GET /api/wifi/info HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
          "GET /api/wifi/snapshot HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + jeton + "\r\n\r\n",
          "GET /assets/paquet.js HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"};
      std::this_thread::sleep_until(debutTelephone);
      for (std::size_t i = static_cast<std::size_t>(f); Horloge::now() < fin; ++i) {
        const auto debut = Horloge::now();
        const bool ok = requeteTelephone(port, requetes[i % 3]);
        const double ms = std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
        {
          std::lock_guard v(verrou);
          durees.push_back(ms);
          echecs += !ok;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
  a.tenir(fin);
  for (auto& t : telephone) t.join();
  std::sort(durees.begin(), durees.end());
  auto centile = [&](double c) { return durees.empty() ? 0.0 : durees[std::min(durees.size() - 1, static_cast<std::size_t>(c * durees.size()))]; };
  const double succes = durees.empty() ? 0.0 : 100.0 * static_cast<double>(durees.size() - echecs) / static_cast<double>(durees.size());
  std::printf("%.1f %.1f %.1f %zu\n", succes, centile(0.5), centile(0.99), durees.size());
  std::cerr << genre << " : " << a.reouvertes() << " connexions hostiles coupées puis rouvertes\n";
  return 0;
}

// Requête depuis 127.0.0.1 : le statut, 0 si rien n'est revenu.
int requeteLocale(std::uint16_t port, const std::string& requete) {
  const int fd = connecterDepuis(port, "127.0.0.1");
  if (fd < 0) return 0;
  timeval delai{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &delai, sizeof delai);
  ::send(fd, requete.data(), requete.size(), MSG_NOSIGNAL);
  char b[4096];
  std::string recu;
  for (ssize_t n; (n = ::recv(fd, b, sizeof b, 0)) > 0;) recu.append(b, static_cast<std::size_t>(n));
  ::close(fd);
  return recu.size() > 12 ? std::atoi(recu.c_str() + 9) : 0;
}

// Rafale de lecteurs lents de l'instantané : kSessionsRafale sessions (jetons du fichier, une adresse
// 127.0.1.N chacune) × 16 connexions qui lisent chacune à 1 Mio/s par une fenêtre de 64 Kio et
// redemandent dès la réponse lue ou refusée ; un changement toutes les 200 ms (jeton d'écriture) fait
// avancer la révision. Écrit « lues refusées coupées changements Mio_reçus ».
int lecteurs(std::uint16_t port, int secondes, const std::string& fichierJetons, const std::string& jetonEcriture) {
  struct Lecteur {
    int fd = -1;
    std::string source, requete, recu;
    std::size_t corps = 0, attendu = 0;
    int statut = 0;
    Horloge::time_point reouvrable{};
  };
  std::vector<std::string> jetons;
  {
    std::ifstream f(fichierJetons);
    for (std::string l; std::getline(f, l);)
      if (!l.empty()) jetons.push_back(l);
  }
  std::vector<Lecteur> ls;
  for (std::size_t s = 0; s < jetons.size(); ++s)
    for (int i = 0; i < 16; ++i) {
      Lecteur l;
      l.source = "127.0.1." + std::to_string(1 + s);
      l.requete = "GET /api/wifi/snapshot HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + jetons[s] + "\r\n\r\n";
      ls.push_back(std::move(l));
    }
  std::size_t lues = 0, refusees = 0, coupees = 0, octets = 0;
  std::atomic<bool> fini{false};
  std::atomic<std::size_t> changements{0};
  std::thread ecrivain([&] {
    for (int n = 0; !fini; ++n) {
      const std::string corps = R"({"op_uuid":"rafale-)" + std::to_string(n) +
                                R"(","type":"upsert","table":"module1","record":{"id":"rafale","nom":"n)" +
                                std::to_string(n) + R"("}})";
      const auto statut = requeteLocale(port, "POST /api/wifi/mutate HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                                                  jetonEcriture + "\r\nContent-Type: application/json\r\nContent-Length: " +
                                                  std::to_string(corps.size()) + "\r\n\r\n" + corps);
      changements += statut == 200;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });
  constexpr auto kPas = std::chrono::milliseconds(10);
  constexpr std::size_t kParPas = (1 << 20) / 100;  // 1 Mio/s
  std::vector<char> b(kParPas);
  const auto fin = Horloge::now() + std::chrono::seconds(secondes);
  auto couper = [](Lecteur& l, std::chrono::milliseconds pause) {
    ::close(l.fd);
    l.fd = -1;
    l.reouvrable = Horloge::now() + pause;
  };
  while (Horloge::now() < fin) {
    const auto tour = Horloge::now();
    for (auto& l : ls) {
      if (l.fd < 0) {
        if (tour < l.reouvrable) continue;
        l.fd = connecterDepuis(port, l.source, 65536);
        if (l.fd < 0) {
          l.reouvrable = tour + std::chrono::milliseconds(100);
          continue;
        }
        ::fcntl(l.fd, F_SETFL, O_NONBLOCK);
        ::send(l.fd, l.requete.data(), l.requete.size(), MSG_NOSIGNAL);
        l.recu.clear();
        l.corps = l.attendu = 0;
        l.statut = 0;
      }
      const auto n = ::recv(l.fd, b.data(), b.size(), 0);
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
      if (n <= 0) {  // fin avant la réponse entière : refusée (503) ou coupée
        ++(l.statut == 503 ? refusees : coupees);
        couper(l, std::chrono::milliseconds(100));
        continue;
      }
      octets += static_cast<std::size_t>(n);
      if (l.statut == 0) {
        l.recu.append(b.data(), static_cast<std::size_t>(n));
        const auto finTete = l.recu.find("\r\n\r\n");
        if (finTete == std::string::npos) continue;
        l.statut = std::atoi(l.recu.c_str() + 9);
        const auto cl = l.recu.find("Content-Length: ");
        l.attendu = cl == std::string::npos ? 0 : std::stoul(l.recu.substr(cl + 16));
        l.corps = l.recu.size() - finTete - 4;
        l.recu.clear();
      } else {
        l.corps += static_cast<std::size_t>(n);
      }
      if (l.statut != 0 && l.corps >= l.attendu) {
        ++(l.statut == 200 ? lues : refusees);
        couper(l, std::chrono::milliseconds(l.statut == 200 ? 0 : 100));
      }
    }
    std::this_thread::sleep_until(tour + kPas);
  }
  fini = true;
  ecrivain.join();
  for (auto& l : ls)
    if (l.fd >= 0) ::close(l.fd);
  std::printf("%zu %zu %zu %zu %.0f\n", lues, refusees, coupees, changements.load(), static_cast<double>(octets) / (1 << 20));
  return 0;
}

double secondes(auto&& f, int repetitions) {
  double meilleur = 1e9;
  for (int i = 0; i < repetitions; ++i) {
    const auto debut = std::chrono::steady_clock::now();
    f();
    meilleur = std::min(meilleur, std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
  }
  return meilleur;
}

int appliquer() {
  std::string texte = instantane(11000, 24);  // ≈ 10 Mio
  const double mo = texte.size() / 1e6;
  const auto analyse = secondes([&] { json::parse(texte); }, 7);
  const auto analyseMonotone = secondes([&] {
    json::monotonic_resource mr;
    json::parse(texte, &mr);
  }, 7);
  lan::EtatServeurWifi etat{Environnement{}};
  TableCommandes table;
  enregistrerCommandesWifi(table, etat);
  const json::object args{{"snapshotJson", texte}};
  const auto application = secondes([&] {
    if (!table.executer("maj_snapshot_wifi", args).ok()) std::abort();
  }, 7);
  std::printf("instantané : %.1f Mo\n", mo);
  std::printf("analyse seule (ressource par défaut) : %7.1f ms  %6.1f Mo/s\n", analyse * 1e3, mo / analyse);
  std::printf("analyse seule (ressource monotone)   : %7.1f ms  %6.1f Mo/s\n", analyseMonotone * 1e3, mo / analyseMonotone);
  std::printf("maj_snapshot_wifi complet            : %7.1f ms  %6.1f Mo/s  (%.2f × l'analyse seule)\n",
              application * 1e3, mo / application, analyse / application);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "servir" && (argc == 3 || argc == 5))
    return servir(argv[2], argc == 5 ? std::stoul(argv[3]) : 10000, argc == 5 ? std::stoul(argv[4]) : 10);
  if (mode == "lecteurs" && argc == 6)
    return lecteurs(static_cast<std::uint16_t>(std::stoi(argv[2])), std::stoi(argv[3]), argv[4], argv[5]);
  if (mode == "appliquer") return appliquer();
  if (mode == "attaque" && argc == 7)
    return attaque(argv[2], static_cast<std::uint16_t>(std::stoi(argv[3])), std::stoi(argv[4]), argv[5], argv[6]);
  if (mode == "lents" && argc == 5)
    return lents(static_cast<std::uint16_t>(std::stoi(argv[2])), std::stoul(argv[3]), std::stoi(argv[4]));
  std::cerr << "usage : nakori_lan_bench servir DOSSIER [FICHES CHAMPS] | attaque GENRE PORT S JETON JETON_LECTEUR | "
               "lents PORT N SECONDES | lecteurs PORT S JETONS JETON_ECRITURE | appliquer\n";
  return 2;
}
