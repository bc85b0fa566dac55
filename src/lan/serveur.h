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
inline constexpr int kPauseAcceptationMs = 30;

// Échec de démarrage : le texte est celui montré à l'utilisateur.
class ErreurDemarrage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct OptionsServeur {
  std::function<OuvertureEcouteur(std::uint16_t)> ouvrir = ouvrirEcouteur;
  std::function<std::string()> adresse = [] { return detecterAdresseLan(adresseLocaleVers); };
};

// Applique l'instantané, relit le fichier d'état, démarre s'il le faut ; rend le StatutServeurWifi.
// Lève ErreurDemarrage.
boost::json::object demarrerServeurWifi(EtatServeurWifi& etat, std::uint16_t port, std::string_view snapshotJson,
                                        const OptionsServeur& options = {});

// Rend la main aussitôt ; le fil d'acceptation s'en aperçoit en une pause et ferme l'écouteur.
void arreterServeurWifi(EtatServeurWifi& etat);

}  // namespace nakori::lan
