#include "lan/comptes_publies.h"

#include <algorithm>
#include <set>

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

}  // namespace

void noterPremierAcces(EtatServeurWifi& etat, json::object& compte, PremierAcces acces) {
  ecrireAcces(compte, acces);
  const json::value c(compte);
  if (!estTexte(c, "id")) return;  // sans id, aucun instantané ne saurait le retrouver
  etat.premiersAcces[texteDe(c, "id")] = std::move(acces);
}

void appliquerComptes(EtatServeurWifi& etat, json::array comptes) {
  std::set<std::string> presents;
  for (auto& v : comptes) {
    auto* compte = v.if_object();
    if (!compte || !estTexte(v, "id")) continue;
    const auto id = texteDe(v, "id");
    presents.insert(id);
    const auto it = etat.premiersAcces.find(id);
    if (it == etat.premiersAcces.end()) continue;
    const auto sel = texteDe(v, "sel_hex");
    if (sel == it->second.ancienSel && estVrai(v, "premier_acces")) ecrireAcces(*compte, it->second);  // en retard
    else etat.premiersAcces.erase(it);  // rangé par le principal, ou remis à zéro par le propriétaire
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
  if (etat.premiersAcces.empty()) return nullptr;
  return etat.comptes;
}

}  // namespace nakori::lan
