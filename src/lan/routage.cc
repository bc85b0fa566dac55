#include "lan/routage.h"

#include <mutex>
#include <optional>

#include <boost/json/parse.hpp>

#include "lan/contenu_lan.h"
#include "lan/service_requetes.h"
#include "lan/etat_serveur_wifi.h"
#include "lan/routes_donnees.h"
#include "lan/routes_sessions.h"

namespace nakori::lan {
namespace {

namespace json = boost::json;

enum class Route { Info, Salt, Snapshot, Login, Rejoindre, Logout, Mutate };

struct EntreeRoute {
  std::string_view chemin, methode;
  Route route;
};

constexpr EntreeRoute kRoutes[] = {
    {"/api/wifi/info", "GET", Route::Info},         {"/api/wifi/salt", "GET", Route::Salt},
    {"/api/wifi/snapshot", "GET", Route::Snapshot}, {"/api/wifi/login", "POST", Route::Login},
    {"/api/wifi/rejoindre", "POST", Route::Rejoindre}, {"/api/wifi/logout", "POST", Route::Logout},
    {"/api/wifi/mutate", "POST", Route::Mutate},
};

// Un corps qui n'est pas du JSON vaut null : chaque champ lu y est alors absent.
std::optional<json::value> lireCorps(const std::string& corps) {
  boost::system::error_code ec;
  auto v = json::parse(corps, ec);
  if (ec) return std::nullopt;
  return v;
}

// Un changement illisible est dit tel quel (le téléphone le met de côté avec ce motif) au lieu de
// passer pour un changement sans table.
constexpr const char* kChangementIllisible =
    "Changement illisible par l'appareil maître (texte JSON invalide, caractère isolé ou imbrication trop profonde).";

ReponseHttp routeApi(EtatServeurWifi& etat, Route route, const RequeteHttp& r) {
  // Un changement ne s'analyse qu'une fois la session et le rôle vérifiés ; le corps s'analyse hors du verrou.
  if (route == Route::Mutate)
    if (auto refuse = autoriserAvantCorps(etat, r)) return std::move(*refuse);
  json::value corps = nullptr;
  if (route == Route::Login || route == Route::Rejoindre || route == Route::Mutate) {
    auto lu = lireCorps(r.corps);
    if (!lu && route == Route::Mutate) return refus(400, kChangementIllisible);
    if (lu) corps = std::move(*lu);
  }
  std::lock_guard verrou(etat.verrou);
  switch (route) {
    case Route::Info: return routeInfo(etat);
    case Route::Salt: return routeSalt(etat, r);
    case Route::Snapshot: return routeSnapshot(etat, r);
    case Route::Login: return routeLogin(etat, r, corps);
    case Route::Rejoindre: return routeRejoindre(etat, r, corps);
    case Route::Logout: return routeLogout(etat, r);
    case Route::Mutate: return routeMutate(etat, r, corps);
  }
  return refus(404, "Not Found");
}

ReponseHttp pageMarquee(EtatServeurWifi& etat) {
  std::shared_ptr<const std::string> page;
  {
    std::lock_guard verrou(etat.verrou);
    if (!etat.pageMarquee) etat.pageMarquee = marquerPage(etat.contenu.get());
    page = etat.pageMarquee;
  }
  if (!page) return reponseTexte(404, kTypeTexte, "index.html introuvable");
  return reponsePartagee(200, "text/html; charset=utf-8", std::move(page));
}

bool estPageEquipe(std::string_view chemin) {
  constexpr std::string_view kEquipe = "/rejoindre-equipe";
  return chemin == "/" || chemin == kEquipe || (chemin.starts_with(kEquipe) && chemin.substr(kEquipe.size(), 1) == "/");
}

ReponseHttp routePage(EtatServeurWifi& etat, const RequeteHttp& r) {
  if (estPageEquipe(r.chemin)) return pageMarquee(etat);
  const auto dernier = r.chemin.substr(r.chemin.rfind('/') == std::string::npos ? 0 : r.chemin.rfind('/') + 1);
  if (dernier.find('.') == std::string::npos) return pageMarquee(etat);
  std::shared_ptr<const ContenuEmbarque> contenu;
  {
    std::lock_guard verrou(etat.verrou);
    contenu = etat.contenu;
  }
  return fichierEmbarque(contenu.get(), r.chemin);
}

}  // namespace

ReponseHttp router(EtatServeurWifi& etat, const RequeteHttp& r) {
  if (r.methode == "OPTIONS") return reponseTexte(204, kTypeTexte, "");
  for (const auto& e : kRoutes)
    if (e.chemin == r.chemin && e.methode == r.methode) return routeApi(etat, e.route, r);
  // Une méthode qui ne correspond pas à la route retombe sur les pages (GET, HEAD) ou sur 405.
  if (r.methode == "GET" || r.methode == "HEAD") return routePage(etat, r);
  return reponseTexte(405, kTypeTexte, "Method Not Allowed");
}

}  // namespace nakori::lan
