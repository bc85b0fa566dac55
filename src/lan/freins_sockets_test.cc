// Les freins retournés contre les vrais utilisateurs : un appareil hostile du même Wi-Fi bloque un
// compte nommé, épuise les codes d'invitation, ou chasse un téléphone de sa session. Boucle locale
// seulement, adresses sources 127.0.0.x, horloge de l'état avancée à la main.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "lan/essai_lan.h"
#include "lan/essai_sockets.h"
#include "lan/instantane.h"
#include "lan/serveur.h"
#include "lan/sessions.h"

namespace nakori::lan {
namespace {

namespace json = boost::json;
using essai::http;

constexpr const char* kTelephoneAli = "127.0.0.2";
constexpr const char* kHostile = "127.0.0.66";

std::string corpsLogin(const std::string& identifiant, const std::string& pin, const std::string& jetonAppareil = "") {
  json::object c{{"identifiant", identifiant}, {"pin_hash_hex", pin}};
  if (!jetonAppareil.empty()) c["jeton_appareil"] = jetonAppareil;
  return json::serialize(c);
}

class FreinsSockets : public ::testing::Test {
 protected:
  void SetUp() override {
    instantane_ = json::parse(essai::instantaneType()).as_object();
    instantane_["comptes"].as_array().push_back(
        json::object{{"id", "c9"}, {"identifiant", "ali"}, {"nom_complet", "Ali"}, {"role", "operateur"},
                     {"actif", true}, {"sel_hex", "5e9"}, {"pin_hash_hex", "pa"}});
    OptionsServeur o;
    o.adresse = [] { return std::string("127.0.0.1"); };
    port_ = static_cast<std::uint16_t>(
        demarrerServeurWifi(*t_.etat, 0, json::serialize(instantane_), o).at("port").to_number<std::int64_t>());
  }
  void TearDown() override { arreterServeurWifi(*t_.etat); }

  essai::Reponse login(const std::string& id, const std::string& pin, const char* source,
                       const std::string& jetonAppareil = "") {
    return http(port_, "POST", "/api/wifi/login", corpsLogin(id, pin, jetonAppareil), "", source);
  }
  static std::string texte(const essai::Reponse& r, const char* cle) {
    const auto* o = r.corps.if_object();
    const auto* v = o ? o->if_contains(cle) : nullptr;
    return v && v->is_string() ? std::string(v->get_string()) : std::string();
  }
  // Cinq PIN faux pour ali depuis l'adresse hostile, 31 s, cinq encore : ali est bloqué une minute
  // pour les appareils inconnus.
  void rafaleHostile() {
    for (int i = 0; i < 5; ++i) login("ali", "faux", kHostile);
    t_.avancer(31000);
    for (int i = 0; i < 5; ++i) login("ali", "faux", kHostile);
  }
  static constexpr const char* kTrop = "Trop de tentatives : réessayez dans 30 secondes.";

