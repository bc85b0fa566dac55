// Instantané publié, changements envoyés par les appareils secondaires, tirage par le principal.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "commandes/commandes_wifi.h"
#include "commandes/table_commandes.h"
#include "lan/essai_lan.h"
#include "lan/fichier_etat.h"
#include "lan/horloge.h"

namespace nakori::lan {
namespace {

namespace json = boost::json;
using essai::corpsJson;
using essai::EtatDeTest;

// Each test starts from the typical snapshot with three sessions open: alice as manager with a
// password, olga as operator and bob as reader. The helpers read the revision and pull mutations
// while holding etat->verrou, the same lock the tests take before touching the state directly.
class Protocole : public ::testing::Test {
 protected:
  void SetUp() override {
    t_.publier(essai::instantaneType());
    alice_ = t_.connecter("alice", "p1", "m1");  // gestionnaire
    olga_ = t_.connecter("olga", "p3");          // opérateur
    bob_ = t_.connecter("bob", "p2");            // lecteur
  }
  // Posts one mutation body under the given session token. An empty token is answered 401 with the
  // missing-session message in RolesEtParametres.
  ReponseHttp muter(const std::string& jeton, const std::string& corps) {
    return t_.requete("POST", "/api/wifi/mutate", corps, jeton);
  }
  std::uint64_t revision() {
    std::lock_guard v(t_.etat->verrou);
    return t_.etat->revision;
  }
  // Pulls the pending batch straight from the state, without the command table that
  // TirageEnDeuxTempsJusquALAcquittement goes through.
  json::object tirer() {
    std::lock_guard v(t_.etat->verrou);
    return tirerMutations(*t_.etat);
  }
  // Returns the snapshot as the session's device receives it, parsed; the caller's role decides
  // nothing here, since bob and olga both read it.
  json::value instantane(const std::string& jeton) { return corpsJson(t_.requete("GET", "/api/wifi/snapshot", "", jeton)); }

