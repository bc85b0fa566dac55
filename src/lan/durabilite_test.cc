// Un changement n'est confirmé qu'une fois gardé par le fichier d'état : sans écriture, 503 et rien
// n'en reste, ni en mémoire, ni après un redémarrage, ni dans ce que voient les appareils.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "lan/essai_lan.h"
#include "lan/fichier_etat.h"
#include "lan/instantane.h"
#include "lan/reponse_http.h"
#include "lan/routes_donnees.h"
#include "lan/routes_sessions.h"

namespace nakori::lan {
namespace {

namespace json = boost::json;
using essai::corpsJson;
using essai::EtatDeTest;

// This is the exact body expected from every request refused because the state file could not be
// written. Whole-value equality means any extra or differing field fails.
const json::value kRefus503 =
    json::parse(R"({"ok":false,"erreur":"Enregistrement impossible sur l'appareil maître (espace disque ?) : réessayez."})");

// Each test starts with the type snapshot published and alice logged in. t_ is built with a state
// file, unlike EtatDeTest(false) in the last test.
class Durabilite : public ::testing::Test {
 protected:
  void SetUp() override {
    t_.publier(essai::instantaneType());
    alice_ = t_.connecter("alice", "p1", "m1");
  }
  // muter sends the request through the full t_.requete path with alice's token. Its response
  // therefore reflects the outcome of the write that keeps the change.
  ReponseHttp muter(const std::string& corps) { return t_.requete("POST", "/api/wifi/mutate", corps, alice_); }
  // requete only builds the request, with alice's token and a fixed peer address. Tests can then
  // call a route directly under the state lock and finish it later with t_.terminer.
  RequeteHttp requete(const std::string& methode, const std::string& chemin, const std::string& corps = "") {
    RequeteHttp r;
    r.methode = methode;
    r.chemin = chemin;
    r.corps = corps;
    r.jeton = alice_;
    r.adressePair = "192.168.1.20";
    return r;
  }
  // Tout ce qu'un changement touche, tel que le serveur le tient.
  json::object tenu() {
    std::lock_guard v(t_.etat->verrou);
    json::array ops;
    for (const auto& op : t_.etat->applied_op_uuids) ops.emplace_back(op);
    return {{"tables", t_.etat->tables},         {"tombstones", t_.etat->tombstones}, {"pending", t_.etat->pending},
            {"applied_op_uuids", std::move(ops)}, {"revision", t_.etat->revision}};
  }
  // tires lists the op_uuids that tirerMutations would hand to the main device, in the order it
  // returns them.
  std::vector<std::string> tires() {
    std::lock_guard v(t_.etat->verrou);
    std::vector<std::string> r;
    const auto lot = tirerMutations(*t_.etat);
    for (const auto& m : lot.at("mutations").as_array()) r.emplace_back(m.at("op_uuid").as_string());
    return r;
  }
  // The state is rebuilt by t_.recreer, the snapshot is published again, and the file is reloaded
  // under the lock. Only what rechargerFichierEtat finds on disk survives.
  void redemarrer() {
    t_.recreer();
    t_.publier(essai::instantaneType());
    std::lock_guard v(t_.etat->verrou);
    rechargerFichierEtat(*t_.etat);
  }

  EtatDeTest t_;
  std::string alice_;
};

// Six changes cover the distinct mutation paths: new record, existing record, record kept earlier,
// forced re-creation, delete, and delete of a missing id. Each has its own op_uuid, x1 to x6.
const char* const kChangements[][2] = {
    {"nouvelle fiche", R"({"op_uuid":"x1","type":"upsert","table":"epargne","record":{"id":"e2"}})"},
    {"fiche existante", R"({"op_uuid":"x2","type":"upsert","table":"objectifs","base_version":5,"record":{"id":"f1"}})"},
    {"fiche gardée plus tôt", R"({"op_uuid":"x3","type":"upsert","table":"epargne","base_version":1,"record":{"id":"e1"}})"},
    {"fiche recréée sur sa marque", R"({"op_uuid":"x4","type":"upsert","table":"objectifs","force":true,"record":{"id":"f9"}})"},
    {"suppression", R"({"op_uuid":"x5","type":"delete","table":"objectifs","id":"f1"})"},
    {"suppression d'une absente", R"({"op_uuid":"x6","type":"delete","table":"objectifs","id":"zz"})"},
};

TEST_F(Durabilite, ChangementNonGardeRefuseEtDefaitPuisReprisTelQuel) {
  ASSERT_EQ(muter(R"({"op_uuid":"ok-1","type":"upsert","table":"epargne","record":{"id":"e1"}})").code, 200);
  // From here on, every attempt to write the state file fails.
  t_.bloquerDisque();
  const auto avant = tenu();
  for (const auto& [nom, corps] : kChangements) {
    const auto r = muter(corps);
    EXPECT_EQ(r.code, 503) << nom;
    EXPECT_EQ(corpsJson(r), kRefus503) << nom;
    // After each 503 the held state still equals the state from before the disk was blocked, so
    // each refusal undid its change entirely.
    EXPECT_EQ(tenu(), avant) << nom;
  }
  // Les appareils ne voient ni les fiches ni la révision de ces changements ; le principal ne les tire pas.
  const auto snap = corpsJson(t_.requete("GET", "/api/wifi/snapshot", "", alice_));
  EXPECT_EQ(snap.at("revision"), avant.at("revision"));
  EXPECT_EQ(snap.at("tables"), avant.at("tables"));
  EXPECT_EQ(tires(), std::vector<std::string>{"ok-1"});

  // Le disque n'a gardé que le changement confirmé.
  t_.debloquerDisque();
  // Only the confirmed change ok-1 was written, so it alone is drawn after the restart.
  redemarrer();
  EXPECT_EQ(tires(), std::vector<std::string>{"ok-1"});
  // A new session is opened before the changes are sent again.
  alice_ = t_.connecter("alice", "p1", "m1");
  // Renvoyés avec le même op_uuid, ils s'appliquent (pas « idempotent ») et survivent au redémarrage.
  for (const auto& [nom, corps] : kChangements) {
    const auto r = muter(corps);
    EXPECT_EQ(r.code, 200) << nom;
    // No "idempotent" flag means the refused attempts never recorded x1 to x6 as applied.
    EXPECT_FALSE(corpsJson(r).as_object().contains("idempotent")) << nom;
  }
  redemarrer();
  // After a second restart all seven changes are drawn in the order they were accepted.
  EXPECT_EQ(tires(), (std::vector<std::string>{"ok-1", "x1", "x2", "x3", "x4", "x5", "x6"}));
}

TEST_F(Durabilite, EcritureGroupeeEnEchecDefaitToutCeQuElleCouvraitDuPlusRecentAuPlusAncien) {
  ASSERT_EQ(muter(R"({"op_uuid":"ok-1","type":"upsert","table":"epargne","record":{"id":"e1"}})").code, 200);
  const auto avant = tenu();
  t_.bloquerDisque();
  // Changements acceptés sous un même verrou : une seule écriture les couvre ; les suivants reposent
  // sur les précédents (même fiche), l'ordre de l'annulation compte.
  const char* corps[] = {
      R"({"op_uuid":"g1","type":"upsert","table":"epargne","record":{"id":"e2","n":1}})",
      R"({"op_uuid":"g2","type":"upsert","table":"epargne","base_version":1,"record":{"id":"e2","n":2}})",
      R"({"op_uuid":"g3","type":"delete","table":"epargne","id":"e2"})",
      R"({"op_uuid":"g4","type":"upsert","table":"epargne","base_version":1,"record":{"id":"e1","n":4}})",
      R"({"op_uuid":"g5","type":"delete","table":"objectifs","id":"f1"})",
      R"({"op_uuid":"g1","type":"upsert","table":"epargne","record":{"id":"e2","n":1}})",  // renvoi du premier
  };
  // All six mutations and one read are handled under a single hold of the lock, so one write
  // covers them. Each request is paired with its unfinished response.
  std::vector<std::pair<RequeteHttp, ReponseHttp>> enAttente;
  {
    std::lock_guard v(t_.etat->verrou);
    for (const auto* c : corps) {
      auto r = requete("POST", "/api/wifi/mutate", c);
      auto reponse = routeMutate(*t_.etat, r, json::parse(c));
      ASSERT_EQ(reponse.code, 200) << c;
      enAttente.emplace_back(std::move(r), std::move(reponse));
    }
    auto lecture = requete("GET", "/api/wifi/snapshot");
    enAttente.emplace_back(lecture, routeSnapshot(*t_.etat, lecture));
    // Pas encore gardés : le principal ne les tire pas.
    EXPECT_EQ(tirerMutations(*t_.etat).at("mutations").as_array().size(), 1u);
  }
  // The last entry is the read, so indices 0 to 5 line up with corps[0] to corps[5], including the
  // resent g1.
  for (std::size_t i = 0; i + 1 < enAttente.size(); ++i) {
    const auto r = t_.terminer(enAttente[i].first, enAttente[i].second);
    EXPECT_EQ(r.code, 503) << corps[i];
    EXPECT_EQ(corpsJson(r), kRefus503) << corps[i];
  }
  // La lecture commencée pendant l'écriture est servie après, sans ces changements.
  const auto lecture = t_.terminer(enAttente.back().first, enAttente.back().second);
  ASSERT_EQ(lecture.code, 200);
  EXPECT_EQ(corpsJson(lecture).at("revision"), avant.at("revision"));
  EXPECT_EQ(corpsJson(lecture).at("tables"), avant.at("tables"));
  // Everything the failed write covered was undone, including g2 and g3 that rest on g1 and the
  // resend of g1. The result is exactly the earlier state.
  EXPECT_EQ(tenu(), avant);

  t_.debloquerDisque();
  redemarrer();
  EXPECT_EQ(tires(), std::vector<std::string>{"ok-1"});
}

// A mutation on f1 is accepted, then the main device publishes a snapshot while the write is still
// pending, and the write then fails.
TEST_F(Durabilite, InstantanePublieAvantLEchecResteCeQueLAnnulationRetrouve) {
  t_.bloquerDisque();
  auto r = requete("POST", "/api/wifi/mutate",
                   R"({"op_uuid":"i1","type":"upsert","table":"objectifs","base_version":5,"record":{"id":"f1","titre":"tel"}})");
  ReponseHttp changement;
  {
    std::lock_guard v(t_.etat->verrou);
    changement = routeMutate(*t_.etat, r, json::parse(r.corps));
    // Le principal publie entre-temps sa fiche à la version 7 et ses marques.
    appliquerInstantane(*t_.etat, json::parse(R"({"tables":{"objectifs":[{"id":"f1","titre":"maître","version_enregistrement":7}],
                                                              "epargne":[]},"tombstones":[]})")
                                      .as_object());
    // Applying the snapshot replays the pending change over it, so the held title is "tel" until
    // the write ends.
    EXPECT_EQ(t_.etat->tables.at("objectifs").at(0).at("titre"), "tel");  // rejoué par-dessus
  }
  EXPECT_EQ(t_.terminer(r, changement).code, 503);
  std::lock_guard v(t_.etat->verrou);
  // The undo restores the published record at version 7, not the pre-change state, and leaves no
  // tombstone or pending entry.
  EXPECT_EQ(t_.etat->tables.at("objectifs"), json::parse(R"([{"id":"f1","titre":"maître","version_enregistrement":7}])"));
  EXPECT_TRUE(t_.etat->tombstones.empty());
  EXPECT_TRUE(t_.etat->pending.empty());
}

// Login and logout need no write, so they succeed with the disk blocked and leave the kept change
// untouched.
TEST_F(Durabilite, ConnexionSansEcritureGardeSaSessionEtNeDefaitRienDeGarde) {
  ASSERT_EQ(muter(R"({"op_uuid":"ok-1","type":"upsert","table":"epargne","record":{"id":"e1"}})").code, 200);
  const auto avant = tenu();
  t_.bloquerDisque();
  // Connexion et déconnexion fonctionnent de mémoire ; le changement déjà gardé reste.
  const auto olga = t_.connecter("olga", "p3");
  // A session token here is 64 characters long.
  ASSERT_EQ(olga.size(), 64u);
  EXPECT_EQ(t_.requete("GET", "/api/wifi/snapshot", "", olga).code, 200);
  EXPECT_EQ(t_.requete("POST", "/api/wifi/logout", "", olga).code, 200);
  // After logout the same token is refused with 401.
  EXPECT_EQ(t_.requete("GET", "/api/wifi/snapshot", "", olga).code, 401);
  EXPECT_EQ(tenu(), avant);
  EXPECT_EQ(tires(), std::vector<std::string>{"ok-1"});
}

TEST_F(Durabilite, LectureEtTirageAttendentLEcritureQuiGardeLeChangement) {
  auto r = requete("POST", "/api/wifi/mutate", R"({"op_uuid":"a1","type":"upsert","table":"epargne","record":{"id":"e1"}})");
  auto lecture = requete("GET", "/api/wifi/snapshot");
  ReponseHttp changement, attente;
  {
    std::lock_guard v(t_.etat->verrou);
    changement = routeMutate(*t_.etat, r, json::parse(r.corps));
    attente = routeSnapshot(*t_.etat, lecture);
  }
  // The mutation is finished first. The read started under the same lock is then served with e1
  // present, and a1 is drawable.
  EXPECT_EQ(t_.terminer(r, changement).code, 200);
  const auto servie = corpsJson(t_.terminer(lecture, attente));
  EXPECT_EQ(servie.at("tables").at("epargne").as_array().size(), 1u);
  EXPECT_EQ(tires(), std::vector<std::string>{"a1"});
}

// Premier accès de Nina avec le code de son invitation.
const char* const kPremierAccesNina =
    R"({"identifiant":"nina","pin_hash_hex":"p5","mot_de_passe_hash_hex":"m5","code_invite":"012345",
        "nouveau_sel_hex":"n5","nouveau_pin_hash_hex":"np5","nouveau_mdp_hash_hex":"nm5"})";

