/*
 * Tests the session rules for secondary devices through the HTTP routes of a test state. These
 * cover login, joining by invitation, salt lookup, logout, the snapshot read used as the
 * authenticated probe, and reloading of sessions and device tokens from the state file. The
 * fixture publishes the standard snapshot before each test and drives a test clock with avancer,
 * so the inactivity and 24-hour limits are checked to the millisecond. Some tests change accounts
 * or sessions directly under the state's lock. The last tests exercise the failure counter, the
 * state file path and the atomic write on their own.
 */
#include "lan/sessions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <vector>

#include "lan/essai_lan.h"
#include "lan/fichier_etat.h"
#include "lan/limiteur_tentatives.h"
#include "systeme/chemins.h"
#include "systeme/ecriture_durable.h"

namespace nakori::lan {
namespace {

namespace json = boost::json;
using essai::corpsJson;
using essai::EtatDeTest;

class Sessions : public ::testing::Test {
 protected:
  // Accounts referred to by index below come from this snapshot: alice at 0, olga at 2, nina at 4.
  void SetUp() override { t_.publier(essai::instantaneType()); }

  // Statut et message d'une lecture de l'instantané avec ce jeton.
  std::pair<int, std::string> verifier(const std::string& jeton) {
    // The snapshot GET stands for any route that needs a session; "erreur" is read only when the
    // code is not 200.
    const auto r = t_.requete("GET", "/api/wifi/snapshot", "", jeton);
    const auto v = corpsJson(r);
    return {r.code, r.code == 200 ? "" : std::string(v.at("erreur").as_string())};
  }
  json::object session(std::size_t i) {
    // The copy is taken under the lock, so later server changes do not affect what the test reads.
    std::lock_guard v(t_.etat->verrou);
    return t_.etat->sessions.at(i).as_object();
  }
  ReponseHttp login(json::object corps, const std::string& pair = "192.168.1.20") {
    // The peer address is part of the attempt limiter's key, so tests vary it to avoid or to
    // provoke blocking.
    return t_.requete("POST", "/api/wifi/login", json::serialize(corps), "", pair);
  }

