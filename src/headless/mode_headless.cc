/*
 * Answers line-based JSON commands. Each non-blank input line is parsed, checked and passed to the
 * command table, and the result becomes one serialized response line. The "id" is copied back as
 * soon as the request is an object, even if a later check fails. Otherwise it stays null.
 */
#include "headless/mode_headless.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <istream>
#include <ostream>

namespace nakori {

std::string repondreLigne(const TableCommandes& table, const std::string& ligne) {
  boost::json::object reponse{{"id", nullptr}};
  // Writes into the response already being built, so an id copied earlier survives into the error
  // reply.
  auto echouer = [&](std::string texte) {
    reponse["ok"] = false;
    reponse["error"] = std::move(texte);
    return boost::json::serialize(reponse);
  };
  boost::system::error_code ec;
  auto requete = boost::json::parse(ligne, ec);
  if (ec || !requete.is_object()) return echouer("Requête JSON invalide : un objet {id, cmd, args} est attendu");
  const auto& objet = requete.get_object();
  if (auto id = objet.if_contains("id")) reponse["id"] = *id;
  const auto* cmd = objet.if_contains("cmd");
  if (!cmd || !cmd->is_string()) return echouer("Requête invalide : cmd doit être un texte");
  // A shared empty object is handed to commands when args is absent or null, so executer always
  // gets a valid object.
  static const boost::json::object kVide;
  const auto* args = objet.if_contains("args");
  if (args && !args->is_object() && !args->is_null()) return echouer("Requête invalide : args doit être un objet");
  // A null args is treated as absent. cmd was already checked to be a string, so get_string cannot
  // throw.
  const auto r = table.executer(cmd->get_string(), args && args->is_object() ? args->get_object() : kVide);
  if (!r.ok()) return echouer(r.erreur());
  reponse["ok"] = true;
  reponse["value"] = r.valeur();
  return boost::json::serialize(reponse);
}

void executerModeHeadless(const TableCommandes& table, std::istream& entree, std::ostream& sortie) {
  std::string ligne;
  while (std::getline(entree, ligne)) {
    // Lines made only of spaces, tabs or carriage returns get no reply, so there can be fewer
    // output lines than input lines.
    if (ligne.find_first_not_of(" \t\r") == std::string::npos) continue;
    // Flushes after each reply so a reader on a pipe gets each answer without waiting for more
    // input.
    sortie << repondreLigne(table, ligne) << '\n' << std::flush;
  }
}

}  // namespace nakori
