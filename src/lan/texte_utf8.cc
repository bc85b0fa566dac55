/*
 * Byte-level UTF-8 helpers: replacing invalid subsequences with U+FFFD, form-style percent
 * decoding, trimming Unicode whitespace, lowercasing a few scripts and cutting to a number of
 * characters. sequenceValide is the shared check. Narrower second-byte bounds make it reject
 * overlong forms, surrogates and anything above U+10FFFF, and it reports how far a broken sequence
 * reaches so that the whole broken prefix becomes one replacement. lirePoint and ecrirePoint
 * assume text that has already been validated.
 */
#include "lan/texte_utf8.h"

#include <cstdint>

namespace nakori::lan {
namespace {

constexpr std::string_view kRemplacement = "\xEF\xBF\xBD";

// -1 for a non-hex character, so callers check both digits before combining them.
int valeurHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Longueur de la séquence valide qui commence en `i`, ou 0 ; `partie` reçoit la longueur de la
// sous-partie maximale (au moins 1) à remplacer quand la séquence est invalide.
std::size_t sequenceValide(std::string_view s, std::size_t i, std::size_t& partie) {
  const auto c = static_cast<unsigned char>(s[i]);
  partie = 1;
  if (c < 0x80) return 1;
  std::size_t n;
  unsigned char bas = 0x80, haut = 0xBF;
  // C0 and C1 would only encode ASCII in two bytes (overlong); continuation bytes and F5..FF as a
  // first byte fall to return 0.
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    // E0 needs a second byte of A0 or more to avoid overlong forms; ED capped at 9F excludes
    // surrogates D800..DFFF.
    if (c == 0xE0) bas = 0xA0;
    if (c == 0xED) haut = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    // F0 from 90 rejects overlong four-byte forms; F4 up to 8F caps at U+10FFFF.
    if (c == 0xF0) bas = 0x90;
    if (c == 0xF4) haut = 0x8F;
  } else return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if (i + k >= s.size()) return 0;
    const auto d = static_cast<unsigned char>(s[i + k]);
    if (k == 1 ? (d < bas || d > haut) : (d < 0x80 || d > 0xBF)) return 0;
    // Example: E2 82 41 gives partie 2 and returns 0, so E2 82 becomes one U+FFFD and 41 is read
    // again.
    partie = k + 1;
  }
  return n;
}

// Décode un point de code d'un texte valide ; avance `i`.
char32_t lirePoint(std::string_view s, std::size_t& i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) { ++i; return c; }
  const int n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
  // The mask keeps the lead byte's payload bits: 0x1F for n=2, 0x0F for n=3, 0x07 for n=4.
  char32_t v = c & (0xFF >> (n + 1));
  for (int k = 1; k < n && i + k < s.size(); ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += n;
  return v;
}

void ecrirePoint(std::string& r, char32_t v) {
  if (v < 0x80) r.push_back(static_cast<char>(v));
  else if (v < 0x800) {
    r.push_back(static_cast<char>(0xC0 | (v >> 6)));
    r.push_back(static_cast<char>(0x80 | (v & 0x3F)));
  } else if (v < 0x10000) {
    r.push_back(static_cast<char>(0xE0 | (v >> 12)));
    r.push_back(static_cast<char>(0x80 | ((v >> 6) & 0x3F)));
    r.push_back(static_cast<char>(0x80 | (v & 0x3F)));
  } else {
    r.push_back(static_cast<char>(0xF0 | (v >> 18)));
    r.push_back(static_cast<char>(0x80 | ((v >> 12) & 0x3F)));
    r.push_back(static_cast<char>(0x80 | ((v >> 6) & 0x3F)));
    r.push_back(static_cast<char>(0x80 | (v & 0x3F)));
  }
}

bool estBlanc(char32_t v) {
  return (v >= 0x09 && v <= 0x0D) || v == 0x20 || v == 0x85 || v == 0xA0 || v == 0x1680 ||
         (v >= 0x2000 && v <= 0x200A) || v == 0x2028 || v == 0x2029 || v == 0x202F || v == 0x205F ||
         v == 0x3000 || v == 0xFEFF;
}