  essai::EtatDeTest t_;
  json::object instantane_;
  std::uint16_t port_ = 0;
};

TEST_F(FreinsSockets, UnAppareilHostileNeBloquePasLeTelephoneConnuDAli) {
  const auto premiere = login("ali", "pa", kTelephoneAli);
  ASSERT_EQ(premiere.code, 200);
  const auto jeton = texte(premiere, "jeton_appareil");
  ASSERT_EQ(jeton.size(), 64u);
  EXPECT_NE(jeton, texte(premiere, "token"));

  // Cinq PIN faux toutes les 31 s pendant cinq minutes : son téléphone entre à chaque fois.
  for (int i = 0; i < 10; ++i) {
    for (int k = 0; k < 5; ++k) login("ali", "faux", kHostile);
    const auto r = login("ali", "pa", kTelephoneAli, jeton);
    ASSERT_EQ(r.code, 200) << i << " " << r.brut;
    EXPECT_EQ(texte(r, "jeton_appareil"), jeton);  // le même jeton reste valable
    t_.avancer(31000);
  }
  // Un appareil inconnu garde les freins d'aujourd'hui, même depuis l'adresse du téléphone.
  t_.avancer(120000);
  rafaleHostile();
  EXPECT_EQ(texte(login("ali", "pa", "127.0.0.3"), "erreur"), kTrop);
  EXPECT_EQ(texte(login("ali", "pa", kTelephoneAli), "erreur"), kTrop);
  EXPECT_EQ(login("ali", "pa", kTelephoneAli, jeton).code, 200);

  // Le jeton ne remplace jamais le PIN, n'est pas un jeton de session, ne vaut que pour son identifiant.
  EXPECT_EQ(texte(login("ali", "", kTelephoneAli, jeton), "erreur"), "Code PIN incorrect.");
  EXPECT_EQ(http(port_, "GET", "/api/wifi/snapshot", "", jeton, kTelephoneAli).code, 401);
  EXPECT_EQ(texte(login("ali", "pa", kTelephoneAli, texte(premiere, "token")), "erreur"), kTrop);
  for (const char* source : {kHostile, "127.0.0.67"})
    for (int i = 0; i < 5; ++i) login("olga", "faux", source);
  EXPECT_EQ(texte(login("olga", "p3", kTelephoneAli, jeton), "erreur"), kTrop);
}

TEST_F(FreinsSockets, LeTelephoneConnuASonPropreFreinPuisPerdSaConfiance) {
  const auto jeton = texte(login("ali", "pa", kTelephoneAli), "jeton_appareil");
  ASSERT_EQ(jeton.size(), 64u);
  // Cinq fautes avec le jeton : pause de 30 s pour cet appareil seul.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(texte(login("ali", "faux", kTelephoneAli, jeton), "erreur"), "Code PIN incorrect.");
  EXPECT_EQ(texte(login("ali", "pa", kTelephoneAli, jeton), "erreur"), kTrop);
  EXPECT_EQ(login("ali", "pa", "127.0.0.3").code, 200);  // ses fautes ne bloquent pas les autres
  t_.avancer(31000);
  EXPECT_EQ(login("ali", "pa", kTelephoneAli, jeton).code, 200);  // un succès remet son compte à zéro
  // Dix fautes de suite : le jeton n'est plus de confiance, l'appareil retombe sous les freins communs.
  for (int i = 0; i < 5; ++i) login("ali", "faux", kTelephoneAli, jeton);
  t_.avancer(31000);
  for (int i = 0; i < 5; ++i) login("ali", "faux", kTelephoneAli, jeton);
  rafaleHostile();
  EXPECT_EQ(texte(login("ali", "pa", kTelephoneAli, jeton), "erreur"), kTrop);
  t_.avancer(61000);
  const auto r = login("ali", "pa", kTelephoneAli, jeton);
  ASSERT_EQ(r.code, 200);
  EXPECT_NE(texte(r, "jeton_appareil"), jeton);  // un nouveau jeton remplace l'ancien
}

TEST_F(FreinsSockets, UnJetonVoleRejoueDAilleursNeChassePasLeVraiTelephone) {
  const auto jeton = texte(login("ali", "pa", kTelephoneAli), "jeton_appareil");
  ASSERT_EQ(jeton.size(), 64u);
  // Le voleur rejoue le jeton avec des PIN faux : sa propre adresse se bloque, pas celle d'ali.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(texte(login("ali", "faux", kHostile, jeton), "erreur"), "Code PIN incorrect.");
  EXPECT_EQ(texte(login("ali", "pa", kHostile, jeton), "erreur"), kTrop);
  auto r = login("ali", "pa", kTelephoneAli, jeton);
  ASSERT_EQ(r.code, 200) << r.brut;
  // Dix fautes et plus, d'adresses étrangères : le jeton n'est pas oublié, ali garde son frein à lui.
  for (const char* source : {"127.0.0.67", "127.0.0.68"}) {
    t_.avancer(1000);
    for (int i = 0; i < 5; ++i) login("ali", "faux", source, jeton);
  }
  r = login("ali", "pa", kTelephoneAli, jeton);
  ASSERT_EQ(r.code, 200) << r.brut;
  EXPECT_EQ(texte(r, "jeton_appareil"), jeton);
  // Hors de chez lui, le jeton entier est freiné (dix par minute) ; puis la pause passe.
  EXPECT_EQ(texte(login("ali", "pa", "127.0.0.69", jeton), "erreur"), kTrop);
  t_.avancer(61000);
  r = login("ali", "pa", "127.0.0.69", jeton);
  ASSERT_EQ(r.code, 200) << r.brut;
  // Cette adresse est désormais la sienne : cinq fautes d'ici le mettent en pause, pas l'ancienne.
  for (int i = 0; i < 5; ++i) login("ali", "faux", "127.0.0.69", jeton);
  EXPECT_EQ(texte(login("ali", "pa", "127.0.0.69", jeton), "erreur"), kTrop);
  EXPECT_EQ(login("ali", "pa", kTelephoneAli, jeton).code, 200);
}

TEST_F(FreinsSockets, UneTablePleineNeRefusePasLeSelAuxAppareilsSansEchec) {
  {
    std::lock_guard v(t_.etat->verrou);
    t_.etat->freins = Freins(16);  // la table des clés bloquées, réduite
  }
  const auto jeton = texte(login("ali", "pa", kTelephoneAli), "jeton_appareil");
  ASSERT_EQ(jeton.size(), 64u);
  auto sel = [&](const std::string& source, const std::string& identifiant, const std::string& jetonAppareil = "") {
    return http(port_, "GET", "/api/wifi/salt?identifiant=" + identifiant, "", jetonAppareil, source.c_str());
  };
  // Seize adresses demandent dix fois le sel d'un inconnu : la table est pleine de clés bloquées.
  for (int a = 1; a <= 16; ++a)
    for (int i = 0; i < 10; ++i) ASSERT_EQ(sel("127.0.1." + std::to_string(a), "x" + std::to_string(i)).code, 404);
  EXPECT_EQ(sel("127.0.1.1", "ali").code, 403);
  EXPECT_EQ(texte(sel(kTelephoneAli, "ali", jeton), "sel_hex"), "5e9");
  EXPECT_EQ(sel("127.0.0.50", "ali").code, 200);  // aucune faute à elle : pas refusée
  // Les adresses sans place partagent un seul budget ; épuisé, seul le téléphone connu passe encore.
  for (int a = 1; a <= 10; ++a) EXPECT_EQ(sel("127.0.2." + std::to_string(a), "inconnu").code, 404);
  EXPECT_EQ(sel("127.0.0.51", "ali").code, 403);
  EXPECT_EQ(texte(sel(kTelephoneAli, "ali", jeton), "sel_hex"), "5e9");
  EXPECT_EQ(sel(kTelephoneAli, "ali", std::string(64, 'a')).code, 403);  // un jeton inconnu ne vaut rien
  EXPECT_EQ(login("ali", "pa", kTelephoneAli, jeton).code, 200);
  t_.avancer(61000);
  EXPECT_EQ(sel("127.0.0.51", "ali").code, 200);
}

TEST_F(FreinsSockets, DeuxAdressesEpuisentLesCodesMaisUneInvitationNouvelleReste) {
  auto rejoindre = [&](const std::string& code, const char* source) {
    return http(port_, "POST", "/api/wifi/rejoindre", json::serialize(json::object{{"code", code}}), "", source);
  };
  auto codesRefuses = [&] {
    std::lock_guard v(t_.etat->verrou);
    const auto statut = statutServeurWifi(*t_.etat);
    EXPECT_EQ(tirerMutations(*t_.etat).at("codes_refuses_minute"), statut.at("codes_refuses_minute"));
    return statut.at("codes_refuses_minute").to_number<std::int64_t>();
  };
  EXPECT_EQ(codesRefuses(), 0);
  for (const char* source : {"127.0.0.2", "127.0.0.3"})
    for (int i = 0; i < 10; ++i) EXPECT_EQ(rejoindre(std::to_string(200000 + i), source).code, 404);
  // Le budget commun tient pour les invitations d'avant la rafale ; l'écran Équipe la voit.
  EXPECT_EQ(texte(rejoindre("012345", "127.0.0.30"), "erreur"), "Trop de tentatives : réessayez dans une minute.");
  EXPECT_EQ(codesRefuses(), 20);

  // Le propriétaire crée une nouvelle invitation : le téléphone la rejoint dans la même minute.
  t_.avancer(1000);
  auto inst = instantane_;
  inst["invitations"].as_array().push_back(json::object{
      {"code", "654321"}, {"identifiant", "ali"}, {"collaborateur_id", "c9"}, {"statut", "active"},
      {"expire_le_ms", t_.heure->load() + 900000}});
  t_.publier(json::serialize(inst));
  const auto r = rejoindre("654321", "127.0.0.31");
  ASSERT_EQ(r.code, 200) << r.brut;
  EXPECT_EQ(texte(r, "identifiant"), "ali");
  EXPECT_EQ(rejoindre("012345", "127.0.0.31").code, 403);

  // Un code faux pendant la rafale est refusé comme une invitation freinée, et compte encore :
  // vingt de plus et la nouvelle invitation est freinée à son tour.
  const auto faux = rejoindre("777777", "127.0.0.4");
  EXPECT_EQ(faux.code, 403);
  EXPECT_EQ(faux.corps, rejoindre("012345", "127.0.0.32").corps);
  for (const char* source : {"127.0.0.4", "127.0.0.5", "127.0.0.6"})
    for (int i = 0; i < 9; ++i) rejoindre(std::to_string(300000 + i), source);
  EXPECT_EQ(rejoindre("654321", "127.0.0.4").code, 403);  // une adresse qui a échoué
  EXPECT_EQ(rejoindre("654321", "127.0.0.33").code, 200);  // sans échec, dans ses premières minutes
  // Passé trois minutes, sous une devinette qui dure, elle est freinée pour tous.
  t_.avancer(180000);
  for (int a = 40; a <= 60; ++a) EXPECT_EQ(rejoindre("888888", ("127.0.0." + std::to_string(a)).c_str()).code, a < 60 ? 404 : 403);
  EXPECT_EQ(rejoindre("654321", "127.0.0.34").code, 403);
  t_.avancer(61000);
  EXPECT_EQ(codesRefuses(), 0);
  EXPECT_EQ(rejoindre("654321", "127.0.0.33").code, 200);
  EXPECT_EQ(rejoindre("012345", "127.0.0.33").code, 200);
}

TEST_F(FreinsSockets, UneInvitationNouvelleResteJoignablePendantUneDevinetteEtalee) {
  auto rejoindre = [&](const std::string& code, const std::string& source) {
    return http(port_, "POST", "/api/wifi/rejoindre", json::serialize(json::object{{"code", code}}), "", source.c_str());
  };
  // Huit adresses tirent chacune leurs dix codes d'un coup, une rafale par seconde.
  int essai = 0;
  auto rafale = [&](int a) {
    for (int i = 0; i < 10; ++i) rejoindre(std::to_string(100000 + essai++), "127.0.1." + std::to_string(a));
    t_.avancer(1000);
  };
  for (int a = 1; a <= 3; ++a) rafale(a);
  // Le propriétaire publie une invitation pendant le frein ; le téléphone scanne le code QR.
  auto inst = instantane_;
  inst["invitations"].as_array().push_back(json::object{
      {"code", "654321"}, {"identifiant", "ali"}, {"collaborateur_id", "c9"}, {"statut", "active"},
      {"expire_le_ms", t_.heure->load() + 900000}});
  t_.publier(json::serialize(inst));
  for (int a = 4; a <= 8; ++a) {
    rafale(a);
    const auto r = rejoindre("654321", "127.0.0.2");
    ASSERT_EQ(r.code, 200) << "après la rafale " << a << " : " << r.brut;
  }
  // Chaque adresse propre n'a qu'un essai : un code faux la ferme, même pour la bonne invitation.
  EXPECT_EQ(rejoindre("999999", "127.0.0.3").code, 403);
  EXPECT_EQ(rejoindre("654321", "127.0.0.3").code, 403);
  EXPECT_EQ(rejoindre("654321", "127.0.1.4").code, 403);
  t_.avancer(20000);
  EXPECT_EQ(rejoindre("654321", "127.0.0.2").code, 200);  // trente secondes après sa création
  // La devinette dure : passé trois minutes, elle est freinée pour tous.
  for (int tour = 0; tour < 3; ++tour) {
    t_.avancer(55000);
    for (int a = 1; a <= 3; ++a) rafale(a + 10 * (tour + 1));
  }
  EXPECT_EQ(rejoindre("654321", "127.0.0.5").code, 403);
}

TEST_F(FreinsSockets, DixConnexionsSurLeCompteFermentLaPlusAncienneSansParlerDeRevocation) {
  const auto telephone = texte(login("ali", "pa", kTelephoneAli), "token");
  ASSERT_EQ(telephone.size(), 64u);
  EXPECT_EQ(http(port_, "GET", "/api/wifi/snapshot", "", telephone, kTelephoneAli).code, 200);
  std::string revoque;
  for (int i = 0; i < 10; ++i) {
    t_.avancer(1);
    const auto jeton = texte(login("ali", "pa", "127.0.0.9"), "token");
    if (i == 0) revoque = jeton;
  }
  const json::value attendu = json::parse(
      R"({"ok":false,"erreur":"Session fermée : ce compte s'est connecté sur un autre appareil.","motif":"autre_appareil"})");
  const auto lecture = http(port_, "GET", "/api/wifi/snapshot", "", telephone, kTelephoneAli);
  EXPECT_EQ(lecture.code, 401);
  EXPECT_EQ(lecture.corps, attendu);
  const json::object changement{{"op_uuid", "op-ali"}, {"type", "upsert"}, {"table", "epargne"}, {"record", {{"id", "e1"}}}};
  const auto envoi = http(port_, "POST", "/api/wifi/mutate", json::serialize(changement), telephone, kTelephoneAli);
  EXPECT_EQ(envoi.code, 401);
  EXPECT_EQ(envoi.corps, attendu);
  // Une révocation du propriétaire garde son message, sans motif.
  {
    std::lock_guard v(t_.etat->verrou);
    revoquerJeton(*t_.etat, revoque);
  }
  EXPECT_EQ(http(port_, "GET", "/api/wifi/snapshot", "", revoque).corps,
            json::parse(R"({"ok":false,"erreur":"Session révoquée par le Propriétaire."})"));
}

}  // namespace
}  // namespace nakori::lan
