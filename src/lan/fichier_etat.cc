#include "lan/fichier_etat.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "fichiers/assainir_nom.h"
#include "lan/etat_serveur_wifi.h"
#include "lan/json_outils.h"

namespace nakori::lan {

namespace fs = std::filesystem;

std::optional<fs::path> cheminFichierEtat(const Environnement& env, std::string_view identifiantPaquet) {
  fs::path base;
  if (auto local = variable(env, "LOCALAPPDATA")) base = *local;
  else if (auto xdg = variable(env, "XDG_DATA_HOME")) base = *xdg;
  else if (auto home = variable(env, "HOME")) base = fs::path(*home) / ".local" / "share";
  else return std::nullopt;
  return base / "NAKORI" / assainirNom(identifiantPaquet, "com.nakori.app") / "wifi_state.json";
}

void rechargerFichierEtat(EtatServeurWifi& etat) {
  const auto chemin = cheminFichierEtat(etat.env, etat.identifiant_paquet);
  if (!chemin) return;
  std::ifstream f(*chemin, std::ios::binary);
  if (!f) return;
  const std::string texte(std::istreambuf_iterator<char>(f), {});
  boost::system::error_code ec;
  auto v = boost::json::parse(texte, ec);
  if (ec || !v.is_object()) return;
  auto& o = v.get_object();
  const auto now = static_cast<std::uint64_t>(etat.maintenant());

  // Tout est calculé avant de toucher à l'état : un échec ne le laisse pas à moitié changé.
  boost::json::array sessions;
  if (const auto* s = o.if_contains("sessions"); s && s->is_array())
    for (auto& session : s->get_array())
      if (session.is_object() && !estVrai(session, "revoquee") &&
          entierNonSigne(session, "expire_le_ms").value_or(0) > now)
        sessions.push_back(session);
  std::optional<std::deque<std::string>> operations;
  if (const auto* a = o.if_contains("applied_op_uuids"); a && a->is_array()) {
    operations.emplace();
    for (const auto& e : a->get_array())
      if (e.is_string()) operations->emplace_back(e.get_string());
  }
  const auto revision = entierNonSigne(o.if_contains("revision"));

  etat.sessions = std::move(sessions);
  if (operations) etat.applied_op_uuids = std::move(*operations);
  if (revision && *revision > etat.revision) etat.revision = *revision;
}

bool ecrireFichierAtomique(const fs::path& chemin, std::string_view contenu) {
  static std::atomic<unsigned> compteur{0};
  const auto temporaire = chemin.parent_path() / ("." + chemin.filename().string() + "." +
                                                  std::to_string(::getpid()) + "." + std::to_string(++compteur) + ".tmp");
  std::FILE* f = std::fopen(temporaire.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(contenu.data(), 1, contenu.size(), f) == contenu.size();
  // Pas de fsync : il coûte des millisecondes sous le verrou à chaque changement ; le renommage suffit
  // à ce qu'un arrêt brutal du processus ou un disque plein laisse l'ancien fichier entier.
  ok = std::fclose(f) == 0 && ok;
  std::error_code ec;
  if (ok) fs::rename(temporaire, chemin, ec);
  if (!ok || ec) {
    fs::remove(temporaire, ec);
    return false;
  }
  return true;
}

void ecrireFichierEtat(const EtatServeurWifi& etat) {
  const auto chemin = cheminFichierEtat(etat.env, etat.identifiant_paquet);
  if (!chemin) return;
  std::error_code ec;
  fs::create_directories(chemin->parent_path(), ec);
  boost::json::array operations;
  for (const auto& op : etat.applied_op_uuids) operations.emplace_back(op);
  const boost::json::object contenu{
      {"sessions", etat.sessions}, {"applied_op_uuids", std::move(operations)}, {"revision", etat.revision}};
  ecrireFichierAtomique(*chemin, boost::json::serialize(contenu));
}

}  // namespace nakori::lan
