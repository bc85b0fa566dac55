#pragma once
// Fiche de l'instance qui tient la fenêtre (port, secret, processus du navigateur), lue par un second
// démarrage, qui demande alors le premier plan au lieu d'ouvrir un autre profil.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nakori::navigateur {

struct InstanceFenetre {
  std::uint16_t port = 0;
  std::string secret;
  unsigned long numeroNavigateur = 0;
  unsigned long numeroHote = 0;  // 0 : fiche d'une version qui ne l'écrivait pas
};

std::string serialiserInstance(const InstanceFenetre& i);
// Rien si le texte n'est pas une fiche complète.
std::optional<InstanceFenetre> lireInstance(std::string_view texte);

// Fichier écrit lisible du seul utilisateur (dossier de ses données locales).
void ecrireFichierInstance(const std::filesystem::path& fichier, const InstanceFenetre& i);
std::optional<InstanceFenetre> lireFichierInstance(const std::filesystem::path& fichier);

// POST du premier plan vers l'instance, sur 127.0.0.1, borné à `delaiMs` ; vrai si elle a répondu 204
// (elle promet une fenêtre) ; faux si elle finit (503), ne répond pas ou n'écoute plus.
bool demanderPremierPlan(const InstanceFenetre& i, int delaiMs = 3000);

}  // namespace nakori::navigateur