  EtatDeTest t_;
  std::string alice_, olga_, bob_;
};

TEST_F(Protocole, VersionsConflitsEtForcage) {
  // The test server's clock starts at essai::kDebut, so every accepted record below must carry
  // exactly this text as its modification time.
  const std::string maintenant = isoMillisecondes(essai::kDebut);
  EXPECT_EQ(maintenant, "2026-01-01T00:00:00.000Z");
  struct Cas { const char* nom; std::string corps; int code; std::int64_t version; };
  // The cases run in order on shared state, so each expected version builds on the one before. f1
  // starts at 5, so base 3 conflicts and reports 5. Forcing base 3 gives 5 + 1 = 6. Base 9 over 6
  // gives 9 + 1 = 10. No base gives 10 + 1 = 11. The string "true" is not a boolean flag, so base
  // 1 against 11 conflicts and reports 11.
  const Cas cas[] = {
      {"nouvel id", R"({"op_uuid":"o1","type":"upsert","table":"objectifs","record":{"id":"n1","titre":"x","est_exemple":true}})", 200, 1},
      {"base 3 sur 5",
       R"({"op_uuid":"o2","type":"upsert","table":"objectifs","base_version":3,"record":{"id":"f1","titre":"y"}})", 409,
       5},
      {"base 3 forcée",
       R"({"op_uuid":"o3","type":"upsert","table":"objectifs","base_version":3,"force":true,"record":{"id":"f1"}})", 200,
       6},
      {"base 9 sur 6", R"({"op_uuid":"o4","type":"upsert","table":"objectifs","base_version":9,"record":{"id":"f1"}})",
       200, 10},
      {"sans base", R"({"op_uuid":"o5","type":"upsert","table":"objectifs","record":{"id":"f1"}})", 200, 11},
      {"force non booléen",
       R"({"op_uuid":"o6","type":"upsert","table":"objectifs","base_version":1,"force":"true","record":{"id":"f1"}})",
       409, 11},
  };
  for (const auto& c : cas) {
    const auto avant = revision();
    const auto r = muter(alice_, c.corps);
    ASSERT_EQ(r.code, c.code) << c.nom << " " << r.corpsEntier();
    const auto v = corpsJson(r);
    // A conflict returns the server's current copy under current, and the revision does not move.
    if (c.code == 409) {
      EXPECT_EQ(v.at("erreur"), "Conflit de version : cette fiche a été modifiée ailleurs.");
      EXPECT_EQ(v.at("conflict"), true);
      EXPECT_EQ(v.at("current").at("version_enregistrement"), c.version) << c.nom;
      EXPECT_EQ(revision(), avant);
    } else {
      // Accepted writes are normalised by the server: version and modification time are set by it,
      // est_formation is false, and est_exemple is false even though the new n1 record sent true.
      EXPECT_EQ(v.at("record").at("version_enregistrement"), c.version) << c.nom;
      EXPECT_EQ(v.at("record").at("modifie_le"), json::string(maintenant));
      EXPECT_EQ(v.at("record").at("est_formation"), false);
      EXPECT_EQ(v.at("record").at("est_exemple"), false) << c.nom;
      EXPECT_EQ(revision(), avant + 1);
    }
  }
  // La date de création d'une fiche existante est gardée ; le nouvel enregistrement prend maintenant.
  const auto tables = instantane(olga_).at("tables").at("objectifs").as_array();
  // f1 came from the typical snapshot, so its creation time survives the four accepted writes. Its
  // op_uuid is o5, the last accepted write, because o6 was refused.
  EXPECT_EQ(tables[0].at("cree_le"), "2025-12-01T08:00:00.000Z");
  EXPECT_EQ(tables[0].at("op_uuid"), "o5");
  // The new n1 record comes second and takes the clock's current time as its creation time.
  EXPECT_EQ(tables[1].at("cree_le"), json::string(maintenant));
}

// Un appareil ne fait ni ne défait un exemple (l'effacement des exemples ne laisse pas de marque).
TEST_F(Protocole, ExempleGardeParLaFiche) {
  // f1 is flagged as an example in the principal's snapshot. Neither an explicit false nor an
  // omitted flag may clear it.
  auto inst = json::parse(essai::instantaneType());
  inst.at("tables").at("objectifs").as_array()[0].as_object()["est_exemple"] = true;
  t_.publier(json::serialize(inst));
  for (const char* corps : {R"({"op_uuid":"e1","type":"upsert","table":"objectifs","record":{"id":"f1","est_exemple":false}})",
                            R"({"op_uuid":"e2","type":"upsert","table":"objectifs","record":{"id":"f1"}})"}) {
    const auto r = muter(alice_, corps);
    ASSERT_EQ(r.code, 200) << r.corpsEntier();
    EXPECT_EQ(corpsJson(r).at("record").at("est_exemple"), true) << corps;
  }
}

TEST_F(Protocole, RolesEtParametres) {
  constexpr const char* kIllisible =
      "Changement illisible par l'appareil maître (texte JSON invalide, caractère isolé ou imbrication trop profonde).";
  // Forty nested arrays inside the body and record objects give a depth that must be rejected as
  // unreadable, with the same message as invalid JSON.
  const std::string tropImbrique = R"({"op_uuid":"k","type":"upsert","table":"objectifs","record":{"id":"x","t":)" +
                                   std::string(40, '[') + std::string(40, ']') + "}}";
  struct Cas { const std::string* jeton; const char* corps; int code; const char* erreur; };
  // Each case isolates one refusal. bob may not write at all and olga may not delete. A missing
  // table or op_uuid gets the same message. comptes is not a mutable table. An empty id counts as
  // missing, a delete needs an id, and a null token sends no session.
  const Cas cas[] = {
      {&bob_, R"({"op_uuid":"a","type":"upsert","table":"objectifs","record":{"id":"x"}})", 403,
       "Rôle Lecteur : accès strictement en lecture seule."},
      {&olga_, R"({"op_uuid":"b","type":"delete","table":"objectifs","id":"f1"})", 403,
       "Rôle Opérateur : suppression réservée au Gestionnaire ou au Propriétaire."},
      {&alice_, R"({"type":"upsert","table":"objectifs","record":{"id":"x"}})", 400,
       "Paramètres de mutation incomplets (table/op_uuid)."},
      {&alice_, R"({"op_uuid":"c","type":"upsert","record":{"id":"x"}})", 400,
       "Paramètres de mutation incomplets (table/op_uuid)."},
      {&alice_, "pas du json", 400, kIllisible},
      {&alice_, R"({"op_uuid":"j","type":"upsert","table":"objectifs","record":{"id":"x","t":"\ud800"}})", 400, kIllisible},
      {&alice_, tropImbrique.c_str(), 400, kIllisible},
      {&alice_, R"({"op_uuid":"d","type":"upsert","table":"comptes","record":{"id":"x"}})", 400,
       "Table inconnue sur l'appareil maître."},
      {&alice_, R"({"op_uuid":"e","type":"upsert","table":"objectifs"})", 400, "Enregistrement manquant."},
      {&alice_, R"({"op_uuid":"f","type":"upsert","table":"objectifs","record":{"id":""}})", 400,
       "Identifiant d'enregistrement manquant."},
      {&alice_, R"({"op_uuid":"g","type":"delete","table":"objectifs"})", 400, "Identifiant à supprimer manquant."},
      {&alice_, R"({"op_uuid":"h","type":"vider","table":"objectifs"})", 400, "Type de mutation inconnu."},
      {nullptr, R"({"op_uuid":"i","type":"upsert","table":"objectifs","record":{"id":"x"}})", 401,
       "Jeton de session manquant."},
  };
  const auto avant = revision();
  for (const auto& c : cas) {
    // A null jeton is sent as an empty token.
    const auto r = muter(c.jeton ? *c.jeton : "", c.corps);
    EXPECT_EQ(r.code, c.code) << c.corps;
    // The whole body must equal {ok:false, erreur} exactly, so a refusal carries no other field.
    EXPECT_EQ(corpsJson(r), json::parse(std::string(R"({"ok":false,"erreur":")") + c.erreur + "\"}")) << c.corps;
  }
  // Aucun refus ne change l'état.
  EXPECT_EQ(revision(), avant);
  // Refused mutations queue nothing and are not remembered. So op_uuid j, already used by the
  // refused lone-surrogate case, is applied normally for olga just below.
  EXPECT_TRUE(tirer().at("mutations").as_array().empty());
  // L'opérateur crée et modifie.
  EXPECT_EQ(muter(olga_, R"({"op_uuid":"j","type":"upsert","table":"epargne","record":{"id":"e1"}})").code, 200);
}

TEST_F(Protocole, IdempotenceSurMilleOperations) {
  const std::string corps = R"({"op_uuid":"u0","type":"upsert","table":"epargne","record":{"id":"e0"}})";
  // u0 is applied once; its revision is kept to check that the replay reports it unchanged.
  ASSERT_EQ(muter(alice_, corps).code, 200);
  const auto rev = revision();
  const auto r = muter(alice_, corps);
  EXPECT_EQ(r.code, 200);
  EXPECT_EQ(corpsJson(r), json::parse(R"({"ok":true,"idempotent":true,"revision":)" + std::to_string(rev) + "}"));
  // The replay answers idempotent and queues no second copy of u0.
  EXPECT_EQ(tirer().at("mutations").as_array().size(), 1u);
  // Passé 1000 opérations plus récentes, la première peut s'appliquer de nouveau.
  for (int i = 1; i <= 1000; ++i)
    ASSERT_EQ(muter(alice_, R"({"op_uuid":"u)" + std::to_string(i) +
                                R"(","type":"upsert","table":"epargne","record":{"id":"e1"}})")
                  .code,
              200);
  // After u1 to u1000, the remembered list holds exactly the last 1000 op_uuids. u0 has been
  // dropped and u1 is now the oldest, so a resend of u0 would be applied again.
  std::lock_guard v(t_.etat->verrou);
  EXPECT_EQ(t_.etat->applied_op_uuids.size(), 1000u);
  EXPECT_EQ(t_.etat->applied_op_uuids.front(), "u1");
}

