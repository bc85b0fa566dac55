/*
 * Builds HTTP/1.1 responses whose body is a list of pieces, owned strings or shared buffers, and
 * writes them to a Flux. The text, shared, JSON and refusal constructors all feed teteReponse,
 * which derives Content-Length by summing the pieces, and ecrireReponse, which sends the head and
 * body.
 */
#include "lan/reponse_http.h"

#include <boost/json/serialize.hpp>

namespace nakori::lan {

std::size_t ReponseHttp::longueur() const {
  std::size_t n = 0;
  for (const auto& m : corps) n += m.vue().size();
  return n;
}

std::string ReponseHttp::corpsEntier() const {
  std::string s;
  for (const auto& m : corps) s += m.vue();
  return s;
}

ReponseHttp reponseTexte(int code, std::string_view type, std::string corps) {
  ReponseHttp r{code, std::string(type), {}, 0};
  // An empty body adds no piece, so longueur is 0 and the head says Content-Length: 0.
  if (!corps.empty()) r.corps.push_back(Morceau{std::move(corps), nullptr});
  return r;
}

ReponseHttp reponsePartagee(int code, std::string_view type, std::shared_ptr<const std::string> corps) {
  ReponseHttp r{code, std::string(type), {}, 0};
  r.corps.push_back(Morceau{{}, std::move(corps)});
  return r;
}

ReponseHttp reponseJson(int code, const boost::json::object& objet) {
  return reponseTexte(code, kTypeJson, boost::json::serialize(objet));
}

ReponseHttp refus(int code, std::string_view message) {
  return reponseJson(code, boost::json::object{{"ok", false}, {"erreur", message}});
}

std::string_view raison(int code) {
  switch (code) {
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 503: return "Service Unavailable";
    // Any code not listed gets this reason phrase, whatever its number.
    default: return "Internal Server Error";
  }
}

ReponseHttp apresEcriture(ReponseHttp r, bool reussie) {
  // Only a response marked exigeEcriture whose write failed becomes a 503 refusal; the rest pass
  // unchanged.
  if (reussie || !r.exigeEcriture) return r;
  return refus(503, kMessageEnregistrementImpossible);
}

std::string teteReponse(const ReponseHttp& r) {
  std::string t;
  t.reserve(160);
  t += "HTTP/1.1 ";
  t += std::to_string(r.code);
  t += ' ';
  t += raison(r.code);
  t += "\r\nContent-Type: ";
  t += r.type;
  t += "\r\nContent-Length: ";
  t += std::to_string(r.longueur());
  t += "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
  return t;
}

void ecrireReponse(Flux& flux, const ReponseHttp& r) {
  constexpr std::size_t kPetit = 16384;
  auto tete = teteReponse(r);
  // Petite réponse : un seul envoi ; grande : la tête puis les morceaux sans copie.
  if (r.longueur() <= kPetit) {
    for (const auto& m : r.corps) tete += m.vue();
    flux.ecrire(tete);
    return;
  }
  // Stops at the first failed write.
  if (!flux.ecrire(tete)) return;
  for (const auto& m : r.corps)
    if (!flux.ecrire(m.vue())) return;
}

}  // namespace nakori::lan
