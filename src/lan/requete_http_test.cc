/*
 * Checks lireRequete against a memory stream. Each table case is replayed with chunks of 4096, 1
 * and 7 bytes, so terminators and bodies split across reads. Further tests bound how far reading
 * goes past the head limit and the body cap, and every file of the fuzzing corpus is run through
 * exercerRequete.
 */
#include "lan/requete_http.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "lan/flux_memoire.h"
#include "lan/fuzz/exercer_requete.h"

namespace nakori::lan {
namespace {

// When lue is false, only the absence of a request is checked. Fields left at their defaults
// expect empty values, zero or no host.
struct CasRequete {
  const char* nom;
  std::string octets;
  bool lue;
  std::string methode = {}, chemin = {}, requete = {}, jeton = {};
  std::uint64_t longueur = 0;
  std::string corps = {};
  bool tropGrand = false;
  std::optional<std::string> hote = std::nullopt;
};

// entetes must end each header with its own "\r\n". Passing "" produces "line\r\n\r\n".
std::string avecTete(const std::string& premiere, const std::string& entetes, const std::string& corps = "") {
  return premiere + "\r\n" + entetes + "\r\n" + corps;
}

TEST(RequeteHttp, AnalyseLesCasLimitesDeLaTeteEtDuCorps) {
  // 70000 bytes is more than kTeteMax, so the head built from it is rejected.
  const std::string grosse(70000, 'a');
  // In "fins de ligne LF seules", the head ends at the first "\n\r\n" and the trailing "\r\n" is
  // dropped because the length is 0. In "longueur avec +", the length 3 cuts "abcdef" to "abc".
  const CasRequete cas[] = {
      {"simple", avecTete("GET /api/wifi/info HTTP/1.1", "Host: x\r\n"), true, "GET", "/api/wifi/info", "", "", 0, "",
       false, "x"},
      {"bearer deux espaces", avecTete("GET /api/wifi/snapshot HTTP/1.1", "Authorization: Bearer  abc \r\n"), true,
       "GET", "/api/wifi/snapshot", "", "abc", 0, ""},
      {"bearer minuscule, nom en majuscules", avecTete("GET / HTTP/1.1", "AUTHORIZATION :bearer xyz\r\n"), true, "GET",
       "/", "", "xyz", 0, ""},
      {"basic ne donne aucun jeton", avecTete("GET / HTTP/1.1", "Authorization: Basic YWxhZGRpbg==\r\n"), true, "GET",
       "/", "", "", 0, ""},
      {"le dernier en-tête gagne", avecTete("GET / HTTP/1.1", "Authorization: Bearer a\r\nAuthorization: Basic b\r\n"),
       true, "GET", "/", "", "", 0, ""},
      {"Bearer sans jeton", avecTete("GET / HTTP/1.1", "Authorization: Bearer\r\n"), true, "GET", "/", "", "", 0, ""},
      {"longueur à dix chiffres : trop grande", avecTete("POST /x HTTP/1.1", "Content-Length: 9999999999\r\n", "abc"),
       true, "POST", "/x", "", "", 4194304, "abc", true},
      {"longueur de 4 Mio pile", avecTete("POST /x HTTP/1.1", "Content-Length: 4194304\r\n", "abc"), true, "POST",
       "/x", "", "", 4194304, "abc", false},
      {"longueur en lettres : corps vide", avecTete("POST /x HTTP/1.1", "Content-Length: abc\r\n", "{\"a\":1}"), true,
       "POST", "/x", "", "", 0, ""},
      {"longueur avec +", avecTete("POST /x HTTP/1.1", "content-length: +3\r\n", "abcdef"), true, "POST", "/x", "", "",
       3, "abc"},
      {"longueur qui déborde : trop grande", avecTete("POST /x HTTP/1.1", "Content-Length: 99999999999999999999999\r\n", "ab"),
       true, "POST", "/x", "", "", 4194304, "ab", true},
      {"sans longueur : corps vide", avecTete("POST /x HTTP/1.1", "", "reste"), true, "POST", "/x", "", "", 0, ""},
      {"corps plus court que déclaré", avecTete("POST /x HTTP/1.1", "Content-Length: 10\r\n", "abc"), true, "POST",
       "/x", "", "", 10, "abc"},
      {"décodage pour-cent, + et % isolé", avecTete("GET /a%20b+c%zz%4/d%C3%A9?x=%20+y HTTP/1.1", ""), true, "GET",
       "/a b c%zz%4/dé", "x=%20+y", "", 0, ""},
      {"octets invalides remplacés", avecTete("GET /%FF%C3 HTTP/1.1", ""), true, "GET", "/\xEF\xBF\xBD\xEF\xBF\xBD",
       "", "", 0, ""},
      {"corps UTF-8 invalide remplacé", avecTete("POST /x HTTP/1.1", "Content-Length: 3\r\n", "a\xFF" "b"), true,
       "POST", "/x", "", "", 3, "a\xEF\xBF\xBD" "b"},
      {"fins de ligne LF seules", "GET /lf HTTP/1.1\nAuthorization: Bearer t\n\r\n\r\n", true, "GET", "/lf", "", "t", 0,
       ""},
      {"tête en LF seuls, ligne vide LF", "POST /lf HTTP/1.1\nHost: 10.0.0.2:47820\nContent-Length: 2\n\n{}reste", true,
       "POST", "/lf", "", "", 2, "{}", false, "10.0.0.2:47820"},
      {"cible absolue : le chemin, l'autorité pour hôte",
       avecTete("GET http://192.168.1.5:47820/api/wifi/info?x=1 HTTP/1.1", "Host: evil.example\r\n"), true, "GET",
       "/api/wifi/info", "x=1", "", 0, "", false, "192.168.1.5:47820"},
      {"cible absolue sans chemin", avecTete("GET HTTPS://localhost HTTP/1.1", ""), true, "GET", "/", "", "", 0, "",
       false, "localhost"},
      {"Host : le dernier gagne", avecTete("GET / HTTP/1.1", "Host: a\r\nHost:  127.0.0.1 \r\n"), true, "GET", "/", "",
       "", 0, "", false, "127.0.0.1"},
      {"blancs multiples dans la première ligne", avecTete("GET \t  /p?q  HTTP/1.1", ""), true, "GET", "/p", "q", "", 0,
       ""},
      {"sans cible", avecTete("GET", "Host: x\r\n"), false},
      {"première ligne vide", avecTete("", "Host: x\r\n"), false},
      {"tête incomplète", "GET / HTTP/1.1\r\nHost: x\r\n", false},
      {"tête de plus de 65535 octets", "GET /" + grosse + " HTTP/1.1\r\n\r\n", false},
      {"rien", "", false},
  };
  for (const auto& c : cas) {
    // One-byte chunks force the terminator search to restart inside the terminator itself.
    // Seven-byte chunks cut at irregular places.
    for (std::size_t morceau : {std::size_t{4096}, std::size_t{1}, std::size_t{7}}) {
      FluxMemoire flux(c.octets, morceau, "10.0.0.9");
      const auto r = lireRequete(flux);
      // ASSERT stops the case when the outcome is wrong, since the field checks would then be
      // meaningless.
      ASSERT_EQ(r.has_value(), c.lue) << c.nom << " / morceaux de " << morceau;
      if (!r) continue;
      EXPECT_EQ(r->methode, c.methode) << c.nom;
      EXPECT_EQ(r->chemin, c.chemin) << c.nom;
      EXPECT_EQ(r->requete, c.requete) << c.nom;
      EXPECT_EQ(r->jeton, c.jeton) << c.nom;
      EXPECT_EQ(r->longueurDeclaree, c.longueur) << c.nom;
      EXPECT_EQ(r->corps, c.corps) << c.nom;
      EXPECT_EQ(r->corpsTropGrand, c.tropGrand) << c.nom;
      EXPECT_EQ(r->hote, c.hote) << c.nom;
      // Every successful read must copy the address given to the stream.
      EXPECT_EQ(r->adressePair, "10.0.0.9");
    }
  }
}

TEST(RequeteHttp, TeteLongueSeTermineDansLeDernierMorceauLu) {
  // 65000 octets puis la fin de tête : accepté, la limite porte sur ce qui arrive sans la séquence.
  const std::string tete = "GET /x HTTP/1.1\r\nX-Long: " + std::string(65000, 'b') + "\r\n\r\n";
  FluxMemoire flux(tete, 4096);
  EXPECT_TRUE(lireRequete(flux).has_value());
  // Au-delà, la connexion est fermée sans lire plus loin que le morceau qui a franchi la limite.
  FluxMemoire trop("GET /x HTTP/1.1\r\nX-Long: " + std::string(200000, 'b'), 4096);
  EXPECT_FALSE(lireRequete(trop).has_value());
  // The buffer can only pass kTeteMax inside one chunk, so at most one extra chunk is consumed
  // before the read is abandoned.
  EXPECT_LE(trop.lus(), kTeteMax + kMorceauLecture);
}

TEST(RequeteHttp, LeCorpsNEstJamaisLuAuDelaDuPlafond) {
  // The declared 99999999 is over the cap, so only kCorpsMax of these bytes may be read; the extra
  // 100000 must stay in the stream.
  std::string corps(kCorpsMax + 100000, 'z');
  FluxMemoire flux(avecTete("POST /x HTTP/1.1", "Content-Length: 99999999\r\n", corps));
  const auto r = lireRequete(flux);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->corps.size(), kCorpsMax);
  // Leaves room for the head and for chunk rounding, but not for the 100000 surplus bytes.
  EXPECT_LT(flux.lus(), kCorpsMax + 2 * kMorceauLecture);
}

TEST(RequeteHttp, CorpusDuFuzzingRelu) {
  std::size_t fichiers = 0;
  for (const auto& entree : std::filesystem::directory_iterator(NAKORI_CORPUS_REQUETES)) {
    std::ifstream f(entree.path(), std::ios::binary);
    const std::string octets(std::istreambuf_iterator<char>(f), {});
    // Each corpus file must go through exercerRequete with a true result.
    EXPECT_TRUE(exercerRequete(reinterpret_cast<const std::uint8_t*>(octets.data()), octets.size()))
        << entree.path();
    ++fichiers;
  }
  // Requiring five files makes an empty or misplaced corpus fail instead of passing with nothing
  // to check.
  EXPECT_GE(fichiers, 5u);
}

}  // namespace
}  // namespace nakori::lan
