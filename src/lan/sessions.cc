/*
 * Manages sessions kept as JSON objects in etat.sessions. ouvrirSession adds a session holding a
 * random token and its SHA-256. On each request, verifierSession finds the session by that hash
 * and enforces revocation, the expiry, the inactivity limit and whether the account is active.
 * bornerSessions caps sessions per account and overall. Expiry and account problems are recorded
 * by setting revoquee in place, so later checks report a revocation instead. Lookup and revocation
 * compare hashes in constant time.
 */
#include "lan/sessions.h"

#include <array>
#include <map>
#include <span>
#include <stdexcept>

#include "lan/etat_serveur_wifi.h"
#include "lan/json_outils.h"
#include "lan/texte_utf8.h"
#include "systeme/cryptographie.h"

namespace nakori::lan {

namespace {

// Each byte gives two lowercase digits, high nibble first: 0xA7 gives "a7". The output is twice
// the input length.
std::string hexadecimal(std::span<const unsigned char> octets) {
  static constexpr char kChiffres[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(octets.size() * 2);
  for (const auto o : octets) {
    hex.push_back(kChiffres[o >> 4]);
    hex.push_back(kChiffres[o & 0x0F]);
  }
  return hex;
}

}  // namespace

std::string genererJetonSession() {
  // 32 random bytes give a 64-digit token. The buffer is zeroed after encoding so the raw bytes do
  // not stay in this array.
  std::array<unsigned char, 32> octets;
  remplirAleatoire(octets);
  auto jeton = hexadecimal(octets);
  octets.fill(0);
  return jeton;
}

std::string empreinteJeton(std::string_view jeton) { return hexadecimal(sha256(jeton)); }

// A session is active when it is not revoked, both timestamps are present, expiry is strictly
// after now, and inactivity is at most kInactiviteMaxMs. A last activity in the future counts as
// active. Unlike verifierSession, a missing activity makes the session inactive, and an expiry
// equal to now already counts as inactive.
bool sessionActive(const boost::json::value& s, std::int64_t maintenant) {
  if (estVrai(s, "revoquee")) return false;
  const auto expire = entierNonSigne(s, "expire_le_ms");
  const auto activite = entierNonSigne(s, "derniere_activite_ms");
  if (!expire || !activite) return false;
  const auto now = static_cast<std::uint64_t>(maintenant);
  return *expire > now && (*activite >= now || now - *activite <= static_cast<std::uint64_t>(kInactiviteMaxMs));
}

boost::json::array sessionsActives(const boost::json::array& sessions, std::int64_t maintenant) {
  boost::json::array r;
  for (const auto& s : sessions) {
    if (!sessionActive(s, maintenant)) continue;
    // This works on a copy, so the stored session keeps its hash. A session without a plain token
    // gets its hash in "token", and that is the value the principal sends back to revoke it.
    boost::json::object o = s.get_object();
    if (!o.contains("token")) o["token"] = texteDe(s, kCleEmpreinteJeton);
    // The hash key is removed from every copy, including copies that still have a plain token.
    o.erase(kCleEmpreinteJeton);
    r.emplace_back(std::move(o));
  }
  return r;
}

VerificationSession verifierSession(EtatServeurWifi& etat, std::string_view jeton) {
  VerificationSession v;
  if (jeton.empty()) {
    v.erreur = "Jeton de session manquant.";
    return v;
  }
  // Comparaison des empreintes, chacune en entier quel que soit le résultat.
  const auto empreinte = empreinteJeton(jeton);
  // The loop never breaks. Because !trouve is tested after the comparison, every stored hash is
  // compared, and with duplicates the first match wins.
  std::optional<std::size_t> trouve;
  for (std::size_t i = 0; i < etat.sessions.size(); ++i) {
    const auto* t = champ(etat.sessions[i], kCleEmpreinteJeton);
    if (t && t->is_string() && egauxTempsConstant(t->get_string(), empreinte) && !trouve) trouve = i;
  }
  if (!trouve) {
    v.erreur = "Session inconnue ou expirée.";
    return v;
  }
  auto* session = etat.sessions[*trouve].if_object();
  const auto now = etat.maintenant();
  if (estVrai(*session, "revoquee")) {
    if (texteDe(*session, "motif") == kMotifAutreAppareil) {
      v.erreur = kMessageAutreAppareil;
      v.motif = kMotifAutreAppareil;
    } else {
      v.erreur = "Session révoquée par le Propriétaire.";
    }
    return v;
  }
  // A negative clock is clamped to 0 for the unsigned comparisons.
  const auto nowU = static_cast<std::uint64_t>(now < 0 ? 0 : now);
  // A missing expiry counts as 0 and is therefore expired. Only a time strictly before now is
  // refused, so a session still passes at its exact expiry millisecond. Setting revoquee makes the
  // next call report "révoquée par le Propriétaire".
  if (entierNonSigne(*session, "expire_le_ms").value_or(0) < nowU) {
    (*session)["revoquee"] = true;
    v.erreur = "Session expirée (durée maximale de 24 heures atteinte).";
    return v;
  }
  // Sans activité connue, l'écart vaut « maintenant » ; une activité future compte pour 0.
  const auto activite = entierNonSigne(*session, "derniere_activite_ms");
  // Example: activity 1000 and now 301001 give 300001, one more than kInactiviteMaxMs, so the
  // session expires; now 301000 would pass.
  const std::uint64_t ecoule = !activite ? nowU : (*activite >= nowU ? 0 : nowU - *activite);
  if (ecoule > static_cast<std::uint64_t>(kInactiviteMaxMs)) {
    (*session)["revoquee"] = true;
    v.erreur = "Session expirée après 5 minutes d'inactivité.";
    return v;
  }
  const auto compteId = texteDe(*session, "compte_id");
  // Accounts whose id is not the matching string are skipped. If no account matches, the session
  // is refused but not revoked.
  for (const auto& c : etat.comptes) {
    const auto* id = champ(c, "id");
    if (!id || !id->is_string() || id->get_string() != compteId) continue;
    if (!estVrai(c, "actif")) {
      (*session)["revoquee"] = true;
      v.erreur = "Ce compte a été révoqué par le Propriétaire.";
      return v;
    }
    (*session)["derniere_activite_ms"] = now;
    v.ok = true;
    v.index = *trouve;
    v.compte = c.get_object();
    return v;
  }
  v.erreur = "Compte collaborateur introuvable.";
  return v;
}

ReponseHttp refusSession(const VerificationSession& v) {
  // Without a motif the plain refus form is used. With one, "motif" is added so the device can
  // tell a closure caused by another device apart from other refusals.
  if (v.motif.empty()) return refus(401, v.erreur);
  return reponseJson(401, boost::json::object{{"ok", false}, {"erreur", v.erreur}, {"motif", v.motif}});
}

void revoquerJeton(EtatServeurWifi& etat, std::string_view jeton, bool parEmpreinte) {
  if (jeton.empty()) return;
  const auto empreinte = empreinteJeton(jeton);
  for (auto& s : etat.sessions) {
    auto* o = s.if_object();
    const auto* t = o ? o->if_contains(kCleEmpreinteJeton) : nullptr;
    if (!t || !t->is_string()) continue;
    // Every matching session is revoked, not only the first. With parEmpreinte, the text may also
    // equal the stored hash itself, which is the form sessionsActives shows to the principal.
    if (egauxTempsConstant(t->get_string(), empreinte) || (parEmpreinte && egauxTempsConstant(t->get_string(), jeton)))
      (*o)["revoquee"] = true;
  }
}

std::string ouvrirSession(EtatServeurWifi& etat, boost::json::object session) {
  auto jeton = genererJetonSession();
  // The token and its hash are both stored before the session is appended. The bounds then may
  // close or drop older sessions, but never this one, since it is the newest and active.
  session["token"] = jeton;
  session[kCleEmpreinteJeton] = empreinteJeton(jeton);
  etat.sessions.emplace_back(std::move(session));
  bornerSessions(etat);
  return jeton;
}

void bornerSessions(EtatServeurWifi& etat) {
  auto& liste = etat.sessions;
  const auto now = etat.maintenant();
  // Par compte : les plus récentes restent (la liste est dans l'ordre des connexions).
  std::map<std::string, std::size_t> parCompte;
  // Walking from the end counts the newest first. With eleven active sessions on one account, the
  // first ten seen stay and the oldest gets revoquee with motif autre_appareil. Inactive sessions
  // are not counted.
  for (auto it = liste.rbegin(); it != liste.rend(); ++it) {
    if (!sessionActive(*it, now)) continue;
    if (++parCompte[texteDe(*it, "compte_id")] <= kSessionsParCompte) continue;
    auto& o = it->as_object();
    o["revoquee"] = true;
    o["motif"] = kMotifAutreAppareil;
  }
  // En tout : les sessions finies partent d'abord, puis les plus anciennes.
  for (std::size_t i = 0; liste.size() > kSessionsMax && i < liste.size();) {
    if (!sessionActive(liste[i], now)) liste.erase(liste.begin() + static_cast<std::ptrdiff_t>(i));
    else ++i;
  }
  // If there are still too many, all remaining sessions are active, and the oldest at the front
  // are removed until exactly kSessionsMax remain.
  if (liste.size() > kSessionsMax)
    liste.erase(liste.begin(), liste.begin() + static_cast<std::ptrdiff_t>(liste.size() - kSessionsMax));
}

boost::json::object compteSansSecrets(const boost::json::object& compte) {
  boost::json::object r = compte;
  r.erase("sel_hex");
  r.erase("pin_hash_hex");
  r.erase("mot_de_passe_hash_hex");
  return r;
}

boost::json::object* compteParIdentifiant(EtatServeurWifi& etat, std::string_view identifiant) {
  for (auto& c : etat.comptes) {
    auto* o = c.if_object();
    if (!o) continue;
    const auto* id = o->if_contains("identifiant");
    // Only the stored identifiant is lowercased; the argument is compared as given, so an argument
    // with capitals never matches.
    if (id && id->is_string() && minuscules(id->get_string()) == identifiant) return o;
  }
  return nullptr;
}

}  // namespace nakori::lan
