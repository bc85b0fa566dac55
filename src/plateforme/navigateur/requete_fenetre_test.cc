/*
 * Checks head parsing, the refusal of malformed or ambiguous heads, Content-Length handling, and
 * exact-name cookie and query lookups.
 */
#include "plateforme/navigateur/requete_fenetre.h"

#include <gtest/gtest.h>

namespace nakori::navigateur {
namespace {

TEST(RequeteFenetre, TeteLueAvecSesEntetesEnMinuscules) {
  // Header names arrive in mixed case with extra spaces around the cookie value, to show lowercase
  // keys and trimmed values.
  const auto r = analyserTeteFenetre(
      "POST /__nakori/commande?x=1 HTTP/1.1\r\nHost: velorane.localhost\r\nCOOKIE:  a=1; b=2 \r\n"
      "Content-Length: 12\r\n\r\n");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->methode, "POST");
  EXPECT_EQ(r->chemin, "/__nakori/commande");
  EXPECT_EQ(r->requete, "x=1");
  EXPECT_EQ(r->entete("cookie"), "a=1; b=2");
  EXPECT_EQ(r->longueurCorps(), 12u);
  EXPECT_FALSE(r->entete("origin"));
}

TEST(RequeteFenetre, TetesInutilisablesRefusees) {
  for (const char* tete : {
           "GET\r\n\r\n",                                                 // sans cible
           "GET index.html HTTP/1.1\r\n\r\n",                             // cible relative
           "GET / FTP/1.0\r\n\r\n",                                       // pas HTTP
           "GET / HTTP/1.1\r\nSans deux-points\r\n\r\n",                  // en-tête mal formé
           "GET / HTTP/1.1\r\nHost: a\r\nHost: velorane.localhost\r\n\r\n",  // hôte répété : ambigu
           "GET / HTTP/1.1\r\nCookie: a=1\r\nCookie: b=2\r\n\r\n",       // cookie répété
       })
    EXPECT_FALSE(analyserTeteFenetre(tete)) << tete;
}

TEST(RequeteFenetre, LongueurIllisibleTenueForTrop) {
  // A sign, letters, empty text and a 20-digit number are all unreadable. Each must read as larger
  // than kCorpsMaxFenetre, so the head still parses but its body is over the limit.
  for (const char* valeur : {"-1", "12a", "", "99999999999999999999"}) {
    auto r = analyserTeteFenetre("POST / HTTP/1.1\r\nContent-Length: " + std::string(valeur) + "\r\n\r\n");
    ASSERT_TRUE(r) << valeur;
    EXPECT_GT(r->longueurCorps(), kCorpsMaxFenetre) << valeur;
  }
}

TEST(RequeteFenetre, CookieEtParametreTrouvesParLeurNomExact) {
  EXPECT_EQ(valeurCookie("x=1; nakori_fenetre=abc ; y=2", "nakori_fenetre"), "abc");
  // A cookie whose name merely starts with the wanted name does not match.
  EXPECT_FALSE(valeurCookie("nakori_fenetre_bis=abc", "nakori_fenetre"));
  EXPECT_FALSE(valeurCookie("", "nakori_fenetre"));
  EXPECT_EQ(parametreRequete("a=1&jeton=xyz&b", "jeton"), "xyz");
  // A parameter with no '=' matches with an empty value, and 'jetonx' does not match 'jeton'.
  EXPECT_EQ(parametreRequete("jeton", "jeton"), "");
  EXPECT_FALSE(parametreRequete("jetonx=1", "jeton"));
}

}  // namespace
}  // namespace nakori::navigateur
