// Banc du serveur Wi-Fi local.
//   nakori_lan_bench servir DOSSIER   démarre le serveur (127.0.0.1 mesuré par wrk) avec un instantané de
//                                     10 000 fiches et un fichier embarqué de 1 Mio ; écrit dans DOSSIER les
//                                     mêmes octets pour nginx, puis « port jeton » sur la sortie ; s'arrête à
//                                     la fin de l'entrée.
//                                     Comme le principal, tire les changements toutes les 2 s ; à la fin,
//                                     écrit sur l'erreur le nombre de changements et d'écritures du fichier.
//   nakori_lan_bench lents PORT N S   tient N connexions lentes (une tête d'un octet par seconde, rouvertes
//                                     quand le serveur les ferme) vers 127.0.0.1:PORT pendant S secondes,
//                                     16 par adresse source 127.0.0.2, 127.0.0.3…
//   nakori_lan_bench appliquer        maj_snapshot_wifi sur un instantané de 10 Mio, à côté de l'analyse seule.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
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
#include "lan/routage.h"
#include "lan/serveur.h"

namespace json = boost::json;
namespace fs = std::filesystem;
using namespace nakori;

namespace {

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
  json::object o{{"app_nom", "NAKORI Velorane"},
                 {"app_version", "1.0.1"},
                 {"identifiant_paquet", "com.nakori.velorane.banc"},
                 {"structure", {{"nomOrganisme", "Coopérative de démonstration"}}},
                 {"comptes", json::array{{{"id", "c1"}, {"identifiant", "banc"}, {"nom_complet", "Banc"},
                                          {"role", "gestionnaire"}, {"actif", true}, {"sel_hex", "00"},
                                          {"pin_hash_hex", "aa"}}}},
                 {"invitations", json::array()},
                 {"tables", std::move(tables)},
                 {"tombstones", json::array()}};
  return json::serialize(o);
}

// Paquet embarqué de deux fichiers (index.html et un fichier de 1 Mio peu compressible).
std::string paquet(const std::map<std::string, std::string>& fichiers) { return ecrirePaquet(fichiers, 3); }

void ecrire(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

int servir(const fs::path& dossier) {
  fs::create_directories(dossier / "donnees");
  std::string gros(1 << 20, '\0');
  std::mt19937 alea(7);
  for (auto& c : gros) c = static_cast<char>(alea());
  const std::string index = "<!doctype html><html><head><title>N</title></head><body></body></html>";
  static const std::string octetsPaquet = paquet({{"index.html", index}, {"medias/gros.bin", gros}});
  static const auto contenu = std::make_shared<const ContenuEmbarque>(ContenuEmbarque::depuisPaquet(
      {reinterpret_cast<const unsigned char*>(octetsPaquet.data()), octetsPaquet.size()}));

  lan::EtatServeurWifi etat({{"LOCALAPPDATA", (dossier / "donnees").string()}});
  etat.fixerContenu(contenu);
  TableCommandes table;
  enregistrerCommandesWifi(table, etat);
  const auto r = table.executer("demarrer_serveur_wifi", {{"port", 0}, {"snapshotJson", instantane(10000, 10)}});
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
  ecrire(dossier / "info.json", appel("GET", "/api/wifi/info", "", ""));
  ecrire(dossier / "gros.bin", gros);
  ecrire(dossier / "snapshot.json", appel("GET", "/api/wifi/snapshot", "", jeton));
  ecrire(dossier / "mutate.json",
         appel("POST", "/api/wifi/mutate",
               R"({"op_uuid":"banc-essai","type":"upsert","table":"module1","record":{"id":"banc-1","nom":"x"}})", jeton));
  std::cout << port << ' ' << jeton << std::endl;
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
  while (std::getline(std::cin, ligne)) {
  }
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
  if (mode == "servir" && argc == 3) return servir(argv[2]);
  if (mode == "appliquer") return appliquer();
  if (mode == "lents" && argc == 5)
    return lents(static_cast<std::uint16_t>(std::stoi(argv[2])), std::stoul(argv[3]), std::stoi(argv[4]));
  std::cerr << "usage : nakori_lan_bench servir DOSSIER | lents PORT N SECONDES | appliquer\n";
  return 2;
}