TEST_F(Protocole, SuppressionEtMarques) {
  // Une suppression d'id absent répond 200, pose une marque et augmente la révision.
  const auto avant = revision();
  // Deleting an absent id still succeeds, raises the revision by one and leaves a tombstone.
  auto r = muter(alice_, R"({"op_uuid":"d1","type":"delete","table":"objectifs","id":"absent"})");
  EXPECT_EQ(r.code, 200);
  EXPECT_EQ(corpsJson(r), json::parse(R"({"ok":true,"revision":)" + std::to_string(avant + 1) + "}"));
  r = muter(alice_, R"({"op_uuid":"d2","type":"delete","table":"objectifs","id":"f1"})");
  auto snap = instantane(bob_);
  // After d2 removes f1, no objectifs remain. The principal's f9 mark stays first, then the
  // server's own marks follow in order. Only f1, which existed, carries its deleted version 5.
  EXPECT_TRUE(snap.at("tables").at("objectifs").as_array().empty());
  EXPECT_EQ(snap.at("tombstones"), json::parse(R"([
      {"table":"objectifs","id":"f9","deleted_at":"2025-12-02T08:00:00.000Z","deleted_by":"alice"},
      {"table":"objectifs","id":"absent","deleted_at":"2026-01-01T00:00:00.000Z","deleted_by":"Alice"},
      {"table":"objectifs","id":"f1","deleted_at":"2026-01-01T00:00:00.000Z","deleted_by":"Alice","version":5}])"));
  // Une fiche recréée efface sa marque.
  muter(alice_, R"({"op_uuid":"d3","type":"upsert","table":"objectifs","record":{"id":"f9"}})");
  // Recreating f9 with d3 removes its mark, leaving those of absent and f1.
  EXPECT_EQ(instantane(bob_).at("tombstones").as_array().size(), 2u);
  // Version de base : celle de la copie du serveur avant le changement, 0 pour une fiche absente.
  const auto lot = tirer();
  // base_version is read from the server's copy just before each change. It is 0 for absent, 5 for
  // f1, and 0 for f9, which was deleted when d3 arrived. The recreated f9 starts again at version
  // 1.
  EXPECT_EQ(lot.at("mutations"), json::parse(R"([
      {"op_uuid":"d1","type":"delete","table":"objectifs","id":"absent","utilisateur":"Alice","base_version":0,"base_op_uuid":null},
      {"op_uuid":"d2","type":"delete","table":"objectifs","id":"f1","utilisateur":"Alice","base_version":5,"base_op_uuid":null},
      {"op_uuid":"d3","type":"upsert","table":"objectifs","utilisateur":"Alice","base_version":0,"base_op_uuid":null,
       "record":{"id":"f9","version_enregistrement":1,"op_uuid":"d3","cree_le":"2026-01-01T00:00:00.000Z",
                 "modifie_le":"2026-01-01T00:00:00.000Z","est_formation":false,"est_exemple":false}}])"));
}