// Maps only ASCII, Latin-1, Latin Extended-A, basic Greek and Cyrillic capitals; every other value
// is returned unchanged.
char32_t minuscule(char32_t v) {
  if (v >= 'A' && v <= 'Z') return v + 32;
  if (v < 0xC0) return v;
  // C0..DE shift by 32, except D7, which has no lowercase.
  if (v <= 0xDE) return v == 0xD7 ? v : v + 32;
  // Capitals are even here, so setting bit 0 lowercases them: 0x100 gives 0x101, and 0x101 stays.
  if (v >= 0x100 && v <= 0x137) return v | 1;               // Ā..ķ : majuscule paire
  if (v >= 0x139 && v <= 0x148) return (v & 1) ? v + 1 : v;  // Ĺ..ň : majuscule impaire
  if (v >= 0x14A && v <= 0x177) return v | 1;
  if (v == 0x178) return 0xFF;
  if (v >= 0x179 && v <= 0x17E) return (v & 1) ? v + 1 : v;
  if (v >= 0x391 && v <= 0x3AB && v != 0x3A2) return v + 32;
  // Capitals 0x400..0x40F map to 0x450..0x45F.
  if (v >= 0x400 && v <= 0x40F) return v + 80;
  if (v >= 0x410 && v <= 0x42F) return v + 32;
  return v;
}

}  // namespace

std::string remplacerUtf8Invalide(std::string_view s) {
  std::size_t i = 0, partie = 0;
  // Chemin rapide : texte déjà valide.
  while (i < s.size()) {
    const auto n = sequenceValide(s, i, partie);
    if (n == 0) break;
    i += n;
  }
  // Already valid: a plain copy; otherwise the valid prefix is reused and only the rest is
  // rebuilt.
  if (i == s.size()) return std::string(s);
  std::string r(s.substr(0, i));
  while (i < s.size()) {
    const auto n = sequenceValide(s, i, partie);
    if (n == 0) {
      r += kRemplacement;
      i += partie;
    } else {
      r.append(s.substr(i, n));
      i += n;
    }
  }
  return r;
}

// '+' becomes a space and '%' is decoded only when two hex digits follow; otherwise it is kept as
// is. Example: "a%2Bb+c" gives "a+b c", and %FF ends up as U+FFFD through remplacerUtf8Invalide.
std::string decoderPourcent(std::string_view t) {
  std::string octets;
  octets.reserve(t.size());
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '+') octets.push_back(' ');
    else if (c == '%' && i + 2 < t.size() && valeurHex(t[i + 1]) >= 0 && valeurHex(t[i + 2]) >= 0) {
      octets.push_back(static_cast<char>(valeurHex(t[i + 1]) * 16 + valeurHex(t[i + 2])));
      i += 2;
    } else octets.push_back(c);
  }
  return remplacerUtf8Invalide(octets);
}

// Returns a view into t; trimming stops at the first invalid byte from either end.
std::string_view rogner(std::string_view t) {
  std::size_t debut = 0;
  while (debut < t.size()) {
    std::size_t j = debut, partie = 0;
    if (sequenceValide(t, debut, partie) == 0 || !estBlanc(lirePoint(t, j))) break;
    debut = j;
  }
  std::size_t fin = t.size();
  while (fin > debut) {
    std::size_t k = fin - 1;
    while (k > debut && (static_cast<unsigned char>(t[k]) & 0xC0) == 0x80) --k;
    std::size_t j = k, partie = 0;
    // The sequence must end exactly at fin, so a broken tail stops trimming.
    if (sequenceValide(t, k, partie) != fin - k || !estBlanc(lirePoint(t, j))) break;
    fin = k;
  }
  return t.substr(debut, fin - debut);
}

std::string minuscules(std::string_view t) {
  std::string r;
  r.reserve(t.size());
  std::size_t i = 0, partie = 0;
  while (i < t.size()) {
    const auto n = sequenceValide(t, i, partie);
    // Valid characters are re-encoded after minuscule; the mapped values keep their encoded
    // length.
    if (n == 0) {  // octet invalide : recopié tel quel
      r.push_back(t[i++]);
      continue;
    }
    std::size_t j = i;
    ecrirePoint(r, minuscule(lirePoint(t, j)));
    i += n;
  }
  return r;
}

// Counts first bytes and attaches following continuation bytes without validating: "été" with n=2
// gives "ét", three bytes; n=0 gives an empty string.
std::string premiersCaracteres(std::string_view t, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t compte = 0; i < t.size() && compte < n; ++compte) {
    ++i;
    while (i < t.size() && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) ++i;
  }
  return std::string(t.substr(0, i));
}

}  // namespace nakori::lan
