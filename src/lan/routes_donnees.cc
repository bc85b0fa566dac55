#include "lan/routes_donnees.h"

#include <algorithm>

#include <boost/json/serialize.hpp>
#include <boost/json/serializer.hpp>

#include "lan/annulation.h"
#include "lan/changements.h"
#include "lan/droits.h"
#include "lan/etat_serveur_wifi.h"
#include "lan/json_outils.h"
#include "lan/sessions.h"

namespace nakori::lan {
namespace {

namespace json = boost::json;

// Longueurs permises (octets) ; un identifiant d'opération est un UUID.
constexpr std::size_t kOperationMax = 128;
constexpr std::size_t kTableMax = 64;

// Texte compact de `v`, à sa taille juste : la croissance par doublement laisserait jusqu'à la moitié du
// bloc inutilisée aussi longtemps que la révision. `estimation` : taille attendue (la précédente).
std::string serialiserAuPlusJuste(const json::object& v, std::size_t estimation) {
  json::serializer sr;
  sr.reset(&v);
  std::string s(std::max<std::size_t>(estimation + estimation / 32, 4096), '\0');
  std::size_t n = 0;
  while (!sr.done()) {
    if (n == s.size()) s.resize(s.size() + s.size() / 2);
    n += sr.read(s.data() + n, s.size() - n).size();
  }
  s.resize(n);
  if (s.capacity() - n > n / 32 + 4096) s.shrink_to_fit();
  return s;
}

// Texte partagé des tables, compté vivant jusqu'à sa libération.
std::shared_ptr<const std::string> texteTables(EtatServeurWifi& etat) {
  auto texte = new std::string(serialiserAuPlusJuste(etat.tables, etat.tailleTablesPrecedente));
  etat.tailleTablesPrecedente = texte->size();
  ++*etat.textesTablesVivants;
  return std::shared_ptr<const std::string>(texte, [vivants = etat.textesTablesVivants](const std::string* t) {
    --*vivants;
    delete t;
  });
}

bool dejaAppliquee(const EtatServeurWifi& etat, std::string_view op) {
  return std::find(etat.applied_op_uuids.begin(), etat.applied_op_uuids.end(), op) != etat.applied_op_uuids.end();
}

}  // namespace

ReponseHttp routeSnapshot(EtatServeurWifi& etat, const RequeteHttp& requete) {
  auto v = verifierSession(etat, requete.jeton);
  if (!v.ok) return refusSession(v);
  // Un appareil ne voit pas un changement que le disque ne garde pas encore : la lecture attend son
  // écriture, puis se refait (sans lui si elle a échoué).
  if (!requete.recalculee)
    if (const auto attendue = derniereEcritureAttendue(etat)) {
      ReponseHttp r;
      r.ecriture = attendue;
      r.recalculer = true;
      return r;
    }
  // Les tables, souvent lourdes, sont sérialisées une fois par révision puis partagées.
  if (!etat.tablesSerialisees) etat.tablesSerialisees = texteTables(etat);
  if (!etat.tombstonesSerialises)
    etat.tombstonesSerialises = std::make_shared<const std::string>(json::serialize(etat.tombstones));
  std::string debut = "{\"ok\":true,\"revision\":" + std::to_string(etat.revision) + ",\"structure\":";
  debut += etat.structure ? json::serialize(*etat.structure) : "null";
  debut += ",\"compte\":" + json::serialize(compteSansSecrets(v.compte)) + ",\"tables\":";
  ReponseHttp r{200, std::string(kTypeJson), {}};
  r.corps.push_back({std::move(debut), nullptr});
  r.corps.push_back({{}, etat.tablesSerialisees});
  r.corps.push_back({",\"tombstones\":", nullptr});
  r.corps.push_back({{}, etat.tombstonesSerialises});
  r.corps.push_back({"}", nullptr});
  return r;
}

ReponseHttp routeMutate(EtatServeurWifi& etat, const RequeteHttp& requete, const json::value& corps) {
  auto v = verifierSession(etat, requete.jeton);
  if (!v.ok) return refusSession(v);
  const auto droits = droitsDuRole(roleDuCompte(v.compte));
  const json::value compte(std::move(v.compte));
  const auto acteur = estTexte(compte, "identifiant") ? texteDe(compte, "identifiant") : std::string("collab");
  const auto type = texteDe(corps, "type");
  const auto table = texteDe(corps, "table");
  const auto op = texteDe(corps, "op_uuid");
  const bool verifier = !estVrai(corps, "force");

  // Liste de rôles permis : un rôle vide, inconnu ou mal écrit n'a aucun droit.
  if (!droits.ecrire) return refus(403, kMessageLecteur);
  if (type == "delete" && !droits.supprimer) return refus(403, kMessageOperateur);
  if (table.empty() || op.empty()) return refus(400, "Paramètres de mutation incomplets (table/op_uuid).");
  if (op.size() > kOperationMax) return refus(400, "Identifiant d'opération trop long (128 caractères au plus).");
  if (table.size() > kTableMax) return refus(400, "Nom de table trop long (64 caractères au plus).");
  if (dejaAppliquee(etat, op)) {
    auto r = reponseJson(200, json::object{{"ok", true}, {"idempotent", true}, {"revision", etat.revision}});
    // Le premier envoi attend encore son écriture : la réponse aussi, et elle échoue avec elle.
    oublierDurables(etat);
    if (const auto* attente = changementNonDurable(etat, op)) {
      r.ecriture = attente->numero;
      r.exigeEcriture = true;
    }
    return r;
  }
  // Le principal ne sait écrire que les tables de son dernier instantané : refuser ici évite de
  // bloquer son cycle sur ce changement et de perdre ceux qui suivent.
  if (!etat.tables.contains(table)) return refus(400, "Table inconnue sur l'appareil maître.");

  const Changement changement{table, op, acteur, verifier};
  if (type == "upsert") return appliquerUpsert(etat, corps, changement);
  if (type == "delete") return appliquerSuppression(etat, corps, changement);
  return refus(400, "Type de mutation inconnu.");
}

}  // namespace nakori::lan
