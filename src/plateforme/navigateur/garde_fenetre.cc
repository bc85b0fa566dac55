/*
 * Decides for each window request whether it is refused, exchanges the one-time start token,
 * re-enters with fresh secrets, passes on the cookie, or is the second launch asking for the
 * foreground. `examiner` checks in a fixed order: the foreground path first, then the host, origin
 * and fetch-site headers, then, under `verrou_`, the start token or the cookie. The token, cookie
 * and flag state is shared by all four members of the guard, each taking `verrou_`.
 */
#include "plateforme/navigateur/garde_fenetre.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "systeme/cryptographie.h"

namespace nakori::navigateur {
namespace {

bool egalSansCasse(std::string_view a, std::string_view b) {
  // Sizes are compared first so std::equal never reads past b; the unsigned char cast keeps
  // tolower defined for bytes above 127.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Le navigateur joint le nom fixe au port par sa règle de résolution : il envoie ce nom, port 80.
bool hotePermis(std::string_view hote) {
  return egalSansCasse(hote, kHoteFenetre) || egalSansCasse(hote, std::string(kHoteFenetre) + ":80");
}

bool secretValide(std::string_view presente, std::string_view attendu) {
  // An empty expected secret refuses everything, so an empty token or secret can never be matched.
  return !attendu.empty() && egauxTempsConstant(presente, attendu);
}

DecisionAcces refus(std::string motif) { return {Acces::Refuse, std::move(motif)}; }

}  // namespace

std::string tirerSecret() {
  std::array<unsigned char, 32> octets{};
  remplirAleatoire(octets);
  static constexpr char kChiffres[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char o : octets) {
    // Each byte gives two digits, high nibble first: 0xA7 gives "a7", so the 32 bytes make 64
    // characters.
    hex.push_back(kChiffres[o >> 4]);
    hex.push_back(kChiffres[o & 0x0F]);
  }
  return hex;
}

GardeFenetre::GardeFenetre(std::string jetonDepart, std::string cookie, std::string secretInstance)
    : jetonDepart_(std::move(jetonDepart)), cookie_(std::move(cookie)), secretInstance_(std::move(secretInstance)) {}

DecisionAcces GardeFenetre::examiner(const RequeteFenetre& r) {
  const auto origine = r.entete("origin");

  // Second démarrage du programme : appel direct sur la boucle locale, jamais depuis une page.
  if (r.chemin == kCheminPremierPlan) {
    const auto secret = r.entete(kEnteteInstance);
    if (r.methode == "POST" && !origine && secret && secretValide(*secret, secretInstance_))
      return {Acces::Instance, {}};
    return refus("instance inconnue");
  }

  const auto hote = r.entete("host");
  if (!hote || !hotePermis(*hote)) return refus("hôte refusé");
  if (origine && *origine != kOrigineFenetre) return refus("origine refusée");
  if (const auto site = r.entete("sec-fetch-site"); site && *site != "same-origin" && *site != "none")
    return refus("requête d'un autre site");

  // Everything below reads or changes the token and cookie state, so it runs under the mutex.
  std::lock_guard garde(verrou_);
  if (r.chemin == kCheminEntree) {
    const auto jeton = parametreRequete(r.requete, "jeton");
    if (r.methode != "GET" || !jeton || !secretValide(*jeton, jetonDepart_)) return refus("jeton de départ refusé");
    if (!jetonUtilise_) {
      jetonUtilise_ = true;
      return {Acces::Entree, {}};
    }
    // Le bon jeton, déjà pris : la fenêtre lancée arrive après un autre programme (ou l'inverse).
    if (!cookieUtilise_ && !changementFait_) {
      changementFait_ = true;
      cookie_ = tirerSecret();
      jetonDepart_ = tirerSecret();
      jetonUtilise_ = false;
      return {Acces::Reentree, {}, jetonDepart_};
    }
    entreeVolee_ = true;
    return refus("adresse d'entrée déjà utilisée par un autre programme ; fermez cette fenêtre et relancez NAKORI Velorane");
  }

  const auto cookies = r.entete("cookie");
  const auto cookie = cookies ? valeurCookie(*cookies, kNomCookie) : std::nullopt;
  if (!cookie || !secretValide(*cookie, cookie_)) return refus("cookie de la fenêtre absent");
  // Marking the cookie used closes the re-entry path above for good.
  cookieUtilise_ = true;
  // Tout ce qui n'est pas une lecture doit venir de la page elle-même (le navigateur dit son origine).
  if (r.methode != "GET" && r.methode != "HEAD" && !origine) return refus("origine absente");
  return {Acces::Autorise, {}};
}

void GardeFenetre::renouvelerJeton(std::string jeton) {
  std::lock_guard garde(verrou_);
  jetonDepart_ = std::move(jeton);
  jetonUtilise_ = false;
}

bool GardeFenetre::entreeVolee() const {
  std::lock_guard garde(verrou_);
  return entreeVolee_;
}

std::string GardeFenetre::enteteCookie() const {
  std::lock_guard garde(verrou_);
  return std::string(kNomCookie) + "=" + cookie_ + "; Path=/; HttpOnly; SameSite=Strict";
}

}  // namespace nakori::navigateur
