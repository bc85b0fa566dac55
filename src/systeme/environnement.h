#pragma once
// Variables d'environnement sous forme de table, pour que les règles de dossiers restent pures.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace nakori {

using Environnement = std::map<std::string, std::string, std::less<>>;

// Environnement du processus, en UTF-8 (une implémentation par plateforme). Sous Windows, lu en
// caractères larges, noms en majuscules (le système ne distingue pas la casse) ; une valeur qui n'est
// pas de l'Unicode valide est omise.
Environnement environnementProcessus();

// Numéro du processus courant (noms de fichiers temporaires).
unsigned long numeroProcessus();

// Faux seulement quand le système dit qu'aucun processus ne porte ce numéro (un numéro repris par
// un autre processus compte comme vivant).
bool processusVivant(unsigned long numero);

// Entrée et sortie standard en octets bruts (mode sans fenêtre) : sous Windows, le mode texte
// changerait chaque « \n » en « \r\n ». Rien à faire sous POSIX.
void fluxStandardBinaires();

// Valeur non vide et en UTF-8 valide, sinon rien.
std::optional<std::string> variable(const Environnement& env, std::string_view nom);

}  // namespace nakori
