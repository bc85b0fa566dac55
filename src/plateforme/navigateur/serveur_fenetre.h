#pragma once
// Serveur de l'origine de la fenêtre : 127.0.0.1, port éphémère, une requête par connexion. Une
// boucle Asio sur un fil lit et écrit ; les réponses se calculent sur deux fils de travail (commandes
// qui écrivent des fichiers). Les requêtes d'évènements restent ouvertes jusqu'à 25 s. Connexions
// bornées : à la borne, la plus ancienne qui n'a pas encore envoyé sa tête cède sa place (celles de
// la page, tête lue, sont gardées). Sockets jamais transmises au navigateur lancé.
#include <chrono>
#include <cstdint>
#include <memory>

#include "plateforme/navigateur/presence_page.h"
#include "plateforme/navigateur/service_fenetre.h"

namespace nakori::navigateur {

struct DelaisServeur {
  std::chrono::milliseconds lecture{10000};     // corps, et envoi de la réponse (triple)
  std::chrono::milliseconds evenements{25000};  // attente longue
  int connexionsMax = 64;                       // au-delà, une connexion muette est écartée
  std::chrono::milliseconds tete{5000};         // de l'ouverture à la tête complète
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

  // Vrai si une connexion a été écartée ou refusée (borne atteinte) depuis moins de `duree`.
  bool saturationRecente(std::chrono::milliseconds duree) const;

  struct Interne;  // boucle, écoute, fils ; connu des seules connexions

 private:
  std::unique_ptr<Interne> interne_;
};

}  // namespace nakori::navigateur
