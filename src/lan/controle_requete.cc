/*
 * Checks a request's head before any body work. The Host must be a literal IPv4 address, a
 * bracketed IPv6 address or localhost, optionally followed by a port, and the declared body size
 * is bounded per route. The parsing helpers work on string views and never allocate. controlerTete
 * returns the first refusal that applies, or nothing when the request may proceed.
 */
#include "lan/controle_requete.h"


namespace nakori::lan {
namespace {

constexpr std::string_view kRouteMutate = "/api/wifi/mutate";

bool estChiffre(char c) { return c >= '0' && c <= '9'; }

bool estIpv4(std::string_view t) {
  int parties = 0;
  while (true) {
    std::size_t n = 0;
    unsigned valeur = 0;
    while (n < t.size() && estChiffre(t[n]) && n < 4) valeur = valeur * 10 + static_cast<unsigned>(t[n++] - '0');
    if (n == 0 || n > 3 || valeur > 255) return false;
    t.remove_prefix(n);
    if (++parties == 4) return t.empty();
    if (t.empty() || t.front() != '.') return false;
    t.remove_prefix(1);
  }
}

// Only the length (at most 45), the presence of a colon and the character set (hex digits, ':' and
// '.') are checked here, not the layout of groups.
bool estIpv6(std::string_view t) {
  if (t.empty() || t.size() > 45 || t.find(':') == std::string_view::npos) return false;
  for (char c : t)
    if (!(estChiffre(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.')) return false;
  return true;
}

bool estPort(std::string_view p) {
  if (p.empty() || p.size() > 5) return false;
  for (char c : p)
    if (!estChiffre(c)) return false;
  return true;
}

// Only a is lowercased, so b must already be lowercase, as the "localhost" literal is.
bool egalSansCasse(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (x != b[i]) return false;
  }
  return true;
}

}  // namespace

bool hotePermis(std::string_view hote) {
  // Bracketed form: the text inside the brackets must pass estIpv6, and after ']' there is either
  // nothing or ':' plus a port. For example "[::1]:8080" passes and "[::1]x" does not.
  if (hote.starts_with('[')) {
    const auto fin = hote.find(']');
    if (fin == std::string_view::npos) return false;
    const auto reste = hote.substr(fin + 1);
    return estIpv6(hote.substr(1, fin - 1)) && (reste.empty() || (reste.front() == ':' && estPort(reste.substr(1))));
  }
  const auto dp = hote.rfind(':');
  if (dp != std::string_view::npos) {
    if (!estPort(hote.substr(dp + 1))) return false;
    hote = hote.substr(0, dp);
  }
  return estIpv4(hote) || egalSansCasse(hote, "localhost");
}

std::optional<ReponseHttp> controlerTete(const RequeteHttp& r) {
  // Sans Host (HTTP/1.0, outils) : rien à détourner, la requête passe.
  if (r.hote && !hotePermis(*r.hote))
    return refus(403, "Adresse non autorisée : ouvrez l'adresse IP affichée par l'appareil maître.");
  // The host check comes first, so a bad host is answered 403 even when the body is also too
  // large.
  if (r.corpsTropGrand) return refus(413, "Requête trop volumineuse (4 Mio au plus).");
  const bool mutate = r.methode == "POST" && r.chemin == kRouteMutate;
  // Only POST /api/wifi/mutate may declare more than kCorpsPetitMax bytes. For example a login
  // POST declaring 9000 bytes gets 413, and one declaring 8192 passes.
  if (!mutate && r.longueurDeclaree > kCorpsPetitMax) return refus(413, "Requête trop volumineuse pour cette route.");
  return std::nullopt;
}

bool autorisationAvantCorps(const RequeteHttp& r) { return r.methode == "POST" && r.chemin == kRouteMutate; }


}  // namespace nakori::lan
