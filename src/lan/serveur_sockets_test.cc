// Le serveur sur de vraies sockets de la boucle locale (127.0.0.1 seulement).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "commandes/commandes_wifi.h"
#include "lan/essai_lan.h"
#include "lan/essai_pbkdf2.h"
#include "lan/essai_sockets.h"
#include "lan/serveur.h"

namespace nakori::lan {
namespace {

namespace json = boost::json;

using essai::connecterDepuis;
using essai::echanger;
using essai::lireTout;

// Status code and JSON body of a raw reply; the code stays 0 when the reply is shorter than a
// status line.
struct ReponseBrute {
  int code = 0;
  json::value corps;
};

// Builds the HTTP/1.1 request by hand: the Bearer header is sent only with a token, and
// Content-Type and Content-Length only with a body.
ReponseBrute http(std::uint16_t port, const std::string& methode, const std::string& cible, const std::string& corps = "",
                  const std::string& jeton = "") {
  std::string req = methode + " " + cible + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  if (!jeton.empty()) req += "Authorization: Bearer " + jeton + "\r\n";
  if (!corps.empty()) req += "Content-Type: application/json\r\nContent-Length: " + std::to_string(corps.size()) + "\r\n";
  const auto brut = echanger(port, req + "\r\n" + corps);
  ReponseBrute r;
  if (brut.size() < 12) return r;
  // In "HTTP/1.1 200 OK" the three status digits sit at offsets 9 to 11.
  r.code = std::stoi(brut.substr(9, 3));
  const auto fin = brut.find("\r\n\r\n");
  boost::system::error_code ec;
  // The body starts after the blank line; a non-JSON body is reported through ec instead of
  // throwing.
  r.corps = json::parse(brut.substr(fin + 4), ec);
  return r;
}

// PBKDF2-HMAC-SHA-256, un bloc de 32 octets, comme le calcule l'appareil secondaire.
std::string empreinte(const std::string& secret, const std::string& sel) { return essai::pbkdf2Sha256Hex(secret, sel); }

// The page served at the root; RequetesBrutes expects it back with a host meta tag inserted into
// its head.
const std::string kIndex = "<html><head></head><body>N</body></html>";

class ServeurSockets : public ::testing::Test {
 protected:
  void SetUp() override {
    demarrerEtat();
  }
  // Recreates the state and the command table, so a second call acts like a process restart that
  // reads the state file again.
  void demarrerEtat() {
    table_ = std::make_unique<TableCommandes>();
    t_.recreer();
    t_.etat->fixerContenu(essai::contenuDeTest({{"index.html", kIndex}}));
    enregistrerCommandesWifi(*table_, *t_.etat);
  }
  // Ports libres au-dessus de 20000 : on en garde un occupé pour la suite.
  Resultat commande(const char* nom, json::object args = {}) { return table_->executer(nom, args); }
  // Commands return their status as a JSON string, which is parsed a second time here.
  json::value statut(const Resultat& r) { return json::parse(r.valeur().as_string()); }
  // Returns the port really bound, which may differ from the one requested.
  std::uint16_t demarrer(std::uint16_t port, const std::string& instantane = "{}") {
    const auto r = commande("demarrer_serveur_wifi", {{"port", port}, {"snapshotJson", instantane}});
    EXPECT_TRUE(r.ok()) << r.erreur();
    return static_cast<std::uint16_t>(statut(r).at("port").as_int64());
  }

