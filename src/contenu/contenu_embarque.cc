/*
 * Turns a package, either the one linked into the executable or any span in the same format, into
 * a path-sorted table of entries that point into the package without copying. Lecteur walks the
 * header little-endian and throws on any read past the end. depuisPaquet checks the magic against
 * this build's compression method, then each entry's data range. lire binary-searches the entries
 * and keeps decompressed files in a mutex-guarded cache, one slot per entry index, so repeated
 * reads share one string.
 */
#include "contenu/contenu_embarque.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "contenu/compression.h"
#include "contenu/format_paquet.h"

extern "C" {
extern const unsigned char nakori_contenu_debut[];
extern const unsigned char nakori_contenu_fin[];
}

namespace nakori {
namespace {

// Sequential reader over a byte span; pos_ advances only after exiger has confirmed that enough
// bytes remain.
class Lecteur {
 public:
  explicit Lecteur(std::span<const unsigned char> o) : o_(o) {}
  std::uint64_t entier(int octets) {
    exiger(octets);
    std::uint64_t v = 0;
    // Byte i supplies bits 8i to 8i+7, for example octets=2 with bytes 0x34 0x12 gives 0x1234.
    for (int i = 0; i < octets; ++i) v |= static_cast<std::uint64_t>(o_[pos_ + i]) << (8 * i);
    pos_ += octets;
    return v;
  }
  std::string texte(std::size_t n) {
    exiger(n);
    std::string s(reinterpret_cast<const char*>(o_.data() + pos_), n);
    pos_ += n;
    return s;
  }

 private:
  void exiger(std::size_t n) const {
    // Written as size minus pos_, which cannot underflow since pos_ never passes size, rather than
    // pos_ + n, which a huge n could wrap.
    if (o_.size() - pos_ < n) throw std::runtime_error("paquet de contenu tronqué");
  }
  std::span<const unsigned char> o_;
  std::size_t pos_ = 0;
};

}  // namespace

ContenuEmbarque ContenuEmbarque::depuisPaquet(std::span<const unsigned char> paquet) {
  Lecteur l(paquet);
  if (l.texte(paquet::kTailleMagique) != compression::kMagique) throw std::runtime_error("paquet de contenu inconnu");
  ContenuEmbarque c;
  const auto n = l.entier(4);
  for (std::uint64_t i = 0; i < n; ++i) {
    EntreeContenu e;
    e.chemin = l.texte(l.entier(2));
    const auto position = l.entier(8), longueur = l.entier(8);
    e.taille = l.entier(8);
    // Same wrap-free form: position is checked first so that paquet.size() - position is valid.
    if (position > paquet.size() || longueur > paquet.size() - position)
      throw std::runtime_error("paquet de contenu tronqué");
    e.compresse = paquet.subspan(position, longueur);
    c.entrees_.push_back(std::move(e));
  }
  // Sorting by path is what lets lire use lower_bound.
  std::sort(c.entrees_.begin(), c.entrees_.end(), [](auto& a, auto& b) { return a.chemin < b.chemin; });
  // The cache sits behind a unique_ptr because std::mutex cannot be moved, which keeps
  // ContenuEmbarque movable.
  c.cache_ = std::make_unique<Cache>();
  c.cache_->fichiers.resize(c.entrees_.size());
  return c;
}

ContenuEmbarque ContenuEmbarque::integre() {
  return depuisPaquet({nakori_contenu_debut, static_cast<std::size_t>(nakori_contenu_fin - nakori_contenu_debut)});
}

std::shared_ptr<const std::string> ContenuEmbarque::lire(std::string_view chemin) const {
  auto it = std::lower_bound(entrees_.begin(), entrees_.end(), chemin,
                             [](const EntreeContenu& e, std::string_view c) { return e.chemin < c; });
  if (it == entrees_.end() || it->chemin != chemin) return nullptr;
  const auto index = static_cast<std::size_t>(it - entrees_.begin());
  // The lock covers the decompression itself, so concurrent first reads wait and a file that
  // decodes successfully is decompressed only once.
  std::lock_guard verrou(cache_->verrou);
  auto& place = cache_->fichiers[index];
  if (!place) {
    try {
      place = std::make_shared<const std::string>(compression::decompresser(it->compresse, it->taille));
    } catch (const std::exception&) {
      // The failure is rethrown with the path; the slot stays empty, so a later read tries again.
      throw std::runtime_error("contenu embarqué illisible : " + it->chemin);
    }
  }
  return place;
}

std::string_view typeMime(std::string_view chemin) {
  struct Type { std::string_view ext, mime; };
  static constexpr Type kTypes[] = {
      {".html", "text/html; charset=utf-8"}, {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"}, {".css", "text/css; charset=utf-8"},
      {".json", "application/json; charset=utf-8"}, {".svg", "image/svg+xml"},
      {".png", "image/png"}, {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"}, {".webp", "image/webp"},
      {".ico", "image/x-icon"}, {".woff2", "font/woff2"}, {".woff", "font/woff"}, {".ttf", "font/ttf"},
      {".wasm", "application/wasm"}, {".txt", "text/plain; charset=utf-8"},
  };
  // The first matching suffix wins and the comparison is case-sensitive, so a name ending in .HTML
  // falls back to application/octet-stream.
  for (const auto& t : kTypes)
    if (chemin.size() >= t.ext.size() && chemin.substr(chemin.size() - t.ext.size()) == t.ext) return t.mime;
  return "application/octet-stream";
}

}  // namespace nakori
