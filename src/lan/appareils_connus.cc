/*
 * Tracks the device tokens already issued to each login identifier, storing only the token hash,
 * and applies a failure brake to them that is separate from the brake on unknown devices. Login
 * code calls reconnaitre to turn a presented token into its stored hash, checks enPause before
 * verifying the PIN, then reports echec or succes; succes either keeps the recognised token or
 * issues a new one and trims the list through borner. Failures from the device's last successful
 * address count on the entry itself, while failures from other addresses only feed the two
 * counters. pourFichier and reprendre carry the list through the state file.
 */
#include "lan/appareils_connus.h"

#include <algorithm>

#include <boost/json/object.hpp>

#include "lan/json_outils.h"
#include "lan/sessions.h"
#include "systeme/cryptographie.h"

namespace nakori::lan {

namespace json = boost::json;

std::optional<std::string> AppareilsConnus::reconnaitre(std::string_view identifiant, std::string_view jeton,
                                                        std::int64_t maintenant) const {
  // An empty token is never looked up, so a first login always receives a new token from succes.
  if (jeton.empty()) return std::nullopt;
  const auto empreinte = empreinteJeton(jeton);
  // Keeps the first match but keeps looping, so every stored hash is compared whether or not a
  // match was found; a hash that belongs to another identifier, or was last used more than 180
  // days ago, is not recognised.
  std::optional<std::string> trouve;
  // Chaque empreinte comparée en entier, quel que soit le résultat.
  for (const auto& a : appareils_)
    if (egauxTempsConstant(a.empreinte, empreinte) && !trouve && a.identifiant == identifiant &&
        maintenant - a.dernierUsage <= kDureeAppareilMs)
      trouve = a.empreinte;
  return trouve;
}

AppareilsConnus::Appareil* AppareilsConnus::trouver(const std::string& empreinte) {
  for (auto& a : appareils_)
    if (a.empreinte == empreinte) return &a;
  return nullptr;
}

const AppareilsConnus::Appareil* AppareilsConnus::trouver(const std::string& empreinte) const {
  // Reuses the mutable lookup so the search is written only once; the pointer it returns is handed
  // back as const.
  return const_cast<AppareilsConnus*>(this)->trouver(empreinte);
}

bool AppareilsConnus::enPause(const std::string& empreinte, const std::string& adresse, std::int64_t maintenant) const {
  const auto* a = trouver(empreinte);
  if (!a) return false;
  // At home, only the entry's own pause applies. Elsewhere, either the (token, address) counter or
  // the whole-token counter can block.
  if (chezLui(*a, adresse)) return a->pauseJusqua > maintenant;
  return adresseEtrangere_.bloque(empreinte + adresse, maintenant) || horsDeChezLui_.bloque(empreinte, maintenant);
}

void AppareilsConnus::echec(const std::string& empreinte, const std::string& adresse, std::int64_t maintenant) {
  auto* a = trouver(empreinte);
  if (!a) return;
  // Failures from a foreign address never touch echecs, so a replayed token cannot get the real
  // device's entry erased.
  if (!chezLui(*a, adresse)) {
    adresseEtrangere_.echec(empreinte + adresse, maintenant);
    horsDeChezLui_.echec(empreinte, maintenant);
    return;
  }
  if (++a->echecs >= kEchecsAvantOubliAppareil) {
    // Plus de confiance : cet appareil retombe sous les freins des appareils inconnus.
    std::erase_if(appareils_, [&](const Appareil& x) { return x.empreinte == empreinte; });
    return;
  }
  // With 5 and 10, the 5th consecutive home failure pauses the token for 30 s and the 10th erases
  // it.
  if (a->echecs % kEchecsAvantPauseAppareil == 0) a->pauseJusqua = maintenant + kPauseAppareilMs;
}

std::string AppareilsConnus::succes(const std::string& identifiant, std::string_view jetonPresente,
                                    const std::optional<std::string>& empreinte, const std::string& adresse,
                                    std::int64_t maintenant) {
  if (empreinte)
    if (auto* a = trouver(*empreinte)) {
      // Clears only this address's foreign counter; the whole-token counter is left as it is.
      if (!chezLui(*a, adresse)) adresseEtrangere_.succes(*empreinte + adresse);
      a->echecs = 0;
      a->pauseJusqua = 0;
      a->dernierUsage = maintenant;
      a->adresse = adresse;
      return std::string(jetonPresente);
    }
  auto jeton = genererJetonSession();
  // creeLe and dernierUsage are both now, with no failures, no pause, and the current address as
  // home.
  appareils_.push_back({identifiant, empreinteJeton(jeton), maintenant, maintenant, 0, 0, adresse});
  borner(identifiant, maintenant);
  return jeton;
}

void AppareilsConnus::borner(const std::string& identifiant, std::int64_t maintenant) {
  // Expired entries go first, then the per-identifier cap of 8 and the overall cap of 512 evict
  // the least recently used. Because the comparison is strict, an older entry with the same
  // timestamp goes before the new one, which was appended last.
  std::erase_if(appareils_, [&](const Appareil& a) { return maintenant - a.dernierUsage > kDureeAppareilMs; });
  // Le moins récemment servi (de cet identifiant, ou de tous) part ; le dernier ajouté reste.
  auto retirerPlusAncien = [&](bool memeIdentifiant) {
    auto plusAncien = appareils_.end();
    for (auto it = appareils_.begin(); it != appareils_.end(); ++it)
      if ((!memeIdentifiant || it->identifiant == identifiant) &&
          (plusAncien == appareils_.end() || it->dernierUsage < plusAncien->dernierUsage))
        plusAncien = it;
    if (plusAncien != appareils_.end()) appareils_.erase(plusAncien);
  };
  while (std::count_if(appareils_.begin(), appareils_.end(),
                       [&](const Appareil& a) { return a.identifiant == identifiant; }) >
         static_cast<std::ptrdiff_t>(kAppareilsParIdentifiant))
    retirerPlusAncien(true);
  while (appareils_.size() > kAppareilsMax) retirerPlusAncien(false);
}

json::array AppareilsConnus::pourFichier() const {
  json::array liste;
  liste.reserve(appareils_.size());
  for (const auto& a : appareils_)
    liste.push_back(json::object{{"identifiant", a.identifiant},
                                 {kCleEmpreinteJeton, a.empreinte},
                                 {"cree_le_ms", a.creeLe},
                                 {"dernier_usage_ms", a.dernierUsage},
                                 {"echecs", a.echecs},
                                 {"pause_jusqua_ms", a.pauseJusqua},
                                 {"adresse", a.adresse}});
  return liste;
}

void AppareilsConnus::reprendre(const json::value* liste, std::int64_t maintenant) {
  if (!liste || !liste->is_array()) return;
  std::vector<Appareil> lus;
  for (const auto& v : liste->get_array()) {
    const auto empreinte = texteDe(v, kCleEmpreinteJeton);
    const auto identifiant = texteDe(v, "identifiant");
    const auto usage = entierNonSigne(v, "dernier_usage_ms");
    // Drops any entry whose hash is not 64 characters, whose identifier is empty, or whose last
    // use is missing or above 2^53. Missing creation and pause times default to last use and 0.
    if (empreinte.size() != 64 || identifiant.empty() || !usage || *usage > (std::uint64_t{1} << 53)) continue;
    const auto echecs = entierNonSigne(v, "echecs").value_or(0);
    // An entry already at the forget threshold is not brought back.
    if (echecs >= static_cast<std::uint64_t>(kEchecsAvantOubliAppareil)) continue;
    lus.push_back({identifiant, empreinte, static_cast<std::int64_t>(entierNonSigne(v, "cree_le_ms").value_or(*usage)),
                   static_cast<std::int64_t>(*usage), static_cast<int>(echecs),
                   static_cast<std::int64_t>(entierNonSigne(v, "pause_jusqua_ms").value_or(0)),
                   texteDe(v, "adresse").substr(0, 64)});
  }
  appareils_ = std::move(lus);
  // Les bornes valent aussi pour un fichier écrit à la main.
  std::erase_if(appareils_, [&](const Appareil& a) { return maintenant - a.dernierUsage > kDureeAppareilMs; });
  while (appareils_.size() > kAppareilsMax) appareils_.erase(appareils_.begin());
}

}  // namespace nakori::lan
