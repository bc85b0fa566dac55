/*
 * Runs router through EtatDeTest over four embedded files. The tests check status, type and body
 * for many method and path pairs, the /api/wifi/info payload before and after a published
 * snapshot, where marquerPage inserts kMarqueur, the typeContenu mapping, and the exact bytes
 * written by ecrireReponse.
 */
#include "lan/routage.h"

#include <gtest/gtest.h>

#include "lan/contenu_lan.h"
#include "lan/essai_lan.h"
#include "lan/flux_memoire.h"

namespace nakori::lan {
namespace {

using essai::EtatDeTest;

const std::string kIndex = "<html><head><title>N</title></head><body></body></html>";
// kIndex with the marker inserted before "</head>": what page routes serve when kIndex is the
// index.
const std::string kMarquee =
    "<html><head><title>N</title><meta name=\"nakori-wifi-host\" content=\"1\" /></head><body></body></html>";

class Routage : public ::testing::Test {
 protected:
  void SetUp() override {
    // Content is replaced before each test: an index, an uppercase ".JS", an SVG and a ".bin" file
    // with no specific type.
    t_.etat->fixerContenu(essai::contenuDeTest({{"index.html", kIndex},
                                                {"assets/app.JS", "console.log(1)"},
                                                {"favicon.svg", "<svg/>"},
                                                {"a.bin", "xyz"}}));
  }
  EtatDeTest t_;
};

TEST_F(Routage, MethodeEtCheminDonnentLeStatutLeTypeEtLeCorps) {
  struct Cas { const char* methode; const char* chemin; int code; std::string type, corps; };
  const std::string page = "text/html; charset=utf-8";
  // "/rejoindre-equipe.js" is not the team page because no '/' follows the prefix, and its last
  // segment has a dot, so it is looked up as a file and not found. "/tableau/bord" has no dot, so
  // it gets the page. The cases send no token, hence the 401 answers from the session routes.
  const Cas cas[] = {
      {"OPTIONS", "/api/wifi/login", 204, "text/plain", ""},
      {"OPTIONS", "/nimporte", 204, "text/plain", ""},
      {"PUT", "/", 405, "text/plain", "Method Not Allowed"},
      {"POST", "/", 405, "text/plain", "Method Not Allowed"},
      {"POST", "/api/wifi/info", 405, "text/plain", "Method Not Allowed"},  // POST sur une route GET
      {"DELETE", "/api/wifi/mutate", 405, "text/plain", "Method Not Allowed"},
      {"get", "/", 405, "text/plain", "Method Not Allowed"},               // méthode comparée exactement
      {"GET", "/api/wifi/mutate", 200, page, kMarquee},                    // GET sur une route POST : la page
      {"HEAD", "/api/wifi/info", 200, page, kMarquee},                     // HEAD sur une route GET : la page
      {"GET", "/", 200, page, kMarquee},
      {"GET", "/rejoindre-equipe", 200, page, kMarquee},
      {"GET", "/rejoindre-equipe/code.123", 200, page, kMarquee},
      {"GET", "/rejoindre-equipe.js", 404, "text/plain", "Not Found"},
      {"GET", "/tableau/bord", 200, page, kMarquee},
      {"GET", "/API/wifi/info", 200, page, kMarquee},                      // chemin comparé avec sa casse
      {"GET", "/index.html", 200, page, kIndex},                           // par son nom : sans marque
      {"GET", "/medias/../index.html", 404, "text/plain", "Not Found"},
      {"GET", "//index.html", 200, page, kIndex},
      {"GET", "/assets/app.JS", 200, "application/javascript; charset=utf-8", "console.log(1)"},
      {"HEAD", "/favicon.svg", 200, "image/svg+xml", "<svg/>"},            // HEAD : corps compris
      {"GET", "/a.bin", 200, "application/octet-stream", "xyz"},
      {"GET", "/absent.css", 404, "text/plain", "Not Found"},
      {"GET", "/api/wifi/snapshot", 401, "application/json; charset=utf-8",
       R"({"ok":false,"erreur":"Jeton de session manquant."})"},
      {"POST", "/api/wifi/mutate", 401, "application/json; charset=utf-8",
       R"({"ok":false,"erreur":"Jeton de session manquant."})"},
  };
  for (const auto& c : cas) {
    const auto r = t_.requete(c.methode, c.chemin);
    EXPECT_EQ(r.code, c.code) << c.methode << " " << c.chemin;
    EXPECT_EQ(r.type, c.type) << c.methode << " " << c.chemin;
    // corpsEntier joins every Morceau, so shared and owned pieces compare the same way.
    EXPECT_EQ(r.corpsEntier(), c.corps) << c.methode << " " << c.chemin;
  }
}

TEST_F(Routage, InfoAvantEtApresUnInstantane) {
  EXPECT_EQ(essai::corpsJson(t_.requete("GET", "/api/wifi/info")),
            boost::json::parse(R"({"mode_principal":true,"app_nom":"NAKORI","app_version":"1.2.0",
                                   "structure_nom":"Mon Entreprise","revision":0})"));
  // A single published snapshot changes the names and versions and moves the revision from 0 to 1.
  t_.publier(essai::instantaneType());
  EXPECT_EQ(essai::corpsJson(t_.requete("GET", "/api/wifi/info")),
            boost::json::parse(R"({"mode_principal":true,"app_nom":"NAKORI Velorane","app_version":"1.0.1",
                                   "structure_nom":"Coopérative Awa","revision":1})"));
}

TEST(PageMarquee, MarqueChaqueFinDeTeteOuPrecedeLeTexte) {
  struct Cas { std::string index, attendu; };
  const std::string m(kMarqueur);
  const Cas cas[] = {
      {"<head></head><x></head>", "<head>" + m + "</head><x>" + m + "</head>"},
      {"<p>sans tete</p>", m + "<p>sans tete</p>"},
      {"<head>\xFF</head>", "<head>\xEF\xBF\xBD" + m + "</head>"},
  };
  for (const auto& c : cas) {
    const auto contenu = essai::contenuDeTest({{"index.html", c.index}});
    EXPECT_EQ(*marquerPage(contenu.get()), c.attendu);
  }
  EtatDeTest t;
  t.etat->fixerContenu(essai::contenuDeTest({{"autre.html", "x"}}));
  const auto r = t.requete("GET", "/");
  // Without index.html, the page routes answer 404 with this text.
  EXPECT_EQ(r.code, 404);
  EXPECT_EQ(r.corpsEntier(), "index.html introuvable");
}

TEST(TypeContenu, SuitLExtensionSansEgardALaCasse) {
  // The extension is matched without regard to case. ".woff" and the extensionless "js" fall back
  // to octet-stream, while ".js" still counts as an extension.
  const std::pair<const char*, const char*> cas[] = {
      {"a.html", "text/html; charset=utf-8"},   {"x.mjs", "application/javascript; charset=utf-8"},
      {"s.CSS", "text/css; charset=utf-8"},     {"i.svg", "image/svg+xml"},
      {"p.png", "image/png"},                   {"p.JPEG", "image/jpeg"},
      {"p.jpg", "image/jpeg"},                  {"d.json", "application/json; charset=utf-8"},
      {"f.woff2", "font/woff2"},                {"favicon.ico", "image/x-icon"},
      {"f.woff", "application/octet-stream"},   {"js", "application/octet-stream"},
      {".js", "application/javascript; charset=utf-8"},
  };
  for (const auto& [nom, type] : cas) EXPECT_EQ(typeContenu(nom), type) << nom;
}

TEST(EcrireReponse, OctetPourOctetQuelleQueSoitLaTaille) {
  struct Cas { ReponseHttp r; std::string attendu; };
  const std::string gros(100000, 'g');
  // Content-Length counts bytes: the body of refus(409, "é") is 24 ASCII bytes plus 2 for "é",
  // giving 26. Code 418 is written with "Internal Server Error", and the 100000-byte shared body
  // checks large writes.
  const Cas cas[] = {
      {reponseTexte(404, "text/plain", "Not Found"),
       "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: 9\r\nCache-Control: no-store\r\n"
       "Connection: close\r\n\r\nNot Found"},
      {reponseTexte(204, "text/plain", ""),
       "HTTP/1.1 204 No Content\r\nContent-Type: text/plain\r\nContent-Length: 0\r\nCache-Control: no-store\r\n"
       "Connection: close\r\n\r\n"},
      {refus(409, "é"),
       "HTTP/1.1 409 Conflict\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: 26\r\n"
       "Cache-Control: no-store\r\nConnection: close\r\n\r\n{\"ok\":false,\"erreur\":\"é\"}"},
      {reponseTexte(418, "text/plain", "x"),
       "HTTP/1.1 418 Internal Server Error\r\nContent-Type: text/plain\r\nContent-Length: 1\r\n"
       "Cache-Control: no-store\r\nConnection: close\r\n\r\nx"},
      {reponsePartagee(200, "image/png", std::make_shared<const std::string>(gros)),
       "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 100000\r\nCache-Control: no-store\r\n"
       "Connection: close\r\n\r\n" + gros},
  };
  for (const auto& c : cas) {
    // Empty input; only what ecrireReponse writes, read back through sortie(), is compared.
    FluxMemoire flux("");
    ecrireReponse(flux, c.r);
    EXPECT_EQ(flux.sortie(), c.attendu) << c.r.code;
  }
}

}  // namespace
}  // namespace nakori::lan