TEST_F(Durabilite, PremierAccesNonGardeRefuseSansSessionNiEmpreintesNiInvitationConsommee) {
  // Copies accounts, invitations and sessions under the lock, so before and after can be compared
  // as plain values.
  auto comptesEtSessions = [&] {
    std::lock_guard v(t_.etat->verrou);
    return json::object{
        {"comptes", t_.etat->comptes}, {"invitations", t_.etat->invitations}, {"sessions", t_.etat->sessions}};
  };
  const auto avant = comptesEtSessions();
  t_.bloquerDisque();
  const auto r = t_.requete("POST", "/api/wifi/login", kPremierAccesNina);
  EXPECT_EQ(r.code, 503);
  EXPECT_EQ(corpsJson(r), kRefus503);
  // A refused first access leaves no session, no new hashes or salt, and the invitation still
  // unconsumed.
  EXPECT_EQ(json::value(comptesEtSessions()), json::value(avant));
  {
    std::lock_guard v(t_.etat->verrou);
    const auto lot = tirerMutations(*t_.etat);
    // Null comptes_maj and invitations_maj mean nothing about accounts or invitations is handed to
    // the main device.
    EXPECT_TRUE(lot.at("comptes_maj").is_null());
    EXPECT_TRUE(lot.at("invitations_maj").is_null());
  }
  // Le disque revenu, le même premier accès passe et tient au redémarrage.
  t_.debloquerDisque();
  ASSERT_EQ(t_.requete("POST", "/api/wifi/login", kPremierAccesNina).code, 200);
  redemarrer();
  // After the restart the salt route returns the new salt sent during first access, showing it
  // reached the file.
  EXPECT_EQ(corpsJson(t_.requete("GET", "/api/wifi/salt?identifiant=nina")).at("sel_hex"), "n5");
}

