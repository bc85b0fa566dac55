/*
 * Applies a secondary device's change to the server's copy of the tables, either by creating or
 * replacing a record or by deleting one and leaving a tombstone marker. Each path first checks the
 * id and versions against the stored row or its latest marker, then snapshots the affected rows
 * and markers with `releve` before changing anything. `accepter` then queues the change in
 * `pending`, bumps `revision` and asks for a state-file write. When a state file path exists, the
 * snapshot is registered under that write's number so a failed write can undo the change.
 */
#include "lan/changements.h"

#include <algorithm>
#include <optional>

#include "lan/annulation.h"
#include "lan/etat_serveur_wifi.h"
#include "lan/fichier_etat.h"
#include "lan/horloge.h"
#include "lan/json_outils.h"

namespace nakori::lan {
namespace {

namespace json = boost::json;

// Oldest entries beyond this count are dropped from `applied_op_uuids` and kept in the undo
// record, so a failed write can put them back.
constexpr std::size_t kOperationsGardees = 1000;
// Compared with `id.size()`, so the limit counts string bytes.
constexpr std::size_t kIdMax = 256;  // octets
// Les versions restent des entiers que l'interface représente exactement (2^53 − 1).
constexpr std::uint64_t kVersionMax = (std::uint64_t{1} << 53) - 1;

// Version de base : absente (ou null) → aucune ; sinon un entier de [0, 2^53 − 1], sinon invalide.
std::optional<std::optional<std::uint64_t>> lireVersionBase(const json::value& corps) {
  // The outer optional empty means invalid, and an engaged but empty inner one means no base
  // version. For example, 2^53 is rejected while 0 is accepted.
  const auto* v = champ(corps, "base_version");
  if (!v || v->is_null()) return std::optional<std::uint64_t>();
  const auto n = entierNonSigne(v);
  if (!n || *n > kVersionMax) return std::nullopt;
  return n;
}

// La dernière marque de la fiche, s'il y en a une.
const json::value* marqueDe(const EtatServeurWifi& etat, std::string_view table, std::string_view id) {
  const auto& t = etat.tombstones;
  // Searches from the end, so if several markers match, the most recently appended one is
  // returned.
  const auto it = std::find_if(t.rbegin(), t.rend(), [&](const json::value& m) { return estMarqueDe(m, table, id); });
  return it == t.rend() ? nullptr : &*it;
}

void retirerMarques(EtatServeurWifi& etat, std::string_view table, std::string_view id) {
  auto& t = etat.tombstones;
  // Removes every marker for this table and id, not only the latest.
  t.erase(std::remove_if(t.begin(), t.end(), [&](const json::value& m) { return estMarqueDe(m, table, id); }), t.end());
}

// Must run before any mutation, because it captures the rows and markers the undo will restore.
ChangementNonDurable releve(const EtatServeurWifi& etat, const Changement& c, const std::string& id) {
  ChangementNonDurable a;
  a.op = c.op;
  a.table = c.table;
  a.id = id;
  a.fiches = releverFiches(etat.tables, c.table, id);
  a.marques = releverMarques(etat.tombstones, c.table, id);
  return a;
}

// Le changement est accepté : en attente pour le principal, révision ; la réponse attendra que le
// fichier d'état le porte, et sans lui le changement sera défait.
ReponseHttp accepter(EtatServeurWifi& etat, json::object changement, ChangementNonDurable annulation,
                     json::object reponse) {
  // The change is queued and the revision bumped before the write is requested, so the write
  // carries them.
  etat.pending.emplace_back(std::move(changement));
  ++etat.revision;
  etat.donneesModifiees();
  const auto numero = demanderEcriture(etat);
  // With no state file path, no undo is registered, though the response still requires the write.
  if (cheminFichierEtat(etat.env, etat.identifiant_paquet)) {
    annulation.numero = numero;
    noterNonDurable(etat, std::move(annulation));
  }
  reponse["revision"] = etat.revision;
  auto r = reponseJson(200, reponse);
  // The write number and `exigeEcriture` let the caller hold the reply until that write completes.
  r.ecriture = numero;
  r.exigeEcriture = true;
  return r;
}

ReponseHttp conflitSupprimee(const EtatServeurWifi& etat, const json::value& marque) {
  // Used when the marker has no text author.
  const auto auteur = estTexte(marque, "deleted_by") ? texteDe(marque, "deleted_by") : std::string("un autre appareil");
  return reponseJson(409, json::object{{"ok", false},
                                       {"conflict", true},
                                       {"supprimee", true},
                                       {"erreur", "Cette fiche a été supprimée par " + auteur + " pendant votre modification."},
                                       {"tombstone", marque},
                                       {"revision", etat.revision}});
}

}  // namespace

ReponseHttp appliquerUpsert(EtatServeurWifi& etat, const json::value& corps, const Changement& c) {
  const auto* r = champ(corps, "record");
  if (!r || !r->is_object()) return refus(400, "Enregistrement manquant.");
  const auto id = texteDe(*r, "id");
  if (id.empty()) return refus(400, "Identifiant d'enregistrement manquant.");
  if (id.size() > kIdMax) return refus(400, "Identifiant d'enregistrement trop long (256 caractères au plus).");
  const auto lue = lireVersionBase(corps);
  if (!lue) return refus(400, "Version de base invalide : entier de 0 à 9007199254740991 attendu.");
  const auto base = *lue;

  // `operator[]` inserts a null entry for an unknown table, which the next line turns into an
  // empty array.
  auto& valeurTable = etat.tables[c.table];
  if (valeurTable.is_null()) valeurTable = json::array();
  if (!valeurTable.is_array()) return refus(400, "Table illisible sur l'appareil maître.");
  auto& lignes = valeurTable.get_array();
  auto it = std::find_if(lignes.begin(), lignes.end(), [&](const json::value& e) { return memeId(e, id); });

  const auto maintenant = isoMillisecondes(etat.maintenant());
  std::uint64_t precedente = 0;  // version de la copie du serveur avant ce changement
  json::value opPrecedente = nullptr;  // et son op_uuid : même numéro ne veut pas dire même contenu
  std::uint64_t plancher = 0;    // la nouvelle version le dépasse
  json::value creation = json::string(maintenant);
  if (it != lignes.end()) {
    // A stored row without a readable version counts as version 1.
    precedente = entierNonSigne(*it, "version_enregistrement").value_or(1);
    if (const auto* o = champ(*it, "op_uuid"); o && o->is_string()) opPrecedente = *o;
    // The conflict needs a base version, verification enabled and an older base. With stored
    // version 5, base 3 returns 409 with the current row, while base 5 passes and yields version
    // 6.
    if (base && c.verifier && *base < precedente)
      return reponseJson(409, json::object{{"ok", false},
                                           {"conflict", true},
                                           {"erreur", "Conflit de version : cette fiche a été modifiée ailleurs."},
                                           {"current", *it},
                                           {"revision", etat.revision}});
    // A forced send with base 8 over stored version 5 gives a floor of 8 and a new version of 9.
    plancher = std::max(precedente, base.value_or(0));
    if (const auto* cree = champ(*it, "cree_le"); cree && cree->is_string()) creation = *cree;
  } else if (const auto* marque = marqueDe(etat, c.table, id)) {
    // Supprimée pendant que l'appareil la modifiait : conflit, sauf envoi forcé qui la recrée en
    // continuant ses versions.
    const auto versionSupprimee = entierNonSigne(*marque, "version");
    // With a marker at version 4, base 4 conflicts, while base 5 recreates the record at version
    // 6. A base of 0 or none never conflicts.
    if (c.verifier && base && *base >= 1 && (!versionSupprimee || *versionSupprimee >= *base))
      return conflitSupprimee(etat, *marque);
    plancher = std::max(versionSupprimee.value_or(0), base.value_or(0));
  }
  // Keeps `plancher + 1` within the exactly representable range.
  if (plancher >= kVersionMax) return refus(400, "Version d'enregistrement hors limites.");

  auto annulation = releve(etat, c, id);
  // Starts from the client's record, then the server-owned fields below overwrite whatever the
  // client sent.
  json::object record = r->get_object();
  record["version_enregistrement"] = plancher + 1;
  record["op_uuid"] = c.op;
  record["cree_le"] = std::move(creation);
  record["modifie_le"] = maintenant;
  record["est_formation"] = false;
  // Seul l'appareil maître fait des exemples : une fiche garde ce qu'elle était, une nouvelle n'en est pas.
  record["est_exemple"] = it != lignes.end() && estVrai(*it, "est_exemple");
  if (it != lignes.end()) *it = record;
  else lignes.push_back(record);

  // Any marker for this id is dropped because the record exists again.
  retirerMarques(etat, c.table, id);  // la fiche vit de nouveau
  etat.applied_op_uuids.push_back(c.op);
  // Trims oldest first, moving each removed id into the undo record.
  while (etat.applied_op_uuids.size() > kOperationsGardees) {
    annulation.operationsOtees.push_back(std::move(etat.applied_op_uuids.front()));
    etat.applied_op_uuids.pop_front();
  }
  // For a new record, `base_version` is 0 and `base_op_uuid` null.
  return accepter(etat,
                  json::object{{"op_uuid", c.op}, {"type", "upsert"}, {"table", c.table}, {"record", record},
                               {"utilisateur", c.acteur}, {"base_version", precedente},
                               {"base_op_uuid", std::move(opPrecedente)}},
                  std::move(annulation), json::object{{"ok", true}, {"record", record}});
}

ReponseHttp appliquerSuppression(EtatServeurWifi& etat, const json::value& corps, const Changement& c) {
  const auto id = texteDe(corps, "id");
  if (id.empty()) return refus(400, "Identifiant à supprimer manquant.");
  if (id.size() > kIdMax) return refus(400, "Identifiant d'enregistrement trop long (256 caractères au plus).");
  auto annulation = releve(etat, c, id);
  std::optional<std::uint64_t> supprimee;  // version de la fiche supprimée
  json::value opSupprimee = nullptr;
  // If the table is missing or not an array, nothing is removed, but a marker is still written.
  if (auto* v = etat.tables.if_contains(c.table); v && v->is_array()) {
    auto& lignes = v->get_array();
    const auto it = std::find_if(lignes.begin(), lignes.end(), [&](const json::value& e) { return memeId(e, id); });
    if (it != lignes.end()) {
      // The version comes from the first matching row, while the erase below removes every row
      // with this id.
      supprimee = entierNonSigne(*it, "version_enregistrement").value_or(1);
      if (const auto* o = champ(*it, "op_uuid"); o && o->is_string()) opSupprimee = *o;
    }
    lignes.erase(std::remove_if(lignes.begin(), lignes.end(), [&](const json::value& e) { return memeId(e, id); }),
                 lignes.end());
  }
  // Déjà supprimée : la marque précédente sait peut-être encore sa version.
  std::optional<std::uint64_t> versionMarque = supprimee;
  // When no row was found, the version falls back to the latest existing marker's version.
  if (!versionMarque)
    if (const auto* m = marqueDe(etat, c.table, id)) versionMarque = entierNonSigne(*m, "version");
  // Previous markers for this id are replaced by the single new one.
  retirerMarques(etat, c.table, id);
  json::object marque{
      {"table", c.table}, {"id", id}, {"deleted_at", isoMillisecondes(etat.maintenant())}, {"deleted_by", c.acteur}};
  // The version is omitted when it is unknown, which later makes a verified upsert with base ≥ 1
  // conflict.
  if (versionMarque) marque["version"] = *versionMarque;
  etat.tombstones.emplace_back(std::move(marque));
  etat.applied_op_uuids.push_back(c.op);  // la coupe à 1000 se fait au prochain upsert
  return accepter(etat,
                  json::object{{"op_uuid", c.op}, {"type", "delete"}, {"table", c.table}, {"id", id},
                               {"utilisateur", c.acteur}, {"base_version", supprimee.value_or(0)},
                               {"base_op_uuid", std::move(opSupprimee)}},
                  std::move(annulation), json::object{{"ok", true}});
}

}  // namespace nakori::lan