TEST_F(Protocole, FicheSupprimeePendantSaModification) {
  // Marques du principal : avec la version supprimée, ou sans (anciennes marques).
  t_.publier(R"({"tombstones":[
      {"table":"objectifs","id":"g1","deleted_at":"2025-12-03T08:00:00.000Z","deleted_by":"awa","version":5},
      {"table":"objectifs","id":"g2","deleted_at":"2025-12-03T08:00:00.000Z","deleted_by":"awa","version":5},
      {"table":"objectifs","id":"g3","deleted_at":"2025-12-03T08:00:00.000Z","deleted_by":"awa","version":5},
      {"table":"objectifs","id":"g4","deleted_at":"2025-12-03T08:00:00.000Z","deleted_by":"awa","version":5},
      {"table":"objectifs","id":"g5","deleted_at":"2025-12-03T08:00:00.000Z","deleted_by":"awa","version":5},
      {"table":"objectifs","id":"h1","deleted_at":"2025-12-03T08:00:00.000Z","deleted_by":"awa"},
      {"table":"objectifs","id":"h2","deleted_at":"2025-12-03T08:00:00.000Z","deleted_by":"awa"}]})");
  struct Cas { const char* nom; const char* id; const char* suite; int code; std::int64_t version; };
  // A base that is not above the deleted version conflicts, so g1 (5) and g2 (3) get 409, while g3
  // with base 6 wins and becomes 6 + 1 = 7. Without a base, g4 is recreated after the deleted
  // version at 5 + 1 = 6, as is the forced g5. For a mark with no version, base 2 conflicts, and
  // only base 0 is accepted, starting at version 1.
  const Cas cas[] = {
      {"base égale à la version supprimée", "g1", R"("base_version":5)", 409, 0},
      {"base plus ancienne", "g2", R"("base_version":3)", 409, 0},
      {"base plus récente que la marque", "g3", R"("base_version":6)", 200, 7},
      {"sans base : recréée à la suite", "g4", R"("force":false)", 200, 6},
      {"forcée", "g5", R"("base_version":5,"force":true)", 200, 6},
      {"marque sans version", "h1", R"("base_version":2)", 409, 0},
      {"marque sans version, base 0", "h2", R"("base_version":0)", 200, 1},
  };
  for (const auto& c : cas) {
    const auto avant = revision();
    // Builds each body from the case's id and extra fields, with op_uuid op-<id>.
    const auto r = muter(alice_, std::string(R"({"op_uuid":"op-)") + c.id + R"(","type":"upsert","table":"objectifs",)" +
                                     c.suite + R"(,"record":{"id":")" + c.id + R"("}})");
    ASSERT_EQ(r.code, c.code) << c.nom << " " << r.corpsEntier();
    if (c.code == 409) {
      // The refusal carries the whole mark, the deleter's name in the message and the unchanged
      // revision. Only the g marks add version 5.
      EXPECT_EQ(corpsJson(r), json::parse(std::string(R"({"ok":false,"conflict":true,"supprimee":true,
          "erreur":"Cette fiche a été supprimée par awa pendant votre modification.",
          "tombstone":{"table":"objectifs","id":")") + c.id + R"(","deleted_at":"2025-12-03T08:00:00.000Z",
          "deleted_by":"awa")" + (c.id[0] == 'g' ? R"(,"version":5)" : "") + R"(},"revision":)" +
                                            std::to_string(avant) + "}"))
          << c.nom;
      EXPECT_EQ(revision(), avant);
    } else {
      EXPECT_EQ(corpsJson(r).at("record").at("version_enregistrement"), c.version) << c.nom;
    }
  }
  // Marques restantes : celles des conflits, la fiche recréée n'en a plus.
  std::vector<std::string> restantes;
  const auto marques = instantane(bob_).at("tombstones");
  for (const auto& m : marques.as_array()) restantes.emplace_back(m.at("id").as_string());
  // The accepted upserts cleared the marks of g3, g4, g5 and h2. The three conflicting marks
  // remain, in their published order.
  EXPECT_EQ(restantes, (std::vector<std::string>{"g1", "g2", "h1"}));

  // La suppression par le serveur porte la version supprimée, que la recréation continue.
  ASSERT_EQ(muter(alice_, R"({"op_uuid":"s1","type":"delete","table":"objectifs","id":"f1"})").code, 200);
  // f1 had version 5 when alice deleted it, so olga's edit from base 5 meets a mark with version
  // 5. It conflicts, and the message names Alice.
  const auto conflit = muter(olga_, R"({"op_uuid":"s2","type":"upsert","table":"objectifs","base_version":5,
                                        "record":{"id":"f1"}})");
  ASSERT_EQ(conflit.code, 409);
  EXPECT_EQ(corpsJson(conflit).at("erreur"), "Cette fiche a été supprimée par Alice pendant votre modification.");
  EXPECT_EQ(corpsJson(conflit).at("tombstone").at("version"), 5);
  const auto force = muter(olga_, R"({"op_uuid":"s3","type":"upsert","table":"objectifs","base_version":5,"force":true,
                                      "record":{"id":"f1"}})");
  // The forced recreation continues the deleted version: 5 + 1 = 6.
  EXPECT_EQ(corpsJson(force).at("record").at("version_enregistrement"), 6);
}