  essai::EtatDeTest t_;
  std::unique_ptr<TableCommandes> table_;
};

// A port is held busy so the start must move past it, and the snapshot text is not JSON, which
// must not make the start fail.
TEST_F(ServeurSockets, PortOccupePuisArretEtRedemarrage) {
  auto occupe = ouvrirEcouteur(0);
  ASSERT_TRUE(occupe.ecouteur);
  const auto p = occupe.ecouteur->port();
  const auto r = commande("demarrer_serveur_wifi", {{"port", p}, {"snapshotJson", "pas du json"}});
  ASSERT_TRUE(r.ok()) << r.erreur();
  const auto s = statut(r);
  const auto port = static_cast<std::uint16_t>(s.at("port").as_int64());
  EXPECT_NE(port, p);
  EXPECT_EQ(s.at("actif"), true);
  EXPECT_EQ(s.at("url_base"), json::string("http://" + std::string(s.at("ip").as_string()) + ":" + std::to_string(port)));
  EXPECT_EQ(http(port, "GET", "/api/wifi/info").code, 200);

  // Un second démarrage ne rouvre rien : il applique l'instantané et relit l'état.
  const auto encore = statut(commande("demarrer_serveur_wifi", {{"port", 0}, {"snapshotJson", "{}"}}));
  EXPECT_EQ(encore.at("port"), port);
  // A second start returns the same port and revision 1 without reopening anything.
  EXPECT_EQ(encore.at("revision"), 1);

  EXPECT_TRUE(commande("arreter_serveur_wifi").ok());
  const auto arrete = statut(commande("etat_serveur_wifi"));
  EXPECT_EQ(arrete.at("actif"), false);
  // Once stopped, the status keeps port and ip but empties url_base.
  EXPECT_EQ(arrete.at("port"), port);
  EXPECT_EQ(arrete.at("ip"), s.at("ip"));
  EXPECT_EQ(arrete.at("url_base"), "");
  // Le port est libéré en une pause ; un redémarrage immédiat ne laisse pas vivre l'ancien fil.
  const auto nouveau = demarrer(port);
  EXPECT_EQ(http(nouveau, "GET", "/api/wifi/info").code, 200);
  commande("arreter_serveur_wifi");
  // The pause gives the stopped listener time to close before a refused connection is expected.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(echanger(nouveau, "GET / HTTP/1.1\r\n\r\n"), "connexion refusée");
  // If the restart moved to another port, the first port must be closed too.
  if (nouveau != port) {
    EXPECT_EQ(echanger(port, "GET / HTTP/1.1\r\n\r\n"), "connexion refusée");
  }
}

// Each reply is compared byte for byte, headers included; every reply carries Cache-Control
// no-store and Connection close.
TEST_F(ServeurSockets, RequetesBrutes) {
  const auto port = demarrer(0);
  struct Cas { std::string requete, attendu; };
  const std::string tete = "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
  const std::string marquee = "<html><head><meta name=\"nakori-wifi-host\" content=\"1\" /></head><body>N</body></html>";
  const Cas cas[] = {
      {"OPTIONS /api/wifi/login HTTP/1.1\r\n\r\n",
       "HTTP/1.1 204 No Content\r\nContent-Type: text/plain\r\nContent-Length: 0" + tete},
      {"PUT / HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}",
       "HTTP/1.1 405 Method Not Allowed\r\nContent-Type: text/plain\r\nContent-Length: 18" + tete + "Method Not Allowed"},
      {"GET /medias/../index.html HTTP/1.1\r\n\r\n",
       "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: 9" + tete + "Not Found"},
      {"GET /api/wifi/mutate HTTP/1.1\r\n\r\n",
       "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
           std::to_string(marquee.size()) + tete + marquee},
      {"GET\r\n\r\n", ""},                           // sans cible : fermée sans réponse
  };
  // The last case, a request line with no target, expects the connection to close with an empty
  // reply.
  for (const auto& c : cas) EXPECT_EQ(echanger(port, c.requete), c.attendu) << c.requete;
  // Tête envoyée en plusieurs paquets.
  auto client = connecterDepuis(port);
  // The head arrives in four delayed packets, with the final CR and LF sent separately, so the
  // server must keep reading until the blank line.
  for (const char* morceau : {"GET /api/wifi/in", "fo HTTP/1.1\r\n", "\r", "\n"}) {
    client.envoyer(morceau);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(lireTout(client).substr(0, 15), "HTTP/1.1 200 OK");
}

// The first account of the typed snapshot gets a known salt, PIN hash and password hash, computed
// the way the device does.
TEST_F(ServeurSockets, ConnexionInstantaneChangementEtTiragePuisRedemarrage) {
  const std::string sel = "8f3a0c1d2e4b5a69788796a5b4c3d2e1";
  const auto pin = empreinte("482913", sel);
  const auto mdp = empreinte("motdepasse-awa", sel);
  json::object inst = json::parse(essai::instantaneType()).as_object();
  auto& alice = inst["comptes"].as_array()[0].as_object();
  alice["sel_hex"] = sel;
  alice["pin_hash_hex"] = pin;
  alice["mot_de_passe_hash_hex"] = mdp;
  const auto port = demarrer(0, json::serialize(inst));

  // Le sel, puis les empreintes calculées comme sur l'appareil.
  const auto s = http(port, "GET", "/api/wifi/salt?identifiant=%20Alice");
  ASSERT_EQ(s.code, 200);
  const std::string selRecu(s.corps.at("sel_hex").as_string());
  // The PIN hash is recomputed from the received salt; it matches only because the stored salt is
  // the same.
  const auto login = http(port, "POST", "/api/wifi/login",
                          json::serialize(json::object{{"identifiant", "alice"},
                                                       {"pin_hash_hex", empreinte("482913", selRecu)},
                                                       {"mot_de_passe_hash_hex", mdp},
                                                       {"device_label", "Ordinateur Windows"}}));
  ASSERT_EQ(login.code, 200) << json::serialize(login.corps);
  const std::string jeton(login.corps.at("token").as_string());
  // A wrong PIN with the right password gives 401.
  EXPECT_EQ(http(port, "POST", "/api/wifi/login",
                 json::serialize(json::object{{"identifiant", "alice"}, {"pin_hash_hex", empreinte("000000", selRecu)},
                                              {"mot_de_passe_hash_hex", mdp}}))
                .code,
            401);

  const auto snap = http(port, "GET", "/api/wifi/snapshot", "", jeton);
  ASSERT_EQ(snap.code, 200);
  EXPECT_EQ(snap.corps.at("tables").at("objectifs").as_array().size(), 1u);
  const auto m = http(port, "POST", "/api/wifi/mutate",
                      R"({"op_uuid":"op-42","type":"upsert","table":"epargne","record":{"id":"e1","montant":25000}})",
                      jeton);
  ASSERT_EQ(m.code, 200);
  // A record created by a mutation starts at version 1.
  EXPECT_EQ(m.corps.at("record").at("version_enregistrement"), 1);

  // The pull returns the pending mutations, with the user name resolved, the open sessions and the
  // current revision.
  const auto lot = json::parse(commande("tirer_mutations_wifi").valeur().as_string());
  ASSERT_EQ(lot.at("mutations").as_array().size(), 1u);
  EXPECT_EQ(lot.at("mutations").as_array()[0].at("utilisateur"), "Alice");
  EXPECT_EQ(lot.at("sessions").as_array()[0].at("device_label"), "Ordinateur Windows");
  const auto revision = lot.at("revision").as_int64();

  // Redémarrage du processus : sessions, opérations et révision reviennent du fichier d'état.
  commande("arreter_serveur_wifi");
  // Fresh state and table: sessions, operations and revision can only come back from the state
  // file.
  demarrerEtat();
  const auto port2 = demarrer(0, json::serialize(inst));
  EXPECT_EQ(http(port2, "GET", "/api/wifi/snapshot", "", jeton).code, 200);
  // Replaying op_uuid op-42 is reported as idempotent instead of being applied again.
  EXPECT_EQ(http(port2, "POST", "/api/wifi/mutate",
                 R"({"op_uuid":"op-42","type":"upsert","table":"epargne","record":{"id":"e1"}})", jeton)
                .corps.at("idempotent"),
            true);
  // L'instantané du démarrage vaut 1 ; le fichier ramène la révision au plus grand des deux.
  EXPECT_EQ(statut(commande("etat_serveur_wifi")).at("revision"), revision);

  // After revocation, the same token is refused with the revocation message.
  EXPECT_TRUE(commande("revoquer_session_wifi", {{"token", jeton}}).ok());
  EXPECT_EQ(http(port2, "GET", "/api/wifi/snapshot", "", jeton).corps.at("erreur"),
            "Session révoquée par le Propriétaire.");
}

}  // namespace
}  // namespace nakori::lan
