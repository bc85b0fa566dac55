#pragma once
// Serveur de l'origine de la fenêtre : 127.0.0.1, port éphémère, une requête par connexion. Une
// boucle Asio sur un fil lit et écrit ; les réponses se calculent sur deux fils de travail (commandes
// qui écrivent des fichiers). Les requêtes d'évènements restent ouvertes jusqu'à 25 s.
#include <chrono>
#include <cstdint>
#include <memory>

#include "plateforme/navigateur/presence_page.h"
#include "plateforme/navigateur/service_fenetre.h"

namespace nakori::navigateur {

struct DelaisServeur {
  std::chrono::milliseconds lecture{10000};     // tête et corps
  std::chrono::milliseconds evenements{25000};  // attente longue
  int connexionsMax = 64;                       // au-delà, une connexion nouvelle est fermée aussitôt
};

class ServeurFenetre {
 public:
  ServeurFenetre(ServiceFenetre& service, CanalEvenements& canal, DelaisServeur delais = {});
  ~ServeurFenetre();  // arrête la boucle et ses fils
  ServeurFenetre(const ServeurFenetre&) = delete;
  ServeurFenetre& operator=(const ServeurFenetre&) = delete;

  // Écoute sur 127.0.0.1, sur le port `prefere` s'il est libre, sinon sur un port éphémère ; rend le
  // port. Lève std::runtime_error.
  std::uint16_t demarrer(std::uint16_t prefere = 0);

  struct Interne;  // boucle, écoute, fils ; connu des seules connexions

 private:
  std::unique_ptr<Interne> interne_;
};

}  // namespace nakori::navigateur
