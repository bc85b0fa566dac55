#include "lan/routes_donnees.h"

#include <algorithm>

#include <boost/json/serialize.hpp>

#include "lan/droits.h"
#include "lan/etat_serveur_wifi.h"
#include "lan/fichier_etat.h"
#include "lan/horloge.h"
#include "lan/json_outils.h"
#include "lan/sessions.h"

namespace nakori::lan {
namespace {

namespace json = boost::json;

constexpr std::size_t kOperationsGardees = 1000;
// Longueurs permises (octets) ; un identifiant d'opération est un UUID.
constexpr std::size_t kOperationMax = 128;
constexpr std::size_t kTableMax = 64;
constexpr std::size_t kIdMax = 256;
// Les versions restent des entiers que l'interface représente exactement (2^53 − 1).
constexpr std::uint64_t kVersionMax = (std::uint64_t{1} << 53) - 1;

// Version de base : absente (ou null) → aucune ; sinon un entier de [0, 2^53 − 1], sinon invalide.
std::optional<std::optional<std::uint64_t>> lireVersionBase(const json::value& corps) {
  const auto* v = champ(corps, "base_version");
  if (!v || v->is_null()) return std::optional<std::uint64_t>();
  const auto n = entierNonSigne(v);
  if (!n || *n > kVersionMax) return std::nullopt;
  return n;
}

bool memeId(const json::value& e, std::string_view id) {
  const auto* v = champ(e, "id");
  return v && v->is_string() && v->get_string() == id;
}

bool dejaAppliquee(const EtatServeurWifi& etat, std::string_view op) {
  return std::find(etat.applied_op_uuids.begin(), etat.applied_op_uuids.end(), op) != etat.applied_op_uuids.end();
}

void retirerTombstones(EtatServeurWifi& etat, std::string_view table, std::string_view id) {
  auto& t = etat.tombstones;
  t.erase(std::remove_if(t.begin(), t.end(),
                         [&](const json::value& m) {
                           const auto* tb = champ(m, "table");
                           return tb && tb->is_string() && tb->get_string() == table && memeId(m, id);
                         }),
          t.end());
}

// Le changement est accepté : en attente pour le principal, révision ; la réponse attendra que le
// fichier d'état le porte.
std::uint64_t accepter(EtatServeurWifi& etat, json::object changement) {
  etat.pending.emplace_back(std::move(changement));
  ++etat.revision;
  etat.donneesModifiees();
  return demanderEcriture(etat);
}

ReponseHttp upsert(EtatServeurWifi& etat, const json::value& corps, const std::string& table, const std::string& op,
                   const std::string& acteur, bool verifier) {
  const auto* r = champ(corps, "record");
  if (!r || !r->is_object()) return refus(400, "Enregistrement manquant.");
  const auto id = texteDe(*r, "id");
  if (id.empty()) return refus(400, "Identifiant d'enregistrement manquant.");
  if (id.size() > kIdMax) return refus(400, "Identifiant d'enregistrement trop long (256 caractères au plus).");
  const auto lue = lireVersionBase(corps);
  if (!lue) return refus(400, "Version de base invalide : entier de 0 à 9007199254740991 attendu.");
  const auto base = *lue;

  auto& valeurTable = etat.tables[table];
  if (valeurTable.is_null()) valeurTable = json::array();
  auto* lignes = valeurTable.if_array();
  if (!lignes) return refus(400, "Table illisible sur l'appareil maître.");
  auto it = std::find_if(lignes->begin(), lignes->end(), [&](const json::value& e) { return memeId(e, id); });

  const auto maintenant = isoMillisecondes(etat.maintenant());
  std::uint64_t version = 1;
  json::value creation = json::string(maintenant);
  if (it != lignes->end()) {
    const auto courante = entierNonSigne(*it, "version_enregistrement").value_or(1);
    if (base && verifier && *base < courante)
      return reponseJson(409, json::object{{"ok", false},
                                           {"conflict", true},
                                           {"erreur", "Conflit de version : cette fiche a été modifiée ailleurs."},
                                           {"current", *it},
                                           {"revision", etat.revision}});
    if (std::max(courante, base.value_or(0)) >= kVersionMax) return refus(400, "Version d'enregistrement hors limites.");
    version = std::max(courante, base.value_or(0)) + 1;
    if (const auto* c = champ(*it, "cree_le"); c && c->is_string()) creation = *c;
  }
  json::object record = r->get_object();
  record["version_enregistrement"] = version;
  record["op_uuid"] = op;
  record["cree_le"] = std::move(creation);
  record["modifie_le"] = maintenant;
  record["est_formation"] = false;
  if (it != lignes->end()) *it = record;
  else lignes->push_back(record);

  retirerTombstones(etat, table, id);
  etat.applied_op_uuids.push_back(op);
  while (etat.applied_op_uuids.size() > kOperationsGardees) etat.applied_op_uuids.pop_front();

  const auto ecriture = accepter(etat, json::object{{"op_uuid", op}, {"type", "upsert"}, {"table", table},
                                                   {"record", record}, {"utilisateur", acteur}});
  auto reponse = reponseJson(200, json::object{{"ok", true}, {"record", std::move(record)}, {"revision", etat.revision}});
  reponse.ecriture = ecriture;
  return reponse;
}

ReponseHttp supprimer(EtatServeurWifi& etat, const json::value& corps, const std::string& table, const std::string& op,
                      const std::string& acteur) {
  const auto id = texteDe(corps, "id");
  if (id.empty()) return refus(400, "Identifiant à supprimer manquant.");
  if (id.size() > kIdMax) return refus(400, "Identifiant d'enregistrement trop long (256 caractères au plus).");
  if (auto* v = etat.tables.if_contains(table); v && v->is_array()) {
    auto& lignes = v->get_array();
    lignes.erase(std::remove_if(lignes.begin(), lignes.end(), [&](const json::value& e) { return memeId(e, id); }),
                 lignes.end());
  }
  retirerTombstones(etat, table, id);
  etat.tombstones.emplace_back(json::object{
      {"table", table}, {"id", id}, {"deleted_at", isoMillisecondes(etat.maintenant())}, {"deleted_by", acteur}});
  etat.applied_op_uuids.push_back(op);  // la coupe à 1000 se fait au prochain upsert
  const auto ecriture = accepter(etat, json::object{{"op_uuid", op}, {"type", "delete"}, {"table", table}, {"id", id},
                                                   {"utilisateur", acteur}});
  auto reponse = reponseJson(200, json::object{{"ok", true}, {"revision", etat.revision}});
  reponse.ecriture = ecriture;
  return reponse;
}

}  // namespace

ReponseHttp routeSnapshot(EtatServeurWifi& etat, const RequeteHttp& requete) {
  auto v = verifierSession(etat, requete.jeton);
  if (!v.ok) return refus(401, v.erreur);
  // Les tables, souvent lourdes, sont sérialisées une fois par révision puis partagées.
  if (!etat.tablesSerialisees) etat.tablesSerialisees = std::make_shared<const std::string>(json::serialize(etat.tables));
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
  if (!v.ok) return refus(401, v.erreur);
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
  if (dejaAppliquee(etat, op))
    return reponseJson(200, json::object{{"ok", true}, {"idempotent", true}, {"revision", etat.revision}});
  // Le principal ne sait écrire que les tables de son dernier instantané : refuser ici évite de
  // bloquer son cycle sur ce changement et de perdre ceux qui suivent.
  if (!etat.tables.contains(table)) return refus(400, "Table inconnue sur l'appareil maître.");

  if (type == "upsert") return upsert(etat, corps, table, op, acteur, verifier);
  if (type == "delete") return supprimer(etat, corps, table, op, acteur);
  return refus(400, "Type de mutation inconnu.");
}

}  // namespace nakori::lan
