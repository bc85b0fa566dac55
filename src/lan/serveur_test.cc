// Choix du port et de l'adresse au démarrage, sans réseau.
#include "lan/serveur.h"

#include <gtest/gtest.h>

#include <boost/asio/ip/address_v4.hpp>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "lan/essai_lan.h"

namespace nakori::lan {
namespace {

namespace json = boost::json;

// Fake listener: it reports the port it was built with, and arreter only sets a flag so termine
// turns true. servir does nothing, so no socket or request is ever involved.
class EcouteurFactice : public Ecouteur {
 public:
  explicit EcouteurFactice(std::uint16_t port) : port_(port) {}
  std::uint16_t port() const override { return port_; }
  void servir(std::shared_ptr<ServiceRequetes>) override {}
  void arreter() override { arrete_ = true; }
  bool termine() const override { return arrete_; }

 private:
  std::uint16_t port_;
  bool arrete_ = false;
};

// Scripted opener. Every port passed to ouvrir is logged in essais. A port missing from libres
// fails like a busy port. A listed port either fails with echecApres or yields a fake listener.
// Opening port 0 stands for the system choosing a port and reports 51234.
struct Ouvreur {
  std::vector<std::uint16_t> essais;
  std::vector<std::uint16_t> libres;  // ports qui s'ouvrent ; 0 : le système en choisit un
  OuvertureEcouteur::Echec echecApres = OuvertureEcouteur::Echec::Aucun;

  OptionsServeur options() {
    OptionsServeur o;
    // The lambda captures this and writes into essais, so the Ouvreur must outlive the server
    // start that calls it.
    o.ouvrir = [this](std::uint16_t p) {
      essais.push_back(p);
      OuvertureEcouteur r;
      if (std::find(libres.begin(), libres.end(), p) == libres.end()) {
        r.echec = OuvertureEcouteur::Echec::Ouverture;
        r.erreur = "Address already in use";
      } else if (echecApres != OuvertureEcouteur::Echec::Aucun) {
        r.echec = echecApres;
        r.erreur = "Bad file descriptor";
      } else {
        r.ecouteur = std::make_unique<EcouteurFactice>(p == 0 ? 51234 : p);
      }
      return r;
    };
    // A fixed address keeps url_base predictable in the assertions.
    o.adresse = [] { return std::string("192.168.1.14"); };
    return o;
  }
};

TEST(DemarrageServeur, ChoixDuPort) {
  struct Cas { std::uint16_t port; std::vector<std::uint16_t> libres, essais; std::int64_t choisi; };
  // The expected tries trace the rule under test. Port 0 starts at 47820. From a requested port,
  // up to ten consecutive ports are tried, none past 65534, and then 0. For example, 65530 tries
  // 65530 to 65534 and then 0, 1000 tries 1000 to 1009 and then 0, and 65535 goes straight to 0.
  const Cas cas[] = {
      {0, {47820}, {47820}, 47820},
      {47820, {47822}, {47820, 47821, 47822}, 47822},
      {65530, {0}, {65530, 65531, 65532, 65533, 65534, 0}, 51234},
      {65535, {0}, {0}, 51234},
      {1000, {0}, {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 0}, 51234},
  };
  for (const auto& c : cas) {
    essai::EtatDeTest t;
    Ouvreur o{{}, c.libres};
    const auto statut = demarrerServeurWifi(*t.etat, c.port, "{}", o.options());
    EXPECT_EQ(o.essais, c.essais) << c.port;
    EXPECT_EQ(statut.at("port"), c.choisi) << c.port;
    EXPECT_EQ(statut.at("url_base"), json::string("http://192.168.1.14:" + std::to_string(c.choisi)));
    arreterServeurWifi(*t.etat);
  }
}

TEST(DemarrageServeur, EchecsRapportesEtServeurArrete) {
  struct Cas { std::vector<std::uint16_t> libres; OuvertureEcouteur::Echec echec; const char* message; };
  // In the first case nothing opens, not even port 0, so the failure is Ouverture. The other two
  // open 47820 and then inject an address or configuration failure, each with its own message
  // prefix.
  const Cas cas[] = {
      {{}, OuvertureEcouteur::Echec::Aucun, "Impossible d'ouvrir le port Wi-Fi local : Address already in use"},
      {{47820}, OuvertureEcouteur::Echec::Adresse, "Adresse locale indisponible : Bad file descriptor"},
      {{47820}, OuvertureEcouteur::Echec::Configuration, "Configuration socket impossible : Bad file descriptor"},
  };
  for (const auto& c : cas) {
    essai::EtatDeTest t;
    Ouvreur o{{}, c.libres, c.echec};
    try {
      // The start must throw ErreurDemarrage; reaching ADD_FAILURE means it returned normally.
      demarrerServeurWifi(*t.etat, 0, R"({"app_nom":"X"})", o.options());
      ADD_FAILURE() << c.message;
    } catch (const ErreurDemarrage& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    // After a failed start the server is left stopped, yet the app_nom from the snapshot text has
    // already been applied.
    EXPECT_FALSE(t.etat->running);
    std::lock_guard v(t.etat->verrou);
    EXPECT_EQ(t.etat->app_nom, "X");  // l'instantané est appliqué même quand l'ouverture échoue
  }
}

TEST(AdresseLan, PremiereAdresseUtilisable) {
  // Turns dotted text into the uint32 whose bytes are the address bytes in order (network order),
  // the form the probe callback returns.
  auto ip = [](const char* texte) {
    boost::system::error_code ec;  // "" : adresse nulle
    const auto octets = boost::asio::ip::make_address_v4(texte, ec).to_bytes();
    std::uint32_t ordreReseau;
    std::memcpy(&ordreReseau, octets.data(), 4);
    return ordreReseau;
  };
  struct Cas { std::vector<const char*> reponses; const char* attendu; };  // "" : la sonde échoue
  const Cas cas[] = {
      {{"192.168.1.14"}, "192.168.1.14"},
      {{"", "127.0.0.1", "0.0.0.0", "169.254.3.4", "10.1.2.3"}, "10.1.2.3"},
      {{"169.253.1.1"}, "169.253.1.1"},
      {{"", "", "", "", "", "", ""}, "127.0.0.1"},
      {{"127.0.1.1", "127.0.1.1", "127.0.1.1", "127.0.1.1", "127.0.1.1", "127.0.1.1", "127.0.1.1"}, "127.0.0.1"},
  };
  for (const auto& c : cas) {
    std::size_t i = 0;
    std::vector<std::pair<std::uint32_t, std::uint16_t>> cibles;
    const auto r = detecterAdresseLan([&](std::uint32_t cible, std::uint16_t port) -> std::optional<std::uint32_t> {
      cibles.emplace_back(cible, port);
      // Past the scripted answers, the fake behaves as a failed probe.
      const char* rep = i < c.reponses.size() ? c.reponses[i++] : "";
      if (!*rep) return std::nullopt;
      return ip(rep);
    });
    EXPECT_EQ(r, c.attendu);
    EXPECT_EQ(cibles.front(), std::make_pair(ip("192.168.1.1"), std::uint16_t{80}));
  }
}

}  // namespace
}  // namespace nakori::lan