TEST_F(Protocole, InstantaneLuParUnAppareilSecondaire) {
  // Olga's snapshot carries the current revision, the principal's structure, her own account and
  // the two tables of the typical snapshot.
  const auto v = instantane(olga_).as_object();
  EXPECT_EQ(v.at("ok"), true);
  EXPECT_EQ(v.at("revision"), revision());
  EXPECT_EQ(v.at("structure"), json::parse(R"({"nomOrganisme":"Coopérative Awa"})"));
  EXPECT_EQ(v.at("compte"), json::parse(R"({"id":"c3","identifiant":"olga","nom_complet":"Olga","role":"operateur",
                                             "actif":true})"));
  EXPECT_EQ(v.at("tables").as_object().size(), 2u);
  // Le texte servi suit chaque changement (pas de copie périmée).
  muter(alice_, R"({"op_uuid":"s1","type":"upsert","table":"epargne","record":{"id":"e1"}})");
  // The served text follows alice's write to epargne at once, with no stale copy from before the
  // change.
  EXPECT_EQ(instantane(olga_).at("tables").at("epargne").as_array().size(), 1u);
  t_.publier(R"({"tables":{"epargne":[]}, "tombstones":[]})");
  const auto apres = instantane(olga_);
  // The new publication empties epargne, but e1 still appears because s1 has not been pulled and
  // is replayed on top. The published empty tombstones list replaces the previous one.
  EXPECT_EQ(apres.at("tables").at("epargne").as_array().size(), 1u);  // pas encore tiré : rejoué
  EXPECT_TRUE(apres.at("tombstones").as_array().empty());
}

