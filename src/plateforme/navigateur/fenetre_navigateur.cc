// Fenêtre sur le navigateur du système (Edge, sinon Chrome) en mode application : l'hôte sert
// l'interface et le pont sur 127.0.0.1, à sa seule fenêtre, et vit tant qu'elle est ouverte.
#include <array>
#include <chrono>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "fichiers/dossiers.h"
#include "plateforme/fenetre.h"
#include "plateforme/navigateur/garde_fenetre.h"
#include "plateforme/navigateur/instance_fenetre.h"
#include "plateforme/navigateur/lancement_navigateur.h"
#include "plateforme/navigateur/presence_page.h"
#include "plateforme/navigateur/recherche_navigateur.h"
#include "plateforme/navigateur/serveur_fenetre.h"
#include "plateforme/navigateur/service_fenetre.h"
#include "plateforme/navigateur/systeme_navigateur.h"
#include "systeme/chemins.h"
#include "systeme/cryptographie.h"

namespace nakori {
namespace {

using namespace navigateur;

constexpr const char* kMessageSansNavigateur =
    "NAKORI Velorane s'affiche dans Microsoft Edge ou Google Chrome, et aucun des deux n'a été trouvé sur cet "
    "ordinateur.\n\nInstallez Microsoft Edge (fourni avec Windows 10 et 11 ; sinon depuis le site de Microsoft), "
    "puis relancez NAKORI Velorane.";

std::string secretHexadecimal() {
  std::array<unsigned char, 32> octets{};
  remplirAleatoire(octets);
  static constexpr char kChiffres[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char o : octets) {
    hex.push_back(kChiffres[o >> 4]);
    hex.push_back(kChiffres[o & 0x0F]);
  }
  return hex;
}

}  // namespace

int lancerFenetre(const ParametresFenetre& p, const ServicesFenetre& services) {
  const auto dossierApplication = p.dossierNavigateur.parent_path();
  std::filesystem::create_directories(p.dossierNavigateur);
  const auto fichierInstance = dossierApplication / "fenetre.json";

  // Un second démarrage ramène la fenêtre ouverte au lieu d'ouvrir le même profil une seconde fois.
  const auto verrou = prendreVerrouInstance(dossierApplication / "fenetre.verrou");
  if (!verrou) {
    const auto instance = lireFichierInstance(fichierInstance);
    if (instance) {
      amenerAuPremierPlan(instance->numeroNavigateur);
      demanderPremierPlan(*instance);
    }
    std::cerr << "NAKORI Velorane est déjà ouvert : sa fenêtre est ramenée au premier plan.\n";
    return 0;
  }

  std::optional<std::filesystem::path> programme = p.navigateur;
  if (!programme) programme = trouverNavigateur(environnementProcessus());
  if (!programme) {
    afficherErreur(p.titre, kMessageSansNavigateur);
    return 1;
  }

  const auto jeton = secretHexadecimal();
  InstanceFenetre instance;
  instance.secret = secretHexadecimal();
  GardeFenetre acces(jeton, secretHexadecimal(), instance.secret);
  CanalEvenements canal;
  ServiceFenetre service(services.contexte->contenu, *services.commandes, acces, canal);
  ServeurFenetre serveur(service, canal);
  // Port de la fois précédente quand il est libre : si l'hôte a fini sans que sa fenêtre se ferme, le
  // navigateur resté ouvert (même profil) reçoit la nouvelle adresse avec sa règle d'alors, qui mène à
  // ce port.
  const auto precedente = lireFichierInstance(fichierInstance);
  instance.port = serveur.demarrer(precedente ? precedente->port : 0);

  LancementNavigateur lancement{p.dossierNavigateur, instance.port, jeton, p.largeur, p.hauteur};
  std::unique_ptr<ProcessusNavigateur> processus;
  try {
    processus = lancerNavigateur(*programme, argumentsNavigateur(lancement));
  } catch (const std::exception& e) {
    afficherErreur(p.titre, std::string(e.what()) + "\n\nNavigateur : " + texteUtf8(*programme) +
                                "\nRéinstallez Microsoft Edge, puis relancez NAKORI Velorane.");
    return 1;
  }
  instance.numeroNavigateur = processus->numero();
  ecrireFichierInstance(fichierInstance, instance);

  const auto debut = Horloge::now();
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const auto maintenant = Horloge::now();
    if (doitFinir(canal.releve(maintenant), processus->vivant(),
                  std::chrono::duration_cast<milliseconds>(maintenant - debut)))
      break;
  }
  std::error_code ec;
  std::filesystem::remove(fichierInstance, ec);
  return 0;
}

}  // namespace nakori
