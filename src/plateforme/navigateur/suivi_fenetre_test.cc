/*
 * Checks SuiviFenetre's decisions when a second start asks for the foreground. Each case plays
 * presence readings and browser states through tour before and after accepterPremierPlan. Every
 * case uses a fresh instance, so no scenario affects the next. A second test covers a window
 * brought back by the system and an end decided elsewhere.
 */
#include "plateforme/navigateur/suivi_fenetre.h"

#include <gtest/gtest.h>

namespace nakori::navigateur {
namespace {

using ms = milliseconds;

// Relevés types : page présente, page tout juste partie (rechargement ?), page partie depuis un moment.
const RelevePresence kPresente{true, 1, ms{0}};
// Gone for 300 ms, below the 1500 ms reload delay, so a pending promise waits instead of
// reopening.
const RelevePresence kPartieALInstant{true, 0, ms{300}};
// Gone for 2000 ms, past the reload delay, so a pending promise gives Rouvrir.
const RelevePresence kPartie{true, 0, ms{2000}};
// Page not yet seen: a window still opening counts as the promised one.
const RelevePresence kPasEncore{false, 0, ms{0}};
const EtatNavigateur kVivant{true, ms{0}, ms{10000}};
// Not alive while watched: with a pending promise this reopens at once, even though the page has
// been gone only 300 ms.
const EtatNavigateur kFermeALInstant{false, ms{500}, ms{10000}};

TEST(SuiviFenetre, SecondDemarrageJusteApresLaFermeture) {
  struct Etape {
    RelevePresence p;
    EtatNavigateur n;
    ActionInstance attendue;
  };
  struct Cas {
    const char* nom;
    std::vector<Etape> avant;  // tours avant la demande
    bool acceptee;
    std::vector<Etape> apres;
  } cas[] = {
      {"fenêtre ouverte : ramenée, rien à rouvrir", {{kPresente, kVivant, ActionInstance::Continuer}}, true,
       {{kPresente, kVivant, ActionInstance::Continuer}, {kPartie, kVivant, ActionInstance::Continuer}}},
      {"fenêtre fermée, navigateur parti, fin pas encore décidée : une fenêtre rouverte",
       {{kPartieALInstant, kFermeALInstant, ActionInstance::Continuer}}, true,
       {{kPartieALInstant, kFermeALInstant, ActionInstance::Rouvrir}, {kPasEncore, kVivant, ActionInstance::Continuer}}},
      {"page absente un instant : attendue, puis rouverte si elle ne revient pas", {}, true,
       {{kPartieALInstant, kVivant, ActionInstance::Continuer}, {kPartie, kVivant, ActionInstance::Rouvrir}}},
      {"page absente un instant qui revient : rien à rouvrir", {}, true,
       {{kPartieALInstant, kVivant, ActionInstance::Continuer}, {kPresente, kVivant, ActionInstance::Continuer},
        {kPartie, kVivant, ActionInstance::Continuer}}},
      {"fenêtre qui s'ouvre encore : c'est elle", {}, true,
       {{kPasEncore, kVivant, ActionInstance::Continuer}, {kPresente, kVivant, ActionInstance::Continuer}}},
      {"rien à suivre (wine) : page absente un instant attendue, puis rouverte", {}, true,
       {{kPartieALInstant, EtatNavigateur{false, ms{0}, ms{10000}, false, false}, ActionInstance::Continuer},
        {kPartie, EtatNavigateur{false, ms{0}, ms{10000}, false, false}, ActionInstance::Rouvrir}}},
      {"instance qui finit : refusée, et elle finit", {{kPartie, EtatNavigateur{false, ms{3001}, ms{10000}}, ActionInstance::Finir}},
       false, {{kPartie, EtatNavigateur{false, ms{3500}, ms{10000}}, ActionInstance::Finir}}},
  };
  for (const auto& c : cas) {
    SuiviFenetre s;
    for (const auto& e : c.avant) EXPECT_EQ(s.tour(e.p, e.n), e.attendue) << c.nom;
    // The acceptance result is checked between the two phases; only the case where tour has
    // already chosen Finir is refused.
    EXPECT_EQ(s.accepterPremierPlan(), c.acceptee) << c.nom;
    for (const auto& e : c.apres) EXPECT_EQ(s.tour(e.p, e.n), e.attendue) << c.nom;
  }
}

TEST(SuiviFenetre, FenetreRameneeParLeSystemeEtFinDecideeAilleurs) {
  SuiviFenetre s;
  ASSERT_TRUE(s.accepterPremierPlan());
  s.fenetreRamenee();  // trouvée et ramenée (Windows) : page bloquée par une boîte, rien à rouvrir
  // fenetreRamenee dropped the promise, so a 2000 ms absence no longer reopens the window.
  EXPECT_EQ(s.tour(kPartie, kVivant), ActionInstance::Continuer);
  s.finir();
  // After finir, both the refusal and Finir are final, even with the page present.
  EXPECT_FALSE(s.accepterPremierPlan());
  EXPECT_EQ(s.tour(kPresente, kVivant), ActionInstance::Finir);
}

}  // namespace
}  // namespace nakori::navigateur