// Le texte des tables, gardé toute une révision, est fait une fois par révision et à sa taille juste
// (la croissance par doublement en laissait jusqu'à la moitié vide), qu'il grandisse ou rapetisse.
TEST_F(Protocole, TexteDesTablesUnParRevisionALaTailleJuste) {
  // Builds one table of n records of about 325 bytes each, so the text size follows n. The loop
  // runs 6000, then 9000, then 1500 records, to check both growth and shrinkage.
  auto grandes = [](int fiches) {
    json::array lignes;
    for (int i = 0; i < fiches; ++i) lignes.push_back(json::object{{"id", "g" + std::to_string(i)}, {"note", std::string(300, 'n')}});
    return json::serialize(json::object{{"tables", json::object{{"grosse", std::move(lignes)}}}});
  };
  for (const int fiches : {6000, 9000, 1500}) {
    t_.publier(grandes(fiches));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(instantane(bob_).at("tables").at("grosse").as_array().size(), std::size_t(fiches));
    std::lock_guard v(t_.etat->verrou);
    // Three reads of one revision must not build extra texts: exactly one table text is alive.
    EXPECT_EQ(t_.etat->textesTablesVivants->load(), 1u);
    const auto& texte = *t_.etat->tablesSerialisees;
    // Unused capacity is bounded by size/32 + 4096. For 1500 records, about 487 000 bytes of text,
    // that allows roughly 15 200 + 4096 spare bytes, far less than a doubled buffer could leave.
    EXPECT_LE(texte.capacity() - texte.size(), texte.size() / 32 + 4096) << fiches << " fiches";
  }
}

