// Fenêtre sur le navigateur du système (Edge, sinon Chrome) en mode application : l'hôte sert
// l'interface et le pont sur 127.0.0.1, à sa seule fenêtre, et vit tant qu'elle est ouverte.
#include <atomic>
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
#include "plateforme/navigateur/suivi_fenetre.h"
#include "plateforme/navigateur/systeme_navigateur.h"
#include "systeme/chemins.h"

namespace nakori {
namespace {

using namespace navigateur;

constexpr const char* kMessageSansNavigateur =
    "NAKORI Velorane s'affiche dans Microsoft Edge ou Google Chrome, et aucun des deux n'a été trouvé sur cet "
    "ordinateur.\n\nInstallez Microsoft Edge (fourni avec Windows 10 et 11 ; sinon depuis le site de Microsoft), "
    "puis relancez NAKORI Velorane.";

constexpr const char* kMessageSansReponse =
    "NAKORI Velorane est déjà ouvert mais ne répond pas.\n\nFermez sa fenêtre, attendez quelques secondes, "
    "puis relancez NAKORI Velorane. Si cela se répète, redémarrez l'ordinateur.";

constexpr const char* kMessageEntreeRefusee =
    "La fenêtre de NAKORI Velorane n'a pas pu joindre l'application : un autre programme de cet ordinateur a "
    "utilisé son adresse d'entrée, ou la page ne s'est jamais chargée.\n\nFermez la fenêtre du navigateur, puis "
    "relancez NAKORI Velorane. Si cela se répète, recherchez les logiciels indésirables de l'ordinateur.";

constexpr const char* kMessageNavigateurFerme =
    "Le navigateur s'est fermé avant d'afficher NAKORI Velorane.\n\nRelancez NAKORI Velorane ; si cela se "
    "répète, réinstallez Microsoft Edge.";

// Verrou pris, ou premier plan promis par l'instance ouverte. Une instance qui finit refuse (ou ne
// répond plus) : on réessaie jusqu'à ce qu'elle rende le verrou, borné.
enum class Issue { Verrou, Ramenee, SansReponse };
Issue prendreOuRamener(const std::filesystem::path& fichierVerrou, const std::filesystem::path& fichierInstance,
                       std::unique_ptr<VerrouInstance>& verrou) {
  const auto limite = Horloge::now() + std::chrono::seconds(30);
  for (;;) {
    verrou = prendreVerrouInstance(fichierVerrou);
    if (verrou) return Issue::Verrou;
    if (const auto instance = lireFichierInstance(fichierInstance)) {
      permettrePremierPlan(instance->numeroHote);
      if (demanderPremierPlan(*instance, 2000)) return Issue::Ramenee;
    }
    if (Horloge::now() > limite) return Issue::SansReponse;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

}  // namespace

int lancerFenetre(const ParametresFenetre& p, const ServicesFenetre& services) {
  const auto dossierApplication = p.dossierNavigateur.parent_path();
  std::filesystem::create_directories(p.dossierNavigateur);
  const auto fichierInstance = dossierApplication / "fenetre.json";

  // Un second démarrage ramène la fenêtre ouverte au lieu d'ouvrir le même profil une seconde fois.
  std::unique_ptr<VerrouInstance> verrou;
  switch (prendreOuRamener(dossierApplication / "fenetre.verrou", fichierInstance, verrou)) {
    case Issue::Verrou: break;
    case Issue::Ramenee:
      std::cerr << "NAKORI Velorane est déjà ouvert : sa fenêtre est ramenée au premier plan.\n";
      return 0;
    case Issue::SansReponse:
      afficherErreur(p.titre, kMessageSansReponse);
      return 1;
  }

  std::optional<std::filesystem::path> programme = p.navigateur;
  if (!programme) programme = trouverNavigateur(environnementProcessus());
  if (!programme) {
    afficherErreur(p.titre, kMessageSansNavigateur);
    return 1;
  }

  InstanceFenetre instance;
  instance.secret = tirerSecret();
  instance.numeroHote = numeroProcessusCourant();
  GardeFenetre acces(tirerSecret(), tirerSecret(), instance.secret);
  CanalEvenements canal;
  SuiviFenetre suivi;
  ServiceFenetre service(services.contexte->contenu, *services.commandes, acces, canal);
  std::atomic<unsigned long> numeroNavigateur{0};
  service.surPremierPlan([&] {
    if (!suivi.accepterPremierPlan()) return false;  // instance qui finit : le second attend le verrou
    if (amenerAuPremierPlan(numeroNavigateur, p.titre)) suivi.fenetreRamenee();
    canal.publier("premier-plan");
    return true;
  });
  ServeurFenetre serveur(service, canal);
  // Port de la fois précédente quand il est libre : si l'hôte a fini sans que sa fenêtre se ferme, le
  // navigateur resté ouvert (même profil) reçoit la nouvelle adresse avec sa règle d'alors, qui mène à
  // ce port.
  const auto precedente = lireFichierInstance(fichierInstance);
  instance.port = serveur.demarrer(precedente ? precedente->port : 0);

  // Lance une fenêtre (au départ, ou rouverte pour un second démarrage) avec un jeton neuf.
  std::unique_ptr<ProcessusNavigateur> processus;
  auto ouvrir = [&](const std::string& jeton) {
    LancementNavigateur lancement{p.dossierNavigateur, instance.port, jeton, p.largeur, p.hauteur};
    processus = lancerNavigateur(*programme, argumentsNavigateur(lancement));
    numeroNavigateur = processus->numero();
    instance.numeroNavigateur = processus->numero();
    ecrireFichierInstance(fichierInstance, instance);
  };
  const auto jeton = tirerSecret();
  acces.renouvelerJeton(jeton);
  try {
    ouvrir(jeton);
  } catch (const std::exception& e) {
    afficherErreur(p.titre, std::string(e.what()) + "\n\nNavigateur : " + texteUtf8(*programme) +
                                "\nRéinstallez Microsoft Edge, puis relancez NAKORI Velorane.");
    return 1;
  }

  auto debut = Horloge::now();
  auto derniereVie = debut;
  bool surveille = processus->vivant();  // aussitôt lancé : faux seulement si rien ne peut être suivi
  const char* raison = nullptr;  // fin sans fenêtre servie : ce qui est dit à l'utilisateur
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const auto maintenant = Horloge::now();
    EtatNavigateur etat;
    // Le processus lancé, ou celui à qui il a passé la main (même profil).
    etat.vivant = processus->vivant() || profilOccupe(p.dossierNavigateur);
    if (etat.vivant) derniereVie = maintenant;
    surveille = surveille || etat.vivant;
    etat.surveille = surveille;
    etat.sansNavigateur = std::chrono::duration_cast<milliseconds>(maintenant - derniereVie);
    etat.depuisDebut = std::chrono::duration_cast<milliseconds>(maintenant - debut);
    etat.saturation = serveur.saturationRecente(DelaisPresence{}.graceNavigateurVivant);
    const auto releve = canal.releve(maintenant);
    // La fenêtre lancée tenue dehors (son adresse d'entrée prise par un autre) : fin, dite.
    if (acces.entreeVolee()) {
      suivi.finir();
      raison = kMessageEntreeRefusee;
      break;
    }
    const auto action = suivi.tour(releve, etat);
    if (action == ActionInstance::Finir) {
      if (!releve.pageVue) raison = etat.vivant ? kMessageEntreeRefusee : kMessageNavigateurFerme;
      break;
    }
    if (action == ActionInstance::Rouvrir) {
      const auto neuf = tirerSecret();
      acces.renouvelerJeton(neuf);
      canal.recommencer();
      try {
        ouvrir(neuf);
      } catch (const std::exception& e) {
        suivi.finir();
        afficherErreur(p.titre, e.what());
        break;
      }
      debut = derniereVie = Horloge::now();
      surveille = processus->vivant();
    }
  }
  // Premier plan refusé dès ici (le suivi a fini) ; la fiche ôtée avant que le verrou soit rendu.
  std::error_code ec;
  std::filesystem::remove(fichierInstance, ec);
  if (raison) {
    afficherErreur(p.titre, raison);
    return 1;
  }
  return 0;
}

}  // namespace nakori
