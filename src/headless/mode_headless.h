#pragma once
// Mode sans fenêtre : une requête JSON par ligne sur l'entrée, une réponse JSON par ligne en sortie.
//   {"id": <quelconque>, "cmd": "<commande>", "args": {...}}
//   → {"id": <même>, "ok": true, "value": <valeur>} ou {"id": <même>, "ok": false, "error": "<texte>"}
// S'arrête à la fin de l'entrée.
#include <iosfwd>
#include <string>

#include "commandes/table_commandes.h"

namespace nakori {

std::string repondreLigne(const TableCommandes& table, const std::string& ligne);
void executerModeHeadless(const TableCommandes& table, std::istream& entree, std::ostream& sortie);

}  // namespace nakori