TEST_F(Protocole, ApplicationDeLInstantaneCleParCle) {
  // Changements en attente rejoués sur le nouvel instantané, dans l'ordre.
  muter(alice_, R"({"op_uuid":"r1","type":"upsert","table":"objectifs","record":{"id":"f1","titre":"A"}})");
  muter(alice_, R"({"op_uuid":"r2","type":"upsert","table":"epargne","record":{"id":"e1"}})");
  muter(alice_, R"({"op_uuid":"r3","type":"delete","table":"epargne","id":"e1"})");
  muter(alice_, R"({"op_uuid":"r4","type":"upsert","table":"objectifs","record":{"id":"n2"}})");
  const auto avant = revision();
  // The publication mixes values of the wrong type with usable keys. Only values of the expected
  // type replace the current ones, and the four pending changes are replayed over the result.
  t_.publier(R"({"app_nom":3,"structure":"non","comptes":{},
                 "tables":{"objectifs":[{"id":"f1","titre":"principal","version_enregistrement":7}],
                           "epargne":[{"id":"e1"},{"id":"e2"}],"autre":5}})");
  std::lock_guard v(t_.etat->verrou);
  auto& e = *t_.etat;
  // The publication counts as one revision step, however many changes are replayed.
  EXPECT_EQ(e.revision, avant + 1);
  EXPECT_EQ(e.app_nom, "NAKORI Velorane");              // pas un texte : gardé
  EXPECT_EQ(e.structure->at("nomOrganisme"), "Coopérative Awa");
  EXPECT_EQ(e.comptes.size(), 5u);                       // pas un tableau : gardés
  EXPECT_EQ(e.tables.at("objectifs").as_array().size(), 2u);
  // r1 overrides the principal's f1 title with A, and r4 adds n2, giving two records.
  EXPECT_EQ(e.tables.at("objectifs").as_array()[0].at("titre"), "A");
  // r2 then r3 replay as a create and then a delete of e1, so the principal's e1 is gone and only
  // e2 remains.
  EXPECT_EQ(e.tables.at("epargne"), json::parse(R"([{"id":"e2"}])"));
  // A table key outside the usual ones is taken as published, even when it is a number.
  EXPECT_EQ(e.tables.at("autre"), 5);
  EXPECT_EQ(e.tombstones.size(), 2u);                    // clé absente : gardées (f9 et e1)
}

