#pragma once
// Démarrage et arrêt du serveur Wi-Fi local, fil d'acceptation.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <boost/json/object.hpp>

#include "lan/adresse_lan.h"
#include "lan/sockets.h"

namespace nakori::lan {

struct EtatServeurWifi;

inline constexpr std::uint16_t kPortParDefaut = 47820;
inline constexpr int kPortsEssayes = 10;

// Échec de démarrage : le texte est celui montré à l'utilisateur.
class ErreurDemarrage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct OptionsServeur {
  std::function<OuvertureEcouteur(std::uint16_t)> ouvrir = [](std::uint16_t p) { return ouvrirEcouteur(p); };
  std::function<std::string()> adresse = [] { return detecterAdresseLan(adresseLocaleVers); };
};

// Applique l'instantané, relit le fichier d'état, démarre s'il le faut ; rend le StatutServeurWifi.
// Lève ErreurDemarrage.
boost::json::object demarrerServeurWifi(EtatServeurWifi& etat, std::uint16_t port, std::string_view snapshotJson,
                                        const OptionsServeur& options = {});

// Rend la main aussitôt : l'écoute est fermée ; les requêtes déjà lues vont à leur terme.
void arreterServeurWifi(EtatServeurWifi& etat);

}  // namespace nakori::lan
