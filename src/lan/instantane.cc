/*
 * Keeps the server's copy of the primary's data in step with it. A snapshot replaces metadata,
 * accounts, invitations, tables and tombstones key by key, and changes still pending are replayed
 * onto the new tables. tirerMutations hands out the pending changes already durable plus
 * server-side updates. acquitterMutations drops the changes the primary has stored and asks for a
 * state-file write when any are removed.
 */
#include "lan/instantane.h"

#include <algorithm>

#include "lan/annulation.h"
#include "lan/comptes_publies.h"
#include "lan/etat_serveur_wifi.h"
#include "lan/fichier_etat.h"
#include "lan/invitations_publiees.h"
#include "lan/json_outils.h"
#include "lan/sessions.h"

namespace nakori::lan {

namespace json = boost::json;

void rejouerChangement(json::object& tables, const json::value& changement) {
  const auto table = texteDe(changement, "table");
  if (table.empty()) return;
  // operator[] inserts a null entry for an unknown table, and the next line turns it into an empty
  // array; an existing non-array value leaves the change unapplied.
  auto& valeur = tables[table];  // créée vide au besoin
  if (valeur.is_null()) valeur = json::array();
  auto* lignes = valeur.if_array();
  if (!lignes) return;
  const auto type = texteDe(changement, "type");
  if (type == "upsert") {
    const auto* record = champ(changement, "record");
    if (!record) return;
    const auto id = texteDe(*record, "id");
    // Rows are matched by id, so an upsert overwrites the first matching row in place, keeping its
    // position, or appends the record.
    auto it = std::find_if(lignes->begin(), lignes->end(), [&](const json::value& e) { return memeId(e, id); });
    if (it != lignes->end()) *it = *record;
    else lignes->push_back(*record);
  } else if (type == "delete") {
    // A delete takes its id from the change itself, not from a record, and removes every row with
    // that id; an unknown type changes nothing.
    const auto id = texteDe(changement, "id");
    lignes->erase(std::remove_if(lignes->begin(), lignes->end(), [&](const json::value& e) { return memeId(e, id); }),
                  lignes->end());
  }
}

void appliquerInstantane(EtatServeurWifi& etat, json::object inst) {
  if (auto* v = inst.if_contains("app_nom"); v && v->is_string()) etat.app_nom = v->get_string();
  if (auto* v = inst.if_contains("app_version"); v && v->is_string()) etat.app_version = v->get_string();
  if (auto* v = inst.if_contains("identifiant_paquet"); v && v->is_string()) etat.identifiant_paquet = v->get_string();
  if (auto* v = inst.if_contains("structure"); v && v->is_object()) etat.structure.emplace(std::move(v->get_object()));

  const auto retenus = etat.premiersAcces.size() + etat.statutsInvitations.size();
  if (auto* v = inst.if_contains("comptes"); v && v->is_array()) appliquerComptes(etat, std::move(v->get_array()));
  if (auto* v = inst.if_contains("invitations"); v && v->is_array())
    appliquerInvitations(etat, std::move(v->get_array()));
  // Ce que l'instantané porte désormais quitte aussi le fichier d'état.
  if (etat.premiersAcces.size() + etat.statutsInvitations.size() < retenus) demanderEcriture(etat);

  if (auto* v = inst.if_contains("tables"); v && v->is_object()) {
    json::object tables(std::move(v->get_object()));
    oublierDurables(etat);
    // Pending changes are replayed in list order, each on the result of the one before, so several
    // changes to one row end with the latest.
    for (const auto& changement : etat.pending) {
      // Un changement pas encore gardé se défait ensuite sur ces nouvelles tables.
      if (!etat.nonDurables.empty()) releverAvantRejeu(etat, tables, texteDe(changement, "op_uuid"));
      rejouerChangement(tables, changement);
    }
    prendre(etat.tables, std::move(tables));
  }
  if (auto* v = inst.if_contains("tombstones"); v && v->is_array()) {
    prendre(etat.tombstones, std::move(v->get_array()));
    oublierMarquesNonDurables(etat);
  }

  etat.donneesModifiees();
  // The revision grows by one on every call, even when the snapshot held no recognised key.
  ++etat.revision;
}

json::object tirerMutations(EtatServeurWifi& etat) {
  // Un changement que le disque ne garde pas encore pourrait être défait : il attend.
  oublierDurables(etat);
  json::array mutations;
  mutations.reserve(etat.pending.size());
  for (const auto& c : etat.pending)
    if (etat.nonDurables.empty() || !changementNonDurable(etat, texteDe(c, "op_uuid"))) mutations.push_back(c);
  return json::object{{"mutations", std::move(mutations)},
                      {"comptes_maj", comptesARanger(etat)},
                      {"invitations_maj", invitationsARanger(etat)},
                      {"sessions", sessionsActives(etat.sessions, etat.maintenant())},
                      {"codes_refuses_minute", etat.freins.invitationTotal.nombre(etat.maintenant())},
                      {"revision", etat.revision}};
}

Acquittement acquitterMutations(EtatServeurWifi& etat, const std::set<std::string>& opUuids) {
  oublierDurables(etat);
  auto& p = etat.pending;
  const auto avant = p.size();
  p.erase(std::remove_if(p.begin(), p.end(),
                         [&](const json::value& c) {
                           const auto op = texteDe(c, "op_uuid");
                           // An acknowledged op_uuid whose change is not yet durable stays
                           // pending, so acknowledgement never drops a change the disk has not
                           // kept.
                           return opUuids.contains(op) && !changementNonDurable(etat, op);
                         }),
          p.end());
  Acquittement a{p.size(), 0};
  // ecriture stays 0 when nothing was removed, including when every op_uuid is unknown.
  if (p.size() != avant) a.ecriture = demanderEcriture(etat);
  return a;
}

}  // namespace nakori::lan