  EtatDeTest t_;
};

TEST(JetonSession, DeuxCentCinquanteSixBitsEnHexadecimalMinuscule) {
  std::set<std::string> vus;
  for (int i = 0; i < 50; ++i) {
    const auto j = genererJetonSession();
    EXPECT_TRUE(std::regex_match(j, std::regex("[0-9a-f]{64}"))) << j;
    vus.insert(j);
  }
  // All 50 draws must be distinct.
  EXPECT_EQ(vus.size(), 50u);
}

TEST_F(Sessions, InactiviteDeCinqMinutesPuisRevocationDefinitive) {
  const auto jeton = t_.connecter("alice", "p1", "m1");
  ASSERT_EQ(jeton.size(), 64u);
  // 299000 ms is under the 300000 ms limit, and the check moves activity to kDebut + 299000.
  t_.avancer(299000);
  EXPECT_EQ(verifier(jeton), std::make_pair(200, std::string()));
  EXPECT_EQ(session(0).at("derniere_activite_ms").as_int64(), essai::kDebut + 299000);
  // 301000 ms since that refresh exceeds the limit. The first refusal marks the session revoked,
  // so the second reports a revocation.
  t_.avancer(301000);
  EXPECT_EQ(verifier(jeton), std::make_pair(401, std::string("Session expirée après 5 minutes d'inactivité.")));
  EXPECT_EQ(verifier(jeton), std::make_pair(401, std::string("Session révoquée par le Propriétaire.")));
}

TEST_F(Sessions, VingtQuatreHeuresAuPlusMemeEnActivite) {
  const auto jeton = t_.connecter("alice", "p1", "m1");
  std::int64_t minutes = 0;
  std::pair<int, std::string> r;
  // Each check refreshes activity every 60000 ms, so only the 24-hour expiry can end the loop; the
  // 2000 cap keeps it bounded.
  while ((r = verifier(jeton)).first == 200 && minutes < 2000) {
    t_.avancer(60000);
    ++minutes;
  }
  EXPECT_EQ(r.second, "Session expirée (durée maximale de 24 heures atteinte).");
  // Minutes 0 to 1440 pass, because 1440 × 60000 = 86400000 lands exactly on the expiry and only a
  // later time is refused. Minute 1441 fails.
  EXPECT_EQ(minutes, 1441);  // encore valable à 24 h pile, refusée juste après
}

TEST_F(Sessions, RefusDuJetonOuDuCompte) {
  const auto jeton = t_.connecter("alice", "p1", "m1");
  EXPECT_EQ(verifier(""), std::make_pair(401, std::string("Jeton de session manquant.")));
  // A well-formed unknown token and a token one character short both miss the hash lookup and give
  // the same message.
  EXPECT_EQ(verifier(std::string(64, 'a')), std::make_pair(401, std::string("Session inconnue ou expirée.")));
  EXPECT_EQ(verifier(jeton.substr(0, 63)), std::make_pair(401, std::string("Session inconnue ou expirée.")));
  {
    std::lock_guard v(t_.etat->verrou);
    // After the account is deactivated directly, the next check revokes the session in place.
    t_.etat->comptes[0].as_object()["actif"] = false;
  }
  EXPECT_EQ(verifier(jeton), std::make_pair(401, std::string("Ce compte a été révoqué par le Propriétaire.")));
  EXPECT_TRUE(session(0).at("revoquee").as_bool());

  const auto jetonOlga = t_.connecter("olga", "p3");
  {
    std::lock_guard v(t_.etat->verrou);
    // Changing olga's id breaks the session's compte_id link. The session is refused but not
    // revoked.
    t_.etat->comptes[2].as_object()["id"] = "autre";
  }
  EXPECT_EQ(verifier(jetonOlga), std::make_pair(401, std::string("Compte collaborateur introuvable.")));
}

TEST_F(Sessions, UnInstantaneSansLeCompteRevoqueSesSessions) {
  const auto alice = t_.connecter("alice", "p1", "m1");
  const auto olga = t_.connecter("olga", "p3");
  auto inst = json::parse(essai::instantaneType()).as_object();
  inst["comptes"].as_array()[0].as_object()["actif"] = false;  // Alice désactivée
  inst["comptes"].as_array().erase(inst["comptes"].as_array().begin() + 2);  // Olga supprimée
  // Publishing a snapshot that deactivates one account and removes another revokes both sessions,
  // and both are reported as owner revocations.
  t_.publier(json::serialize(inst));
  EXPECT_EQ(verifier(alice).second, "Session révoquée par le Propriétaire.");
  EXPECT_EQ(verifier(olga).second, "Session révoquée par le Propriétaire.");
}

TEST_F(Sessions, ConnexionRefuseeAvecUnMessageParCause) {
  struct Cas { const char* nom; json::object corps; int code; const char* erreur; };
  const Cas cas[] = {
      {"inconnu", {{"identifiant", "personne"}, {"pin_hash_hex", "p1"}}, 401,
       "Identifiant introuvable sur l'appareil maître."},
      {"compte inactif", {{"identifiant", "zed"}, {"pin_hash_hex", "p4"}}, 403,
       "Ce compte collaborateur a été révoqué par le Propriétaire."},
      {"PIN faux", {{"identifiant", "alice"}, {"pin_hash_hex", "p2"}, {"mot_de_passe_hash_hex", "m1"}}, 401,
       "Code PIN incorrect."},
      {"PIN vide", {{"identifiant", "bob"}, {"pin_hash_hex", ""}}, 401, "Code PIN incorrect."},
      {"PIN plus long", {{"identifiant", "bob"}, {"pin_hash_hex", "p2x"}}, 401, "Code PIN incorrect."},
      {"mot de passe absent", {{"identifiant", "alice"}, {"pin_hash_hex", "p1"}}, 401, "Mot de passe incorrect."},
      {"premier accès sans nouvelles valeurs",
       {{"identifiant", "nina"}, {"pin_hash_hex", "p5"}, {"mot_de_passe_hash_hex", "m5"}, {"nouveau_sel_hex", "s"}},
       400,
       "Premier accès : vous devez définir votre nouveau mot de passe personnel (6+ caractères) et votre nouveau PIN "
       "à 6 chiffres."},
  };
  for (const auto& c : cas) {
    // Each case logs in from its own address, so failures do not add up to a block across cases.
    const auto r = login(c.corps, std::string("10.0.0.") + c.nom);  // une adresse par cas : pas de blocage
    EXPECT_EQ(r.code, c.code) << c.nom;
    EXPECT_EQ(corpsJson(r), json::parse(std::string(R"({"ok":false,"erreur":")") + c.erreur + "\"}")) << c.nom;
  }
  // No refused login created a session or a first-access entry, and nina's PIN hash is untouched.
  std::lock_guard v(t_.etat->verrou);
  EXPECT_TRUE(t_.etat->sessions.empty());
  EXPECT_TRUE(t_.etat->premiersAcces.empty());
  EXPECT_EQ(t_.etat->comptes[4].at("pin_hash_hex"), "p5");
}

TEST_F(Sessions, ConnexionReussieEtSessionEnregistree) {
  // Sans mot de passe sur le compte, celui envoyé est ignoré ; libellé coupé à 80 caractères.
  const std::string libelle = std::string(99, 'e') + "é";
  // The identifier is trimmed and lowercased. Since olga has no password, the one sent is ignored.
  // The label of 99 'e' followed by é is cut to 80 'e'.
  auto r = login({{"identifiant", "  OLGA "}, {"pin_hash_hex", "p3"}, {"mot_de_passe_hash_hex", "nimporte"},
                  {"device_label", libelle}});
  ASSERT_EQ(r.code, 200);
  auto v = corpsJson(r).as_object();
  EXPECT_EQ(v.at("compte"), json::parse(R"({"id":"c3","identifiant":"olga","nom_complet":"Olga","role":"operateur",
                                             "actif":true})"));
  EXPECT_EQ(v.at("structure"), json::parse(R"({"nomOrganisme":"Coopérative Awa"})"));
  EXPECT_EQ(v.at("revision"), 1);
  const auto s = session(0);
  EXPECT_EQ(s.at("token"), v.at("token"));
  EXPECT_EQ(s.at("device_label"), json::string(std::string(80, 'e')));
  EXPECT_EQ(s.at("role"), "operateur");
  EXPECT_EQ(s.at("cree_le_ms"), essai::kDebut);
  // Expiry equals creation time plus kDureeSessionMs.
  EXPECT_EQ(s.at("expire_le_ms"), essai::kDebut + 86400000);
  EXPECT_EQ(s.at("revoquee"), false);

  // Même compte sur un second appareil : deux jetons valables ; sans libellé : « Appareil collaborateur ».
  r = login({{"identifiant", "olga"}, {"pin_hash_hex", "p3"}});
  ASSERT_EQ(r.code, 200);
  EXPECT_EQ(session(1).at("device_label"), "Appareil collaborateur");
  EXPECT_EQ(verifier(std::string(v.at("token").as_string())).first, 200);
  EXPECT_EQ(verifier(std::string(corpsJson(r).at("token").as_string())).first, 200);

  // Le fichier d'état garde les sessions, la révision, les opérations.
  std::ifstream f(t_.fichierEtat());
  const auto fichier = json::parse(std::string(std::istreambuf_iterator<char>(f), {})).as_object();
  EXPECT_EQ(fichier.at("sessions").as_array().size(), 2u);
  EXPECT_EQ(fichier.at("revision"), 1);
  EXPECT_TRUE(fichier.at("applied_op_uuids").as_array().empty());
}

TEST_F(Sessions, PremierAccesEtInvitation) {
  // Rejoindre avec le code : réservée, et de nouveau tant qu'elle n'est ni consommée ni expirée.
  for (int i = 0; i < 2; ++i) {
    // The code is trimmed. Joining twice succeeds because joining only reserves the invitation.
    const auto r = t_.requete("POST", "/api/wifi/rejoindre", R"({"code":" 012345 ","device_label":"x"})");
    ASSERT_EQ(r.code, 200);
    EXPECT_EQ(corpsJson(r), json::parse(R"({"ok":true,"identifiant":"nina","nom_complet":"Nina","role":"operateur",
                                            "premier_acces":true,"a_mot_de_passe":true,"sel_hex":"5e5"})"));
  }
  // First access sends the invitation code and new salt, PIN and password hashes. The returned
  // account has premier_acces false and no PIN hash.
  const auto r = login({{"identifiant", "nina"}, {"pin_hash_hex", "p5"}, {"mot_de_passe_hash_hex", "m5"},
                        {"code_invite", "012345"}, {"nouveau_sel_hex", "n5"}, {"nouveau_pin_hash_hex", "np5"},
                        {"nouveau_mdp_hash_hex", "nm5"}});
  ASSERT_EQ(r.code, 200);
  EXPECT_EQ(corpsJson(r).at("compte").at("premier_acces"), false);
  EXPECT_EQ(corpsJson(r).at("compte").as_object().count("pin_hash_hex"), 0u);

  // Un instantané publié avant le tirage ne ramène pas les anciennes empreintes.
  t_.publier(essai::instantaneType());
  EXPECT_EQ(t_.connecter("nina", "np5", "nm5").size(), 64u);
  EXPECT_EQ(login({{"identifiant", "nina"}, {"pin_hash_hex", "p5"}, {"mot_de_passe_hash_hex", "m5"}}).code, 401);

  {
    std::lock_guard v(t_.etat->verrou);
    // tirerMutations reports the changed account and the consumed invitation, and does so again on
    // a second call, until a snapshot carries them.
    const auto lot = tirerMutations(*t_.etat);
    EXPECT_EQ(lot.at("comptes_maj").as_array()[4].at("sel_hex"), "n5");
    EXPECT_EQ(lot.at("invitations_maj").as_array()[0].at("statut"), "consommee");
    // Rendus de nouveau tant qu'aucun instantané ne les porte (le principal a pu se recharger).
    const auto second = tirerMutations(*t_.etat);
    EXPECT_EQ(second.at("comptes_maj").as_array()[4].at("sel_hex"), "n5");
    EXPECT_EQ(second.at("invitations_maj").as_array()[0].at("statut"), "consommee");
  }
  auto range = json::parse(essai::instantaneType()).as_object();
  auto& nina = range["comptes"].as_array()[4].as_object();
  nina["sel_hex"] = "n5";
  nina["pin_hash_hex"] = "np5";
  nina["mot_de_passe_hash_hex"] = "nm5";
  nina["premier_acces"] = false;
  // Once the published snapshot carries nina's new values, comptes_maj is null.
  t_.publier(json::serialize(range));
  std::lock_guard v(t_.etat->verrou);
  EXPECT_TRUE(tirerMutations(*t_.etat).at("comptes_maj").is_null());
}

TEST_F(Sessions, RejoindreRefuse) {
  auto inst = json::parse(essai::instantaneType()).as_object();
  // There is one invitation per kind of refusal: consumed, cancelled, expired by the test clock,
  // linked to an unknown account, and one for the inactive zed account written in capitals.
  inst["invitations"] = json::parse(R"([
    {"code":"111111","identifiant":"nina","statut":"consommee"},
    {"code":"222222","identifiant":"nina","statut":"annulee"},
    {"code":"333333","identifiant":"nina","statut":"active","expire_le_ms":1767225599999},
    {"code":"444444","identifiant":"inconnu","collaborateur_id":"c99","statut":"active"},
    {"code":"555555","identifiant":"ZED","statut":"active","expire_le_ms":0}])");
  t_.publier(json::serialize(inst));
  struct Cas { const char* corps; int code; const char* erreur; };
  const Cas cas[] = {
      {R"({"code":"999999"})", 404, "Code d'invitation introuvable sur l'appareil maître."},
      {"pas du json", 404, "Code d'invitation introuvable sur l'appareil maître."},
      {R"({"code":"111111"})", 400, "Cette invitation a déjà été utilisée."},
      {R"({"code":"222222"})", 400, "Cette invitation a été annulée."},
      {R"({"code":"333333"})", 400,
       "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire."},
      {R"({"code":"444444"})", 404, "Compte collaborateur associé introuvable."},
      {R"({"code":"555555"})", 403, "Ce compte collaborateur a été révoqué."},
  };
  for (const auto& c : cas) {
    const auto r = t_.requete("POST", "/api/wifi/rejoindre", c.corps);
    EXPECT_EQ(r.code, c.code) << c.corps;
    EXPECT_EQ(corpsJson(r).at("erreur"), c.erreur) << c.corps;
  }
  std::lock_guard v(t_.etat->verrou);
  // The expired invitation is marked expiree in the state and reported in the mutations.
  EXPECT_EQ(t_.etat->invitations[2].at("statut"), "expiree");
  EXPECT_EQ(tirerMutations(*t_.etat).at("invitations_maj").as_array()[2].at("statut"), "expiree");
}

TEST_F(Sessions, SelParIdentifiantRogneEtEnMinuscules) {
  struct Cas { const char* chemin; int code; const char* corps; };
  const Cas cas[] = {
      {"/api/wifi/salt?identifiant=+Alice%20", 200,
       R"({"ok":true,"sel_hex":"5e1","a_mot_de_passe":true,"premier_acces":false})"},
      {"/api/wifi/salt?x=1&identifiant=BOB&identifiant=alice", 200,
       R"({"ok":true,"sel_hex":"5e2","a_mot_de_passe":false,"premier_acces":false})"},
      {"/api/wifi/salt", 404, R"({"ok":false,"erreur":"Identifiant collaborateur introuvable sur l'appareil maître."})"},
      {"/api/wifi/salt?identifiant=zed", 403, R"({"ok":false,"erreur":"Ce compte a été révoqué par le Propriétaire."})"},
  };
  for (const auto& c : cas) {
    const auto r = t_.requete("GET", c.chemin);
    EXPECT_EQ(r.code, c.code) << c.chemin;
    EXPECT_EQ(corpsJson(r), json::parse(c.corps)) << c.chemin;
  }
}

TEST_F(Sessions, CinqEchecsBloquentLeCoupleTrenteSecondes) {
  const json::object faux{{"identifiant", "alice"}, {"pin_hash_hex", "mauvais"}, {"mot_de_passe_hash_hex", "m1"}};
  const json::object bon{{"identifiant", "Alice"}, {"pin_hash_hex", "p1"}, {"mot_de_passe_hash_hex", "m1"}};
  // Four failures, one below the threshold, followed by a success clear the count.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(login(faux).code, 401);
  EXPECT_EQ(login(bon).code, 200);  // un succès remet le compte à zéro
  // The five failures still answer with the PIN message. The block shows only on the next attempt,
  // even with correct credentials.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(corpsJson(login(faux)).at("erreur"), "Code PIN incorrect.");
  const auto bloque = login(bon);
  EXPECT_EQ(bloque.code, 401);
  EXPECT_EQ(corpsJson(bloque).at("erreur"), "Trop de tentatives : réessayez dans 30 secondes.");
  // The block is keyed by address and identifier. Another address logs in at once, and "Alice" and
  // "alice" share the same key.
  EXPECT_EQ(login(bon, "192.168.1.21").code, 200);  // une autre adresse n'est pas touchée
  // At 29999 ms after the block the login is still refused; at 30001 ms it is accepted.
  t_.avancer(29999);
  EXPECT_EQ(login(bon).code, 401);
  t_.avancer(2);
  EXPECT_EQ(login(bon).code, 200);
}

TEST_F(Sessions, DeconnexionEtRevocationEcriventLeFichier) {
  const auto jeton = t_.connecter("alice", "p1", "m1");
  // The file is deleted to show that logout, even with an unknown token, rewrites it and still
  // answers ok.
  std::filesystem::remove(t_.fichierEtat());
  auto r = t_.requete("POST", "/api/wifi/logout", "", std::string(64, 'f'));  // jeton inconnu
  EXPECT_EQ(r.code, 200);
  EXPECT_EQ(corpsJson(r), json::parse(R"({"ok":true})"));
  EXPECT_TRUE(std::filesystem::exists(t_.fichierEtat()));
  EXPECT_EQ(verifier(jeton).first, 200);
  // Logout revokes the session, which is then reported like an owner revocation.
  t_.requete("POST", "/api/wifi/logout", "", jeton);
  EXPECT_EQ(verifier(jeton).second, "Session révoquée par le Propriétaire.");
}

TEST_F(Sessions, RechargementGardeLesSessionsValablesEtLaPlusGrandeRevision) {
  const auto a = t_.connecter("alice", "p1", "m1");
  const auto o = t_.connecter("olga", "p3");
  const auto b = t_.connecter("bob", "p2");
  {
    std::lock_guard v(t_.etat->verrou);
    // Olga is revoked, Bob's expiry is set 1 s after the start, and ops and revision are set
    // before the write.
    revoquerJeton(*t_.etat, o);
    t_.etat->sessions[2].as_object()["expire_le_ms"] = essai::kDebut + 1000;  // Bob expire bientôt
    t_.etat->applied_op_uuids = {"op-1", "op-2"};
    t_.etat->revision = 41;
    ecrireFichierEtat(*t_.etat);
  }
  // 400000 ms passes Bob's expiry and the inactivity limit. After reload only alice's session
  // remains: revoked and expired sessions are dropped, and inactivity is not applied.
  t_.avancer(400000);  // plus de 5 minutes : la règle d'inactivité ne joue pas au rechargement
  t_.recreer();
  {
    std::lock_guard v(t_.etat->verrou);
    // The package identifier is set before reloading because it is part of the file path, as the
    // cheminFichierEtat test shows.
    t_.etat->identifiant_paquet = "com.nakori.velorane";
    // With a lower revision in memory, reload keeps the larger value of 41 from the file.
    t_.etat->revision = 3;
    rechargerFichierEtat(*t_.etat);
    ASSERT_EQ(t_.etat->sessions.size(), 1u);
    // Le fichier ne porte que l'empreinte du jeton.
    EXPECT_EQ(t_.etat->sessions[0].at("token_sha256"), json::string(empreinteJeton(a)));
    EXPECT_FALSE(t_.etat->sessions[0].as_object().contains("token"));
    EXPECT_EQ(t_.etat->applied_op_uuids, (std::deque<std::string>{"op-1", "op-2"}));
    EXPECT_EQ(t_.etat->revision, 41u);
    (void)b;
  }
  // Un fichier illisible laisse l'état tel quel.
  std::ofstream(t_.fichierEtat()) << "{pas du json";
  std::lock_guard v(t_.etat->verrou);
  rechargerFichierEtat(*t_.etat);
  EXPECT_EQ(t_.etat->sessions.size(), 1u);
}

TEST_F(Sessions, DixSessionsActivesParCompteEtListeBornee) {
  std::vector<std::string> jetons;
  // 300 logins are made 1 ms apart, so creation order is strict.
  for (int i = 0; i < 300; ++i) {
    jetons.push_back(t_.connecter("alice", "p1", "m1"));
    t_.avancer(1);
  }
  // Les dix plus récentes restent ; la plus ancienne a pris fin, sans être dite révoquée.
  EXPECT_EQ(verifier(jetons.back()).first, 200);
  // jetons[290] to jetons[299] are the ten newest. jetons[289], the eleventh, was closed with
  // motif autre_appareil and is still in the list, so its specific message shows.
  EXPECT_EQ(verifier(jetons[290]).first, 200);
  EXPECT_EQ(verifier(jetons[289]).second, "Session fermée : ce compte s'est connecté sur un autre appareil.");
  std::lock_guard v(t_.etat->verrou);
  // Although 300 sessions were opened, the list stays within kSessionsMax and exactly ten are
  // active.
  EXPECT_LE(t_.etat->sessions.size(), kSessionsMax);
  EXPECT_EQ(sessionsActives(t_.etat->sessions, t_.etat->maintenant()).size(), kSessionsParCompte);
}

TEST_F(Sessions, JetonsDAppareilGardesParLeurEmpreinteEtBornesParIdentifiant) {
  const json::object corps{{"identifiant", "alice"}, {"pin_hash_hex", "p1"}, {"mot_de_passe_hash_hex", "m1"}};
  std::vector<std::string> jetons;
  // Each login also returns a device token, and the ninth exceeds kAppareilsParIdentifiant.
  for (int i = 0; i < 9; ++i) {  // neuf navigateurs, un de trop
    const auto r = login(corps);
    ASSERT_EQ(r.code, 200);
    jetons.emplace_back(corpsJson(r).at("jeton_appareil").as_string());
    t_.avancer(1000);
  }
  std::ifstream f(t_.fichierEtat());
  const std::string texte(std::istreambuf_iterator<char>(f), {});
  // The file holds the device token's hash but never the token itself.
  EXPECT_EQ(texte.find(jetons.back()), std::string::npos);
  EXPECT_NE(texte.find(empreinteJeton(jetons.back())), std::string::npos);

  // Un autre processus reconnaît les huit plus récents ; le plus ancien est oublié.
  t_.recreer();
  std::lock_guard v(t_.etat->verrou);
  t_.etat->identifiant_paquet = "com.nakori.velorane";
  rechargerFichierEtat(*t_.etat);
  const auto& appareils = t_.etat->freins.appareils;
  // After reload the table holds kAppareilsParIdentifiant entries and the oldest is forgotten.
  // reconnaitre returns the hash for a known token under its own identifier, and nothing for
  // another identifier or once kDureeAppareilMs has passed.
  EXPECT_EQ(appareils.taille(), kAppareilsParIdentifiant);
  const auto now = t_.etat->maintenant();
  EXPECT_FALSE(appareils.reconnaitre("alice", jetons.front(), now));
  EXPECT_EQ(appareils.reconnaitre("alice", jetons[1], now), empreinteJeton(jetons[1]));
  EXPECT_FALSE(appareils.reconnaitre("bob", jetons[1], now));
  EXPECT_FALSE(appareils.reconnaitre("alice", jetons[1], now + kDureeAppareilMs + 10000));
}

TEST_F(Sessions, AncienFichierAJetonsEnClairReluPuisReecritSansEux) {
  const std::string jeton(64, 'c');
  std::filesystem::create_directories(t_.fichierEtat().parent_path());
  // This is the old file format, holding a plain token and no hash.
  std::ofstream(t_.fichierEtat()) << R"({"sessions":[{"token":")" << jeton
                                  << R"(","compte_id":"c1","identifiant":"Alice","role":"gestionnaire",)"
                                  << R"("cree_le_ms":1767225600000,"derniere_activite_ms":1767225600000,)"
                                  << R"("expire_le_ms":1767312000000,"revoquee":false}],"applied_op_uuids":["op-a"],"revision":9})";
  {
    std::lock_guard v(t_.etat->verrou);
    rechargerFichierEtat(*t_.etat);
    EXPECT_EQ(t_.etat->revision, 9u);
    // Montrée au principal avec l'empreinte pour jeton : c'est avec elle qu'il la révoque.
    EXPECT_EQ(sessionsActives(t_.etat->sessions, t_.etat->maintenant())[0].at("token"), json::string(empreinteJeton(jeton)));
  }
  // The plain token still passes after reload.
  EXPECT_EQ(verifier(jeton).first, 200);
  // Any logout rewrites the file, which now has the hash and no plain token.
  t_.requete("POST", "/api/wifi/logout", "", std::string(64, 'f'));
  std::ifstream f(t_.fichierEtat());
  const std::string texte(std::istreambuf_iterator<char>(f), {});
  EXPECT_EQ(texte.find(jeton), std::string::npos);
  EXPECT_NE(texte.find(empreinteJeton(jeton)), std::string::npos);
  {
    std::lock_guard v(t_.etat->verrou);
    // This revokes by hash with parEmpreinte, as the principal does.
    revoquerJeton(*t_.etat, empreinteJeton(jeton), true);
  }
  EXPECT_EQ(verifier(jeton).second, "Session révoquée par le Propriétaire.");
}

