#pragma once
// Couture du système pour la fenêtre du navigateur, un fichier par plateforme : processus du
// navigateur, verrou d'instance unique, premier plan, boîte de message, console.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace nakori::navigateur {

class ProcessusNavigateur {
 public:
  virtual ~ProcessusNavigateur() = default;
  virtual bool vivant() = 0;
  virtual unsigned long numero() const = 0;
};

// Lance le programme avec ces arguments (sans interpréteur) ; lève std::runtime_error. Le navigateur
// n'hérite d'aucun descripteur ni handle de l'hôte (ni sockets, ni verrou).
std::unique_ptr<ProcessusNavigateur> lancerNavigateur(const std::filesystem::path& programme,
                                                      const std::vector<std::string>& arguments);

// Verrou tenu jusqu'à la destruction (ou la fin du processus, même brutale).
class VerrouInstance {
 public:
  virtual ~VerrouInstance() = default;
};

// Rien quand un autre processus tient déjà le verrou ; lève std::runtime_error si le fichier ne
// peut être ouvert.
std::unique_ptr<VerrouInstance> prendreVerrouInstance(const std::filesystem::path& fichier);

// Vrai tant qu'un navigateur tient ce dossier de profil (celui lancé, ou celui à qui il a passé la
// main) : verrou du profil de Chromium (« lockfile » ouvert sans partage sous Windows, lien
// « SingletonLock » vers « machine-numéro » ailleurs).
bool profilOccupe(const std::filesystem::path& profil);

// Fenêtre du navigateur ramenée devant : celle du processus `numeroProcessus`, sinon (main passée à
// un autre processus) la fenêtre de Chromium dont le titre commence par `titre` ; restaurée si
// réduite. Vrai si elle a été trouvée. Windows seulement ; ailleurs (essais) rien n'est fait et c'est
// faux : la page reçoit l'évènement « premier-plan » et appelle window.focus(), au mieux.
bool amenerAuPremierPlan(unsigned long numeroProcessus, const std::string& titre);

// Second démarrage, processus au premier plan : il permet à l'instance `numeroHote` (0 : à toute
// autre) de prendre le premier plan. Windows seulement.
void permettrePremierPlan(unsigned long numeroHote);

unsigned long numeroProcessusCourant();

// Sur la sortie d'erreur, et dans une boîte de message sous Windows.
void afficherErreur(const std::string& titre, const std::string& message);

// Programme du sous-système fenêtré sous Windows (aucune console ouverte au lancement depuis le menu
// Démarrer) : lancé d'une console sans redirection, il y écrit quand même (mode --headless). Rien
// ailleurs.
void rattacherConsole();

}  // namespace nakori::navigateur
