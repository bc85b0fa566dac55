#include "lan/instantane.h"

#include <algorithm>

#include "lan/etat_serveur_wifi.h"
#include "lan/fichier_etat.h"
#include "lan/json_outils.h"
#include "lan/sessions.h"

namespace nakori::lan {
namespace {

namespace json = boost::json;

bool memeId(const json::value& element, std::string_view id) {
  const auto* v = champ(element, "id");
  return v && v->is_string() && v->get_string() == id;
}

}  // namespace

void rejouerChangement(json::object& tables, const json::value& changement) {
  const auto table = texteDe(changement, "table");
  if (table.empty()) return;
  auto& valeur = tables[table];  // créée vide au besoin
  if (valeur.is_null()) valeur = json::array();
  auto* lignes = valeur.if_array();
  if (!lignes) return;
  const auto type = texteDe(changement, "type");
  if (type == "upsert") {
    const auto* record = champ(changement, "record");
    if (!record) return;
    const auto id = texteDe(*record, "id");
    auto it = std::find_if(lignes->begin(), lignes->end(), [&](const json::value& e) { return memeId(e, id); });
    if (it != lignes->end()) *it = *record;
    else lignes->push_back(*record);
  } else if (type == "delete") {
    const auto id = texteDe(changement, "id");
    lignes->erase(std::remove_if(lignes->begin(), lignes->end(), [&](const json::value& e) { return memeId(e, id); }),
                  lignes->end());
  }
}

namespace {

// Le nouvel objet remplace l'ancien en gardant sa mémoire (un simple déplacement par affectation
// recopierait tout quand les ressources mémoire diffèrent).
template <class T>
void prendre(T& cible, T&& source) {
  T ancien(std::move(cible));
  std::destroy_at(&cible);
  std::construct_at(&cible, std::move(source));
}

}  // namespace

void appliquerInstantane(EtatServeurWifi& etat, json::object inst) {
  if (auto* v = inst.if_contains("app_nom"); v && v->is_string()) etat.app_nom = v->get_string();
  if (auto* v = inst.if_contains("app_version"); v && v->is_string()) etat.app_version = v->get_string();
  if (auto* v = inst.if_contains("identifiant_paquet"); v && v->is_string()) etat.identifiant_paquet = v->get_string();
  if (auto* v = inst.if_contains("structure"); v && v->is_object()) etat.structure.emplace(std::move(v->get_object()));

  if (auto* v = inst.if_contains("comptes"); v && v->is_array() && !etat.comptes_modifies) {
    prendre(etat.comptes, std::move(v->get_array()));
    // Une session dont le compte a disparu ou n'est plus actif est révoquée.
    for (auto& s : etat.sessions) {
      auto* session = s.if_object();
      if (!session) continue;
      const auto compteId = texteDe(s, "compte_id");
      const auto it = std::find_if(etat.comptes.begin(), etat.comptes.end(),
                                   [&](const json::value& c) { return memeId(c, compteId); });
      if (it == etat.comptes.end() || !estVrai(*it, "actif")) (*session)["revoquee"] = true;
    }
  }
  if (auto* v = inst.if_contains("invitations"); v && v->is_array() && !etat.invitations_modifiees)
    prendre(etat.invitations, std::move(v->get_array()));

  if (auto* v = inst.if_contains("tables"); v && v->is_object()) {
    json::object tables(std::move(v->get_object()));
    for (const auto& changement : etat.pending) rejouerChangement(tables, changement);
    prendre(etat.tables, std::move(tables));
  }
  if (auto* v = inst.if_contains("tombstones"); v && v->is_array()) prendre(etat.tombstones, std::move(v->get_array()));

  etat.donneesModifiees();
  ++etat.revision;
}

json::object tirerMutations(EtatServeurWifi& etat) {
  json::array mutations;
  prendre(mutations, std::move(etat.pending));
  etat.pending = json::array();
  // Les changements tirés quittent aussi le fichier d'état (sans attendre : le principal les tient).
  if (!mutations.empty()) demanderEcriture(etat);
  json::value comptes = nullptr, invitations = nullptr;
  if (etat.comptes_modifies) {
    etat.comptes_modifies = false;
    comptes = etat.comptes;
  }
  if (etat.invitations_modifiees) {
    etat.invitations_modifiees = false;
    invitations = etat.invitations;
  }
  return json::object{{"mutations", std::move(mutations)},
                      {"comptes_maj", std::move(comptes)},
                      {"invitations_maj", std::move(invitations)},
                      {"sessions", sessionsActives(etat.sessions, etat.maintenant())},
                      {"revision", etat.revision}};
}

}  // namespace nakori::lan
