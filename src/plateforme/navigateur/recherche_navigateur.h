#pragma once
// Où trouver Edge ou Chrome. La liste des candidats est pure (environnement et chemins lus dans les
// App Paths du registre passés en entrée) ; `trouverNavigateur` ajoute la lecture du système.
#include <filesystem>
#include <optional>
#include <vector>

#include "systeme/environnement.h"

namespace nakori::navigateur {

// Windows, dans l'ordre : App Paths (Edge puis Chrome, déjà lus), puis les dossiers habituels d'Edge
// puis de Chrome (Program Files (x86), Program Files, données locales de l'utilisateur).
std::vector<std::filesystem::path> candidatsWindows(const Environnement& env,
                                                    const std::vector<std::filesystem::path>& appPaths);

// POSIX : les noms habituels cherchés dans chaque dossier de PATH, Edge d'abord.
std::vector<std::filesystem::path> candidatsPosix(const Environnement& env);

// Premier candidat qui existe (implémentation par plateforme), sinon rien.
std::optional<std::filesystem::path> trouverNavigateur(const Environnement& env);

}  // namespace nakori::navigateur
