/*
 * Runs one session through executerModeHeadless with a single-command table and checks each reply
 * line against its request.
 */
#include "headless/mode_headless.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include <sstream>

namespace nakori {
namespace {

namespace json = boost::json;

TEST(ModeHeadless, UneReponseParLigneAvecLeMemeIdentifiant) {
  TableCommandes table;
  table.enregistrer("ajouter", [](const Arguments& a) {
    return Resultat::succes(json::string(a.texte("a") + a.texte("b")));
  });
  // The blank line gets no reply, so six requests give five replies. The unknown command, the
  // non-JSON line, the missing argument and the non-object args all fail. The non-JSON line keeps
  // a null id, and the array id is echoed as is. The last line has no newline but is still read.
  std::istringstream entree(
      R"({"id": 1, "cmd": "ajouter", "args": {"a": "x", "b": "y"}})" "\n"
      "\n"
      R"({"id": "deux", "cmd": "inconnue"})" "\n"
      "pas du json\n"
      R"({"id": [3], "cmd": "ajouter", "args": {"a": "x"}})" "\n"
      R"({"id": 4, "cmd": "ajouter", "args": 5})");
  std::ostringstream sortie;
  executerModeHeadless(table, entree, sortie);

  std::istringstream lignes(sortie.str());
  std::vector<json::value> reponses;
  for (std::string l; std::getline(lignes, l);) reponses.push_back(json::parse(l));
  ASSERT_EQ(reponses.size(), 5u);
  EXPECT_EQ(reponses[0], json::parse(R"({"id":1,"ok":true,"value":"xy"})"));
  EXPECT_EQ(reponses[1], json::parse(R"({"id":"deux","ok":false,"error":"Commande inconnue : inconnue"})"));
  EXPECT_EQ(reponses[2].at("id"), nullptr);
  EXPECT_EQ(reponses[2].at("ok"), false);
  EXPECT_EQ(reponses[3], json::parse(R"({"id":[3],"ok":false,"error":"ajouter : Argument manquant : b"})"));
  EXPECT_EQ(reponses[4].at("ok"), false);
}

}  // namespace
}  // namespace nakori