TEST_F(Durabilite, PremierAccesDefaitApresUnInstantanePublieEntreTemps) {
  struct Cas {
    const char* nom;
    const char* nina;        // champs de Nina dans l'instantané publié avant l'échec
    const char* invitation;  // statut de l'invitation dans cet instantané
    const char* attendu;     // Nina sur le serveur après l'échec (champs vérifiés)
    const char* statut;      // statut de l'invitation ensuite
  };
  // Case one publishes a stale snapshot and expects the pre-login values back. Case two publishes
  // an owner reset with a cancelled invitation and expects those values to stay.
  const Cas cas[] = {
      {"instantané en retard : retour aux valeurs d'avant le premier accès", "{}", "active",
       R"({"sel_hex":"5e5","pin_hash_hex":"p5","mot_de_passe_hash_hex":"m5","premier_acces":true})", "active"},
      {"remise à zéro et annulation par le propriétaire : elles restent",
       R"({"sel_hex":"r5","pin_hash_hex":"rp5","mot_de_passe_hash_hex":"rm5","premier_acces":true})", "annulee",
       R"({"sel_hex":"r5","pin_hash_hex":"rp5","premier_acces":true})", "annulee"},
  };
  for (const auto& c : cas) {
    EtatDeTest t;
    t.publier(essai::instantaneType());
    t.bloquerDisque();
    auto inst = json::parse(essai::instantaneType()).as_object();
    const auto champs = json::parse(c.nina);
    // The code treats comptes[4] as Nina and invitations[0] as her invitation. The case's fields
    // overwrite those entries in the snapshot.
    for (const auto& [cle, valeur] : champs.as_object()) inst["comptes"].as_array()[4].as_object()[cle] = valeur;
    inst["invitations"].as_array()[0].as_object()["statut"] = c.invitation;
    RequeteHttp r;
    r.methode = "POST";
    r.chemin = "/api/wifi/login";
    r.corps = kPremierAccesNina;
    ReponseHttp connexion;
    {
      std::lock_guard v(t.etat->verrou);
      connexion = routeLogin(*t.etat, r, json::parse(r.corps));
      // The snapshot is applied after the login is handled but before its write finishes and
      // fails.
      appliquerInstantane(*t.etat, inst);
    }
    EXPECT_EQ(t.terminer(r, connexion).code, 503) << c.nom;
    std::lock_guard v(t.etat->verrou);
    const auto& nina = t.etat->comptes.at(4);
    const auto attendu = json::parse(c.attendu);
    // Only the fields listed in attendu are compared. Case two does not list
    // mot_de_passe_hash_hex.
    for (const auto& [cle, valeur] : attendu.as_object()) EXPECT_EQ(nina.at(cle), valeur) << c.nom << " : " << cle;
    EXPECT_EQ(t.etat->invitations.at(0).at("statut"), c.statut) << c.nom;
    EXPECT_TRUE(t.etat->sessions.empty()) << c.nom;
    const auto lot = tirerMutations(*t.etat);
    EXPECT_TRUE(lot.at("comptes_maj").is_null()) << c.nom;
    EXPECT_TRUE(lot.at("invitations_maj").is_null()) << c.nom;
  }
}

