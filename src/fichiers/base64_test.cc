/*
 * Checks decoderBase64 on fixed cases and against a reference encoder written in the test itself,
 * so one bug cannot sit on both sides.
 */
#include "fichiers/base64.h"

#include <gtest/gtest.h>

namespace nakori {
namespace {

struct Cas {
  const char* entree;
  std::optional<std::string> attendu;
};

class Base64Test : public ::testing::TestWithParam<Cas> {};

TEST_P(Base64Test, Decode) { EXPECT_EQ(decoderBase64(GetParam().entree), GetParam().attendu); }

// "TR" gives one byte because its 12 bits hold one full byte plus 4 leftover bits. "+/+/"
// exercises the last two alphabet entries, 62 and 63.
INSTANTIATE_TEST_SUITE_P(
    Cas, Base64Test,
    ::testing::Values(
        Cas{"", std::string()},
        Cas{"TWFu", std::string("Man")},
        Cas{"TWE=", std::string("Ma")},
        Cas{"TWE", std::string("Ma")},                   // bourrage facultatif
        Cas{"TQ==", std::string("M")},
        Cas{"TR", std::string("M")},                     // bits restants ignorés
        Cas{"TW\r\nFu\t Zm9v\f", std::string("Manfoo")}, // blancs ignorés
        Cas{"TWE=ignoré!", std::string("Ma")},           // arrêt au premier "="
        Cas{"+/+/", std::string("\xfb\xff\xbf", 3)},
        Cas{"-_-_", std::nullopt},                       // alphabet URL refusé
        Cas{"TW_u", std::nullopt},
        Cas{"TW\vFu", std::nullopt},                     // tabulation verticale : pas un blanc permis
        Cas{"TWFu\xc3\xa9", std::nullopt}));

TEST(Base64, SautsDeLigneTous76CaracteresCommeSansSauts) {
  std::string octets;
  // The product gives varied byte values. 1000 is not a multiple of 3, so the encoding ends with
  // "==" padding.
  for (int i = 0; i < 1000; ++i) octets.push_back(static_cast<char>((i * 7919) & 0xFF));
  // Encodage de référence, écrit ici pour ne pas dépendre du décodeur testé.
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string b64;
  // Packs up to three bytes into a 24-bit number and emits four 6-bit digits, writing "=" in place
  // of each missing byte.
  for (std::size_t i = 0; i < octets.size(); i += 3) {
    std::uint32_t n = static_cast<unsigned char>(octets[i]) << 16;
    if (i + 1 < octets.size()) n |= static_cast<unsigned char>(octets[i + 1]) << 8;
    if (i + 2 < octets.size()) n |= static_cast<unsigned char>(octets[i + 2]);
    b64 += kAlphabet[(n >> 18) & 63];
    b64 += kAlphabet[(n >> 12) & 63];
    b64 += i + 1 < octets.size() ? kAlphabet[(n >> 6) & 63] : '=';
    b64 += i + 2 < octets.size() ? kAlphabet[n & 63] : '=';
  }
  std::string coupe;
  // Wraps the text every 76 characters with CRLF, as MIME base64 does; it must decode to the same
  // bytes as the unwrapped text.
  for (std::size_t i = 0; i < b64.size(); i += 76) coupe += b64.substr(i, 76) + "\r\n";
  EXPECT_EQ(decoderBase64(b64), octets);
  EXPECT_EQ(decoderBase64(coupe), octets);
}

}  // namespace
}  // namespace nakori
