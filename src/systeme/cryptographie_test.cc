/*
 * Checks the system primitives through their public interface, so the same tests cover each
 * platform implementation. SHA-256 is compared against published vectors and constant-time
 * equality against a case table. The random source is checked for non-repetition and full coverage
 * of a large buffer.
 */
#include "systeme/cryptographie.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace nakori {
namespace {

// Lowercase hexadecimal, two digits per byte, high half first, so digests compare as text.
std::string hex(const std::array<unsigned char, 32>& h) {
  std::string s;
  for (const auto o : h) {
    s.push_back("0123456789abcdef"[o >> 4]);
    s.push_back("0123456789abcdef"[o & 15]);
  }
  return s;
}

// The cases include an empty input, a one-million-byte input and an embedded NUL byte. The NUL
// case proves the whole `string_view` length is hashed, not a C string.
TEST(Cryptographie, Sha256VecteursConnus) {
  struct Cas { std::string entree, attendu; };
  const Cas cas[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      {std::string("a\0b", 3), "59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138"},
  };
  for (const auto& c : cas) EXPECT_EQ(hex(sha256(c.entree)), c.attendu) << c.entree.size();
}

TEST(Cryptographie, ComparaisonTempsConstant) {
  struct Cas { std::string a, b; bool egaux; };
  // The pairs cover different lengths, a case difference and a difference after an embedded NUL.
  const Cas cas[] = {
      {"", "", true},          {"abc", "abc", true},   {"abc", "abd", false}, {"abc", "ab", false},
      {"", "a", false},        {"Abc", "abc", false},  {std::string("a\0b", 3), std::string("a\0c", 3), false},
      {std::string(64, 'f'), std::string(64, 'f'), true},
  };
  for (const auto& c : cas) EXPECT_EQ(egauxTempsConstant(c.a, c.b), c.egaux) << c.a << " / " << c.b;
}

TEST(Cryptographie, AleatoireRemplitToutEtNeSeRepetePas) {
  std::set<std::vector<unsigned char>> vus;
  for (int i = 0; i < 64; ++i) {
    std::vector<unsigned char> o(32, 0);
    remplirAleatoire(o);
    vus.insert(o);
  }
  // 64 draws of 32 bytes must all differ.
  EXPECT_EQ(vus.size(), 64u);
  // Un grand tampon : chaque valeur d'octet apparaît, aucune longue suite de zéros laissée.
  std::vector<unsigned char> grand(1 << 16, 0);
  remplirAleatoire(grand);
  std::set<unsigned char> valeurs(grand.begin(), grand.end());
  EXPECT_EQ(valeurs.size(), 256u);
  // The buffer starts zeroed, so a run of 16 zero bytes would reveal a stretch left unfilled.
  EXPECT_EQ(std::search_n(grand.begin(), grand.end(), 16, 0), grand.end());
  // An empty span must return without error.
  remplirAleatoire({});  // vide : rien à faire, pas d'erreur
}

}  // namespace
}  // namespace nakori