TEST_F(Durabilite, PremierAccesRenduAuPrincipalUneFoisGardeSeulement) {
  RequeteHttp r;
  r.methode = "POST";
  r.chemin = "/api/wifi/login";
  r.corps = kPremierAccesNina;
  r.adressePair = "192.168.1.30";
  ReponseHttp connexion;
  {
    std::lock_guard v(t_.etat->verrou);
    // Before the write, nothing from the login is drawable, since a failed write would still undo
    // it.
    connexion = routeLogin(*t_.etat, r, json::parse(r.corps));
    // L'écriture n'a pas eu lieu : elle peut encore échouer et tout défaire.
    const auto lot = tirerMutations(*t_.etat);
    EXPECT_TRUE(lot.at("comptes_maj").is_null());
    EXPECT_TRUE(lot.at("invitations_maj").is_null());
  }
  ASSERT_EQ(t_.terminer(r, connexion).code, 200);
  std::lock_guard v(t_.etat->verrou);
  const auto lot = tirerMutations(*t_.etat);
  // Once kept, the main device receives Nina's new salt and the invitation marked consumed.
  EXPECT_EQ(lot.at("comptes_maj").at(4).at("sel_hex"), "n5");
  EXPECT_EQ(lot.at("invitations_maj").at(0).at("statut"), "consommee");
}

TEST(DurabiliteSansDossier, LaMemoireSuffitQuandIlNYAPasDeFichier) {
  // A state without a file: there is no write to wait for, so a change is drawable at once and no
  // state file ever appears.
  EtatDeTest t(false);
  t.publier(essai::instantaneType());
  const auto alice = t.connecter("alice", "p1", "m1");
  ASSERT_FALSE(alice.empty());
  RequeteHttp r;
  r.methode = "POST";
  r.chemin = "/api/wifi/mutate";
  r.corps = R"({"op_uuid":"m1","type":"upsert","table":"epargne","record":{"id":"e1"}})";
  r.jeton = alice;
  std::lock_guard v(t.etat->verrou);
  // Aucune écriture à attendre : le changement est tiré aussitôt.
  EXPECT_EQ(routeMutate(*t.etat, r, json::parse(r.corps)).code, 200);
  EXPECT_EQ(tirerMutations(*t.etat).at("mutations").as_array().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(t.fichierEtat()));
}

}  // namespace
}  // namespace nakori::lan