TEST(CompteurEchecs, TablePleineSansRefuserLesClesSansEchecNiOublierUnDecompte) {
  // In what this test checks, two failures block a key for 30000 ms and the table holds at most
  // three keys.
  CompteurEchecs c({2, 60000, 30000, 3});
  c.echec("bloquee", 0);
  c.echec("bloquee", 1);
  c.echec("presque", 2);  // un échec de moins que le seuil
  EXPECT_TRUE(c.bloque("bloquee", 2));
  // Mille clés de passage : la table reste à 3 ; ni la clé bloquée ni le décompte en cours n'en sortent.
  for (int i = 0; i < 1000; ++i) c.echec("k" + std::to_string(i), 10 + i);
  EXPECT_EQ(c.taille(), 3u);
  EXPECT_TRUE(c.bloque("bloquee", 2000));
  c.echec("presque", 2001);
  EXPECT_TRUE(c.bloque("presque", 2002));

  // Pleine de clés bloquées : une clé sans échec passe ; celles qui débordent partagent un seul
  // budget (le seuil par fenêtre), puis les clés sans place attendent que des suivis passent.
  CompteurEchecs plein({2, 60000, 30000, 2});
  for (const char* cle : {"a", "b"}) {
    plein.echec(cle, 0);
    plein.echec(cle, 0);
  }
  // A key with no failures is not blocked, even when the table is full.
  EXPECT_FALSE(plein.bloque("nouvelle", 1));
  EXPECT_FALSE(plein.aDesEchecs("nouvelle", 1));
  // Keys without a place share one overflow budget. x1 uses one failure and x2 reaches the
  // threshold of two, after which every key without a place is blocked, nouvelle included.
  plein.echec("x1", 1);
  EXPECT_FALSE(plein.bloque("nouvelle", 1));
  plein.echec("x2", 1);
  EXPECT_TRUE(plein.bloque("nouvelle", 2));
  EXPECT_TRUE(plein.bloque("a", 2));
  // After 30000 ms the blocks on a and b have elapsed, a place frees up, and nouvelle can be
  // tracked.
  EXPECT_FALSE(plein.bloque("nouvelle", 30001));  // blocages écoulés : la place revient
  plein.echec("nouvelle", 30001);
  EXPECT_TRUE(plein.aDesEchecs("nouvelle", 30001));
  EXPECT_FALSE(plein.bloque("a", 30001));
}

