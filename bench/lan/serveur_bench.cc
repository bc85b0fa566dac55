// Banc du serveur Wi-Fi local.
//   nakori_lan_bench servir DOSSIER   démarre le serveur (127.0.0.1 mesuré par wrk) avec un instantané de
//                                     10 000 fiches et un fichier embarqué de 1 Mio ; écrit dans DOSSIER les
//                                     mêmes octets pour nginx, puis « port jeton » sur la sortie ; s'arrête à
//                                     la fin de l'entrée.
//   nakori_lan_bench appliquer        maj_snapshot_wifi sur un instantané de 10 Mio, à côté de l'analyse seule.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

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
  std::string ligne;
  while (std::getline(std::cin, ligne)) {
  }
  table.executer("arreter_serveur_wifi", {});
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
  std::cerr << "usage : nakori_lan_bench servir DOSSIER | appliquer\n";
  return 2;
}
