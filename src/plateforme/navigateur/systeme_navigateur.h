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

// Lance le programme avec ces arguments (sans interpréteur) ; lève std::runtime_error.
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

// Fenêtres visibles du processus ramenées devant (Windows ; rien ailleurs, la page se met au premier
// plan elle-même à l'évènement reçu).
void amenerAuPremierPlan(unsigned long numeroProcessus);

// Sur la sortie d'erreur, et dans une boîte de message sous Windows.
void afficherErreur(const std::string& titre, const std::string& message);

// Programme du sous-système fenêtré sous Windows (aucune console ouverte au lancement depuis le menu
// Démarrer) : lancé d'une console sans redirection, il y écrit quand même (mode --headless). Rien
// ailleurs.
void rattacherConsole();

}  // namespace nakori::navigateur
