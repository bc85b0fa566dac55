/*
 * Parses one HTTP request from bytes that may arrive in pieces. AnalyseurRequete keeps the bytes
 * in tampon_ until finDeTete finds the blank line, passes that prefix to analyserTete, then moves
 * up to longueurDeclaree body bytes into brut_, and completer converts them with
 * remplacerUtf8Invalide. From the header lines, only Authorization, Content-Length and Host are
 * kept, and a later repeat of one of them overwrites the earlier one. lireTete, lireCorps and
 * lireRequete feed the analyser from a blocking Flux in kMorceauLecture chunks, head first and
 * body second.
 */
#include "lan/requete_http.h"

#include <algorithm>
#include <vector>

#include "lan/texte_utf8.h"

namespace nakori::lan {
namespace {

// Covers the six C-locale whitespace characters without depending on the current locale.
bool estEspace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view rognerAscii(std::string_view t) {
  while (!t.empty() && estEspace(t.front())) t.remove_prefix(1);
  while (!t.empty() && estEspace(t.back())) t.remove_suffix(1);
  return t;
}

// Only A–Z are folded; bytes of 0x80 and above are left alone, so UTF-8 text passes through
// unchanged.
std::string minusculesAscii(std::string_view t) {
  std::string r(t);
  for (auto& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

// Deux premiers mots de la ligne, séparés par des suites de blancs.
std::vector<std::string_view> deuxMots(std::string_view ligne) {
  std::vector<std::string_view> mots;
  std::size_t i = 0;
  // Stops after two words, so the protocol version (a third word such as "HTTP/1.1") is never
  // read. Example: "GET \t  /p?q  HTTP/1.1" gives {"GET", "/p?q"}.
  while (mots.size() < 2) {
    while (i < ligne.size() && estEspace(ligne[i])) ++i;
    if (i == ligne.size()) break;
    const auto debut = i;
    while (i < ligne.size() && !estEspace(ligne[i])) ++i;
    mots.push_back(ligne.substr(debut, i - debut));
  }
  return mots;
}

// Fin de la tête : la première ligne vide, CR facultatif (LF LF ou LF CR LF). Position après elle.
std::size_t finDeTete(std::string_view t, std::size_t depuis) {
  // Each LF is tested for a second LF or for CR LF right after it. Example: in "...x\r\n\r\n" the
  // first LF is followed by "\r\n", so the result is that LF's index plus 3.
  for (auto i = t.find('\n', depuis); i != std::string_view::npos; i = t.find('\n', i + 1)) {
    if (i + 1 < t.size() && t[i + 1] == '\n') return i + 2;
    if (i + 2 < t.size() && t[i + 1] == '\r' && t[i + 2] == '\n') return i + 3;
  }
  // npos means the head is not complete yet. It is not an error on its own.
  return std::string_view::npos;
}

// Cible absolue (« http://hôte:port/chemin ») : l'autorité à part, le chemin ("/" au moins) ensuite.
std::string_view separerAutorite(std::string_view cible, std::optional<std::string>& autorite) {
  const auto schema = minusculesAscii(cible.substr(0, 8));
  std::size_t debut = 0;
  if (schema.starts_with("http://")) debut = 7;
  else if (schema.starts_with("https://")) debut = 8;
  else return cible;
  const auto fin = std::min(cible.find('/', debut), cible.find('?', debut));
  autorite = std::string(cible.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut));
  if (fin == std::string_view::npos) return "/";
  return cible.substr(fin);
}

}  // namespace

std::uint64_t lireLongueur(std::string_view v) {
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  if (v.empty()) return 0;
  std::uint64_t n = 0;
  for (char c : v) {
    if (c < '0' || c > '9') return 0;
    const auto chiffre = static_cast<std::uint64_t>(c - '0');
    // n*10+chiffre overflows exactly when n > (MAX−chiffre)/10. After that, n stays at UINT64_MAX
    // for every later digit, but a non-digit later on still makes the result 0.
    if (n > (UINT64_MAX - chiffre) / 10) n = UINT64_MAX;  // débordement : bien au-delà du plafond
    else n = n * 10 + chiffre;
  }
  return n;
}

std::string lireJeton(std::string_view v) {
  // Needs at least seven bytes, so a bare "Bearer" yields no token. Other capitalisations, such as
  // "BEARER x", yield none either.
  if (v.size() > 6 && (v.substr(0, 7) == "Bearer " || v.substr(0, 7) == "bearer "))
    return std::string(rognerAscii(v.substr(7)));
  return {};
}

std::optional<RequeteHttp> analyserTete(std::string_view tete) {
  RequeteHttp r;
  bool premiere = true;
  std::optional<std::string> autorite, hote;
  std::size_t debut = 0;
  // The last line may lack an LF; it then runs to the end of the text.
  while (debut < tete.size()) {
    auto fin = tete.find('\n', debut);
    if (fin == std::string_view::npos) fin = tete.size();
    auto ligne = tete.substr(debut, fin - debut);
    debut = fin + 1;
    // Dropping one trailing CR lets both CRLF and bare-LF heads through.
    if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
    if (premiere) {
      premiere = false;
      const auto mots = deuxMots(ligne);
      if (mots.size() < 2) return std::nullopt;
      r.methode = std::string(mots[0]);
      const auto cible = separerAutorite(mots[1], autorite);
      const auto q = cible.find('?');
      r.chemin = decoderPourcent(cible.substr(0, q));
      if (q != std::string_view::npos) r.requete = std::string(cible.substr(q + 1));
      continue;
    }
    // Lines without ':' are skipped, including the blank line that ends the head.
    const auto dp = ligne.find(':');
    if (dp == std::string_view::npos) continue;
    // Trimming before lowercasing makes "AUTHORIZATION :" match.
    const auto nom = minusculesAscii(rognerAscii(ligne.substr(0, dp)));
    const auto valeur = rognerAscii(ligne.substr(dp + 1));
    if (nom == "authorization") {
      // Each Authorization line overwrites the token, so a later "Basic" header clears an earlier
      // Bearer token.
      r.jeton = lireJeton(valeur);
    } else if (nom == "content-length") {
      const auto n = lireLongueur(valeur);
      // The flag keeps the real size while the body read stays capped. Example: 9999999999 sets
      // the flag and gives longueurDeclaree = 4194304.
      r.corpsTropGrand = n > kCorpsMax;
      r.longueurDeclaree = std::min(n, kCorpsMax);
    } else if (nom == "host") {
      hote = std::string(valeur);
    }
  }
  if (premiere) return std::nullopt;
  // L'autorité d'une cible absolue l'emporte sur l'en-tête Host.
  r.hote = autorite ? autorite : hote;
  return r;
}

AnalyseurRequete::Etape AnalyseurRequete::recevoir(std::string_view octets) {
  if (etape_ == Etape::Tete) {
    const auto avant = tampon_.size();
    tampon_.append(octets);
    // La fin de tête peut chevaucher deux morceaux.
    const auto fin = finDeTete(tampon_, avant >= 2 ? avant - 2 : 0);
    if (fin == std::string::npos) {
      // The limit applies only while no terminator has been found, so the buffer can reach
      // kTeteMax plus one chunk before the head is rejected.
      if (tampon_.size() > kTeteMax) etape_ = Etape::Invalide;
      return etape_;
    }
    auto r = analyserTete(std::string_view(tampon_).substr(0, fin));
    if (!r) {
      etape_ = Etape::Invalide;
      return etape_;
    }
    requete_ = std::move(*r);
    attendu_ = requete_.longueurDeclaree;
    etape_ = Etape::Corps;
    octets = std::string_view(tampon_).substr(fin);
    // Bytes after the head in the same chunk are the start of the body. Anything beyond attendu_
    // is dropped.
    brut_.assign(octets.substr(0, std::min<std::uint64_t>(octets.size(), attendu_)));
    tampon_.clear();
    tampon_.shrink_to_fit();
  } else if (etape_ == Etape::Corps) {
    // brut_ never exceeds attendu_, so the subtraction cannot wrap. Once the state is Complete or
    // Invalide, incoming bytes are ignored.
    brut_.append(octets.substr(0, std::min<std::uint64_t>(octets.size(), attendu_ - brut_.size())));
  }
  // With attendu_ at 0, the request completes in the same call that parsed the head.
  if (etape_ == Etape::Corps && brut_.size() >= attendu_) completer();
  return etape_;
}

void AnalyseurRequete::terminerCorps() {
  if (etape_ == Etape::Corps) completer();
}

void AnalyseurRequete::completer() {
  requete_.corps = remplacerUtf8Invalide(brut_);
  brut_.clear();
  brut_.shrink_to_fit();
  etape_ = Etape::Complete;
}

bool lireTete(Flux& flux, AnalyseurRequete& a) {
  char morceau[kMorceauLecture];
  while (a.etape() == AnalyseurRequete::Etape::Tete) {
    const auto n = flux.lire(morceau, sizeof morceau);
    // End of stream, an error or silence ends the head read as a failure.
    if (n <= 0) return false;
    a.recevoir({morceau, static_cast<std::size_t>(n)});
  }
  if (a.etape() == AnalyseurRequete::Etape::Invalide) return false;
  a.requete().adressePair = flux.adressePair();
  return true;
}

void lireCorps(Flux& flux, AnalyseurRequete& a) {
  char morceau[kMorceauLecture];
  while (a.etape() == AnalyseurRequete::Etape::Corps) {
    // The read never asks for more than corpsRestant, so bytes past the declared body stay unread
    // in the stream.
    const auto n = flux.lire(morceau, static_cast<std::size_t>(std::min<std::uint64_t>(sizeof morceau, a.corpsRestant())));
    if (n <= 0) {
      a.terminerCorps();  // corps plus court que déclaré : gardé tel que reçu
      break;
    }
    a.recevoir({morceau, static_cast<std::size_t>(n)});
  }
}

std::optional<RequeteHttp> lireRequete(Flux& flux) {
  AnalyseurRequete a;
  if (!lireTete(flux, a)) return std::nullopt;
  lireCorps(flux, a);
  // Returned even when the body came up short, because terminerCorps keeps what arrived.
  return std::move(a.requete());
}

}  // namespace nakori::lan
