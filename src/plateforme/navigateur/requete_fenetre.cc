/*
 * Parses the head of an HTTP/1.x request into a RequeteFenetre and extracts single cookie or query
 * values, working on string views with no network access. analyserTeteFenetre fills the header map
 * that entete and longueurCorps later read.
 */
#include "plateforme/navigateur/requete_fenetre.h"

#include <cctype>
#include <limits>

namespace nakori::navigateur {
namespace {

// Strips spaces and tabs at both ends, plus a trailing carriage return. It is used on header
// values and on cookie parts.
std::string_view rogner(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t' || t.back() == '\r')) t.remove_suffix(1);
  return t;
}

std::string minuscules(std::string_view t) {
  std::string r(t);
  // The unsigned char cast keeps tolower defined for bytes above 127.
  for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

bool estJeton(std::string_view t) {
  if (t.empty()) return false;
  for (unsigned char c : t)
    if (c <= 32 || c >= 127 || c == ':') return false;
  return true;
}

}  // namespace

std::optional<std::string_view> RequeteFenetre::entete(std::string_view nom) const {
  const auto it = entetes.find(nom);
  if (it == entetes.end()) return std::nullopt;
  return std::string_view(it->second);
}

std::uint64_t RequeteFenetre::longueurCorps() const {
  const auto v = entete("content-length");
  if (!v) return 0;
  // Eighteen digits always fit in 64 bits, so the loop cannot overflow. An empty, signed, longer
  // or non-digit value such as '-1' becomes UINT64_MAX, which is above kCorpsMaxFenetre.
  if (v->empty() || v->size() > 18) return std::numeric_limits<std::uint64_t>::max();
  std::uint64_t n = 0;
  for (char c : *v) {
    if (c < '0' || c > '9') return std::numeric_limits<std::uint64_t>::max();
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return n;
}

std::optional<RequeteFenetre> analyserTeteFenetre(std::string_view tete) {
  const auto finLigne = tete.find("\r\n");
  if (finLigne == std::string_view::npos) return std::nullopt;
  const auto ligne = tete.substr(0, finLigne);
  const auto e1 = ligne.find(' ');
  const auto e2 = e1 == std::string_view::npos ? e1 : ligne.find(' ', e1 + 1);
  // The request line needs two spaces and a version starting with 'HTTP/1.'. For example, 'GET
  // /a?b=1 HTTP/1.1' gives method GET, path /a and query b=1.
  if (e2 == std::string_view::npos || ligne.substr(e2 + 1).rfind("HTTP/1.", 0) != 0) return std::nullopt;
  RequeteFenetre r;
  r.methode = std::string(ligne.substr(0, e1));
  const auto cible = ligne.substr(e1 + 1, e2 - e1 - 1);
  if (!estJeton(r.methode) || cible.empty() || cible.front() != '/') return std::nullopt;
  const auto q = cible.find('?');
  r.chemin = std::string(cible.substr(0, q));
  if (q != std::string_view::npos) r.requete = std::string(cible.substr(q + 1));

  auto reste = tete.substr(finLigne + 2);
  while (!reste.empty()) {
    const auto fin = reste.find("\r\n");
    // A header line without CRLF means the head was cut short, so the whole request is refused.
    if (fin == std::string_view::npos) return std::nullopt;
    const auto l = reste.substr(0, fin);
    reste.remove_prefix(fin + 2);
    // The blank line ends the head, and any bytes after it are left alone here.
    if (l.empty()) break;
    const auto deux = l.find(':');
    if (deux == std::string_view::npos || !estJeton(l.substr(0, deux))) return std::nullopt;
    const auto nom = minuscules(l.substr(0, deux));
    const auto valeur = rogner(l.substr(deux + 1));
    // Un en-tête répété (Host, Origin, Cookie…) rendrait la décision ambiguë : requête refusée.
    if (!r.entetes.emplace(nom, std::string(valeur)).second) return std::nullopt;
  }
  return r;
}

std::optional<std::string> valeurCookie(std::string_view entete, std::string_view nom) {
  while (!entete.empty()) {
    const auto fin = entete.find(';');
    const auto paire = rogner(entete.substr(0, fin));
    entete = fin == std::string_view::npos ? std::string_view{} : entete.substr(fin + 1);
    const auto egal = paire.find('=');
    if (egal != std::string_view::npos && rogner(paire.substr(0, egal)) == nom)
      return std::string(rogner(paire.substr(egal + 1)));
  }
  return std::nullopt;
}

std::optional<std::string> parametreRequete(std::string_view requete, std::string_view nom) {
  while (!requete.empty()) {
    const auto fin = requete.find('&');
    const auto paire = requete.substr(0, fin);
    requete = fin == std::string_view::npos ? std::string_view{} : requete.substr(fin + 1);
    const auto egal = paire.find('=');
    // Pairs are not trimmed, and a bare 'jeton' with no '=' matches with an empty value.
    if (paire.substr(0, egal) == nom) return std::string(egal == std::string_view::npos ? "" : paire.substr(egal + 1));
  }
  return std::nullopt;
}

}  // namespace nakori::navigateur
