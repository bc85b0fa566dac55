/*
 * Table-driven checks of lireOptionsLigne: which of --impression-fichier and
 * NAKORI_IMPRESSION_FICHIER takes precedence, what happens to options missing their value, and how
 * value-taking options swallow the following argument.
 */
#include "app/options_ligne.h"

#include <gtest/gtest.h>

namespace nakori {
namespace {

TEST(OptionsLigne, ImpressionParOptionSinonParEnvironnement) {
  const Environnement env{{"NAKORI_IMPRESSION_FICHIER", "/tmp/env.pdf"}};
  struct Cas {
    std::vector<std::string> arguments;
    Environnement env;
    std::optional<std::string> attendu;
  };
  // Example: {"--impression-fichier"} alone has no value, so the option is skipped and
  // /tmp/env.pdf comes from the environment; {"--impression-fichier", ""} is skipped too and, with
  // an empty environment, leaves nullopt.
  const Cas cas[] = {
      {{"--impression-fichier", "/tmp/a.pdf"}, env, "/tmp/a.pdf"},  // l'option l'emporte
      {{}, env, "/tmp/env.pdf"},
      {{"--impression-fichier"}, env, "/tmp/env.pdf"},            // valeur manquante
      {{"--impression-fichier", ""}, {}, std::nullopt},           // valeur vide
      {{}, {{"NAKORI_IMPRESSION_FICHIER", ""}}, std::nullopt},
      {{"--sonde", "s.js", "--headless"}, {}, std::nullopt},
  };
  for (const auto& c : cas) EXPECT_EQ(lireOptionsLigne(c.arguments, c.env).fichierImpression, c.attendu);
}

TEST(OptionsLigne, SondeEtHeadless) {
  const auto o = lireOptionsLigne({"--headless", "--sonde", "s.js", "--impression-fichier", "x.pdf"}, {});
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.fichierSonde, "s.js");
  EXPECT_EQ(o.fichierImpression, "x.pdf");
  EXPECT_FALSE(lireOptionsLigne({"--sonde"}, {}).fichierSonde);
}

TEST(OptionsLigne, AutomatisationSeulementDemandee) {
  EXPECT_TRUE(lireOptionsLigne({"--sonde", "s.js", "--automation"}, {}).automatisation);
  // "--automation" is consumed here as the value of --sonde, so the flag stays false.
  EXPECT_FALSE(lireOptionsLigne({"--sonde", "--automation"}, {}).automatisation);  // valeur de --sonde
  // Only the exact --automation spelling sets the flag; an inspector environment variable has no
  // effect.
  EXPECT_FALSE(lireOptionsLigne({"--automatisation"}, {{"WEBKIT_INSPECTOR_SERVER", "127.0.0.1:1"}}).automatisation);
}

}  // namespace
}  // namespace nakori
