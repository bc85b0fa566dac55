#include "lan/comptes_publies.h"

#include <algorithm>
#include <set>

#include "lan/annulation.h"
#include "lan/etat_serveur_wifi.h"
#include "lan/json_outils.h"

namespace nakori::lan {
namespace {

namespace json = boost::json;

void ecrireAcces(json::object& compte, const PremierAcces& a) {
  compte["sel_hex"] = a.sel;
  compte["pin_hash_hex"] = a.pin;
  compte["mot_de_passe_hash_hex"] = a.mdp;
  compte["premier_acces"] = false;
}

// Un compte publié qui porte encore l'ancien sel et `premier_acces` vrai est en retard : il reçoit
// le premier accès retenu.
bool reprendSiEnRetard(json::value& compte, const PremierAcces& a) {
  if (texteDe(compte, "sel_hex") != a.ancienSel || !estVrai(compte, "premier_acces")) return false;
  ecrireAcces(compte.as_object(), a);
  return true;
}

}  // namespace

bool noterPremierAcces(EtatServeurWifi& etat, json::object& compte, PremierAcces acces) {
  ecrireAcces(compte, acces);
  const auto* id = compte.if_contains("id");
  if (!id || !id->is_string()) return false;  // sans id, aucun instantané ne saurait le retrouver
  etat.premiersAcces[std::string(id->get_string())] = std::move(acces);
  return true;
}

void defairePremierAcces(EtatServeurWifi& etat, const std::string& compteId, const std::string& sel,
                         const json::object& avant) {
  const auto it = etat.premiersAcces.find(compteId);
  if (it == etat.premiersAcces.end() || it->second.sel != sel) return;  // remplacé depuis par le propriétaire
  etat.premiersAcces.erase(it);
  for (auto& c : etat.comptes) {
    if (!memeId(c, compteId) || texteDe(c, "sel_hex") != sel) continue;
    auto& o = c.as_object();
    for (const auto* cle : {"sel_hex", "pin_hash_hex", "mot_de_passe_hash_hex", "premier_acces"}) {
      if (const auto* v = avant.if_contains(cle)) o[cle] = *v;
      else o.erase(cle);
    }
  }
}

void appliquerComptes(EtatServeurWifi& etat, json::array comptes) {
  std::set<std::string> presents;
  for (auto& v : comptes) {
    if (!v.is_object() || !estTexte(v, "id")) continue;
    const auto id = texteDe(v, "id");
    presents.insert(id);
    const auto it = etat.premiersAcces.find(id);
    if (it == etat.premiersAcces.end()) continue;
    // Sinon rangé par le principal, ou remis à zéro par le propriétaire.
    if (!reprendSiEnRetard(v, it->second)) etat.premiersAcces.erase(it);
  }
  std::erase_if(etat.premiersAcces, [&](const auto& p) { return !presents.contains(p.first); });
  prendre(etat.comptes, std::move(comptes));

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

json::value comptesARanger(const EtatServeurWifi& etat) {
  if (etat.premiersAcces.empty() || connexionEnAttente(etat)) return nullptr;
  return etat.comptes;
}

json::array premiersAccesPourFichier(const EtatServeurWifi& etat) {
  json::array r;
  for (const auto& [id, a] : etat.premiersAcces)
    r.push_back(json::object{{"compte_id", id},
                             {"ancien_sel_hex", a.ancienSel},
                             {"sel_hex", a.sel},
                             {"pin_hash_hex", a.pin},
                             {"mot_de_passe_hash_hex", a.mdp}});
  return r;
}

void reprendrePremiersAcces(EtatServeurWifi& etat, const json::value* liste) {
  if (!liste || !liste->is_array()) return;
  for (const auto& e : liste->get_array()) {
    const auto id = texteDe(e, "compte_id");
    if (id.empty() || etat.premiersAcces.contains(id)) continue;  // la mémoire est plus récente
    bool complete = true;
    for (const auto* cle : {"ancien_sel_hex", "sel_hex", "pin_hash_hex", "mot_de_passe_hash_hex"})
      complete = complete && estTexte(e, cle);
    if (!complete) continue;
    PremierAcces a{texteDe(e, "ancien_sel_hex"), texteDe(e, "sel_hex"), texteDe(e, "pin_hash_hex"),
                   texteDe(e, "mot_de_passe_hash_hex")};
    // Sur le compte publié au démarrage : repris s'il est en retard, oublié s'il ne l'est plus ; un
    // compte pas encore publié le recevra du prochain instantané.
    const auto c = std::find_if(etat.comptes.begin(), etat.comptes.end(), [&](const json::value& v) { return memeId(v, id); });
    if (c != etat.comptes.end() && !reprendSiEnRetard(*c, a)) continue;
    etat.premiersAcces.emplace(id, std::move(a));
  }
}

}  // namespace nakori::lan
