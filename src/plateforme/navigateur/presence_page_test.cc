/*
 * Table-driven checks of doitFinir, which gives a verdict on whether the window should end from a
 * page reading and a browser state. A second check shows CanalEvenements counting long waits,
 * waking them on publish and reporting silence once they close.
 */
#include "plateforme/navigateur/presence_page.h"

#include <gtest/gtest.h>

namespace nakori::navigateur {
namespace {

TEST(PresencePage, FinSelonLaPageEtLeNavigateur) {
  using ms = milliseconds;
  // Each row pairs a page reading and a browser state with the expected verdict. Some pairs of
  // rows differ in a single duration and the verdict flips between them: 5000 against 20001 ms of
  // page silence with the browser alive, or 1000 against 3001 ms in the closed-browser rows.
  struct Cas {
    const char* nom;
    RelevePresence p;
    EtatNavigateur n;
    bool fin;
  } cas[] = {
      {"navigateur qui démarre", {false, 0, ms{0}}, {true, ms{0}, ms{30000}}, false},
      {"navigateur vivant, page jamais venue (entrée refusée)", {false, 0, ms{0}}, {true, ms{0}, ms{60001}}, true},
      {"page ouverte", {true, 1, ms{0}}, {true, ms{0}, ms{500000}}, false},
      {"page rechargée", {true, 0, ms{5000}}, {true, ms{0}, ms{500000}}, false},
      {"page partie, navigateur encore là", {true, 0, ms{20001}}, {true, ms{0}, ms{500000}}, true},
      {"page sans place sur un serveur saturé, navigateur là", {true, 0, ms{60000}}, {true, ms{0}, ms{500000}, true}, false},
      {"navigateur fermé", {true, 0, ms{3001}}, {false, ms{3001}, ms{500000}}, true},
      {"navigateur tout juste fermé", {true, 0, ms{1000}}, {false, ms{1000}, ms{500000}}, false},
      {"plus de navigateur, un autre programme tient les évènements", {true, 1, ms{0}}, {false, ms{3001}, ms{500000}}, true},
      {"navigateur fermé avant toute page", {false, 0, ms{0}}, {false, ms{3001}, ms{4000}}, true},
      // Rien à suivre (chromium de Linux lancé sous wine) : la page seule.
      {"jamais suivi, page ouverte", {true, 1, ms{0}}, {false, ms{60000}, ms{60000}, false, false}, false},
      {"jamais suivi, page rechargée", {true, 0, ms{1000}}, {false, ms{60000}, ms{60000}, false, false}, false},
      {"jamais suivi, page partie", {true, 0, ms{3001}}, {false, ms{60000}, ms{60000}, false, false}, true},
      {"jamais suivi, page attendue", {false, 0, ms{0}}, {false, ms{30000}, ms{30000}, false, false}, false},
      {"jamais suivi, page jamais venue", {false, 0, ms{0}}, {false, ms{60001}, ms{60001}, false, false}, true},
  };
  // The row name is streamed into the failure message, so a wrong verdict names its case.
  for (const auto& c : cas) EXPECT_EQ(doitFinir(c.p, c.n), c.fin) << c.nom;
}

TEST(PresencePage, CanalCompteLesAttentesEtReveilleSurEvenement) {
  CanalEvenements canal;
  EXPECT_FALSE(canal.releve(Horloge::now()).pageVue);
  int reveils = 0;
  const int a = canal.ouvrir([&] { ++reveils; });
  const int b = canal.ouvrir([&] { ++reveils; });
  // Each ouvrir registers one waiting callback and returns its handle, so two waits are open here.
  EXPECT_EQ(canal.releve(Horloge::now()).enAttente, 2);
  canal.publier("premier-plan");
  EXPECT_EQ(reveils, 2);
  EXPECT_TRUE(canal.aEvenements());
  canal.fermer(a);
  canal.fermer(b);
  canal.fermer(b);  // fermée deux fois (délai et départ du pair) : sans effet
  const auto plusTard = Horloge::now() + std::chrono::seconds(4);
  // Read four seconds ahead: the page was seen, nothing waits, and silence is at least 3900 ms,
  // which leaves 100 ms of slack under the four seconds added.
  const auto r = canal.releve(plusTard);
  EXPECT_TRUE(r.pageVue);
  EXPECT_EQ(r.enAttente, 0);
  EXPECT_GE(r.silence, milliseconds(3900));
  // prendre hands back the published events and empties the queue, as the aEvenements check after
  // it shows.
  EXPECT_EQ(canal.prendre(), std::vector<std::string>{"premier-plan"});
  EXPECT_FALSE(canal.aEvenements());
}

}  // namespace
}  // namespace nakori::navigateur