TEST(FichierEtat, CheminSelonLEnvironnement) {
  // L'ordre des variables est celui de dossierDonneesLocales, essayé par plateforme à côté.
  using P = std::optional<std::filesystem::path>;
  // The path is LOCALAPPDATA, a fixed folder, the package name, then wifi_state.json.
  EXPECT_EQ(cheminFichierEtat({{"LOCALAPPDATA", "/l"}}, "com.nakori.velorane"),
            P("/l/NAKORI/com.nakori.velorane/wifi_state.json"));
  // ".." is rejected as a package name and replaced by a default name.
  EXPECT_EQ(cheminFichierEtat({{"LOCALAPPDATA", "/l"}}, ".."), P("/l/NAKORI/com.nakori.app/wifi_state.json"));
  // Non-ASCII UTF-8 in the variable is kept, as cheminUtf8 converts it.
  EXPECT_EQ(cheminFichierEtat({{"LOCALAPPDATA", "/l\xc3\xa9"}}, "com.nakori.velorane"),
            P(cheminUtf8("/l\xc3\xa9/NAKORI/com.nakori.velorane/wifi_state.json")));
  // With no known variable, there is no path.
  EXPECT_EQ(cheminFichierEtat({}, "com.nakori.velorane"), std::nullopt);
}

TEST(FichierEtat, EcritureRemplaceEntierementOuLaisseLAncien) {
  essai::DossierTemporaire d;
  const auto cible = d.chemin / "wifi_state.json";
  ASSERT_TRUE(ecrireFichierAtomique(cible, "ancien contenu plus long"));
  // Shorter content fully replaces longer content, leaving no tail of the old text.
  ASSERT_TRUE(ecrireFichierAtomique(cible, "nouveau"));
  std::ifstream f(cible);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "nouveau");
  // Le renommage échoue (la cible est un dossier non vide) : rien n'est abîmé, aucun reste.
  const auto dossier = d.chemin / "occupe";
  std::filesystem::create_directories(dossier / "x");
  // A rename onto a non-empty directory fails and leaves it intact, and a missing parent directory
  // fails as well.
  EXPECT_FALSE(ecrireFichierAtomique(dossier, "contenu"));
  EXPECT_TRUE(std::filesystem::is_directory(dossier / "x"));
  EXPECT_FALSE(ecrireFichierAtomique(d.chemin / "absent" / "f.json", "contenu"));
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(d.chemin)) ++n;
  // Only the two entries remain, so no temporary file is left behind.
  EXPECT_EQ(n, 2u);  // wifi_state.json et occupe, sans fichier temporaire
}

}  // namespace
}  // namespace nakori::lan