TEST_F(Protocole, TirageEnDeuxTempsJusquALAcquittement) {
  // The principal's side goes through the command table. The pull command returns the batch as
  // text, and the acknowledge command takes op_uuids and reports how many remain.
  TableCommandes commandes;
  enregistrerCommandesWifi(commandes, *t_.etat);
  auto tirerParCommande = [&] {
    return json::parse(commandes.executer("tirer_mutations_wifi", {}).valeur().as_string()).as_object();
  };
  auto ops = [](const json::object& lot) {
    std::vector<std::string> r;
    for (const auto& m : lot.at("mutations").as_array()) r.emplace_back(m.at("op_uuid").as_string());
    return r;
  };
  auto acquitter = [&](json::array opUuids) {
    const auto r = commandes.executer("acquitter_mutations_wifi", {{"opUuids", std::move(opUuids)}});
    return r.ok() ? json::parse(r.valeur().as_string()) : json::value(r.erreur());
  };
  auto lot = tirerParCommande();
  // The first pull has nothing pending. It has no mutations, null account and invitation updates,
  // and the three sessions opened in SetUp.
  EXPECT_EQ(lot.at("mutations"), json::array());
  EXPECT_TRUE(lot.at("comptes_maj").is_null());
  EXPECT_TRUE(lot.at("invitations_maj").is_null());
  EXPECT_EQ(lot.at("sessions").as_array().size(), 3u);

  for (const char* op : {"p1", "p2", "p3"})
    ASSERT_EQ(muter(olga_, std::string(R"({"op_uuid":")") + op + R"(","type":"upsert","table":"epargne","record":{"id":")" +
                               op + R"("}})")
                  .code,
              200);
  // rev is read after p1 to p3 have been applied. Pulling twice must return the same three and
  // leave the revision unchanged.
  const auto rev = revision();
  // Tiré, non acquitté : rendu de nouveau, dans l'ordre, sans changer la révision.
  lot = tirerParCommande();
  EXPECT_EQ(ops(lot), (std::vector<std::string>{"p1", "p2", "p3"}));
  EXPECT_EQ(lot.at("mutations").as_array()[0].at("utilisateur"), "olga");
  EXPECT_EQ(lot.at("revision"), rev);
  EXPECT_EQ(ops(tirerParCommande()), (std::vector<std::string>{"p1", "p2", "p3"}));
  EXPECT_EQ(revision(), rev);

  // Acquittement partiel ; un identifiant inconnu est sans effet.
  EXPECT_EQ(acquitter({"p1", "inconnu"}), json::parse(R"({"ok":true,"restants":2})"));
  EXPECT_EQ(acquitter({"inconnu"}), json::parse(R"({"ok":true,"restants":2})"));
  // Only p1 has left the queue; p2 and p3 keep their order.
  EXPECT_EQ(ops(tirerParCommande()), (std::vector<std::string>{"p2", "p3"}));
  // Le fichier ne garde que les changements non acquittés.
  {
    std::ifstream f(t_.fichierEtat());
    const auto fichier = json::parse(std::string(std::istreambuf_iterator<char>(f), {}));
    // The state file is read back from disk: its pending list now holds only p2 and p3.
    EXPECT_EQ(fichier.at("pending").as_array().size(), 2u);
  }
  // Un instantané sans eux les montre encore aux appareils.
  t_.publier(R"({"tables":{"epargne":[]}})");
  // The two unacknowledged records reappear over the empty published table.
  EXPECT_EQ(instantane(bob_).at("tables").at("epargne").as_array().size(), 2u);

  // Après un redémarrage, ils reviennent au tirage.
  t_.recreer();
  t_.publier(essai::instantaneType());
  {
    std::lock_guard v(t_.etat->verrou);
    // After recreation, the typical snapshot is published first, and only then is the state file
    // reloaded. The pending changes come back from that file.
    rechargerFichierEtat(*t_.etat);
  }
  TableCommandes apres;
  // Commands are registered again on the current state after recreation.
  enregistrerCommandesWifi(apres, *t_.etat);
  lot = json::parse(apres.executer("tirer_mutations_wifi", {}).valeur().as_string()).as_object();
  EXPECT_EQ(ops(lot), (std::vector<std::string>{"p2", "p3"}));
  EXPECT_EQ(json::parse(apres.executer("acquitter_mutations_wifi", {{"opUuids", {"p2", "p3"}}}).valeur().as_string()),
            json::parse(R"({"ok":true,"restants":0})"));
  // Once both are acknowledged, nothing is left to pull.
  EXPECT_EQ(json::parse(apres.executer("tirer_mutations_wifi", {}).valeur().as_string()).at("mutations"), json::array());

  // Seules les sessions actives sont rendues.
  t_.avancer(301000);
  // 301 000 ms later, just over five minutes, none of the three sessions is reported as active.
  EXPECT_TRUE(tirer().at("sessions").as_array().empty());
}

}  // namespace
}  // namespace nakori::lan
