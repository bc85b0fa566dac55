// Point d'entrée de l'hôte NAKORI Velorane.
//   nakori-velorane                 ouvre la fenêtre
//   nakori-velorane --headless      commandes JSON ligne à ligne (stdin → stdout), sans fenêtre
//   nakori-velorane --sonde FICHIER exécute le corps de fonction async du fichier une fois la page chargée,
//                                   écrit « SONDE <json> » puis ferme la fenêtre (tests, automatisation)
//   nakori-velorane --automation    fenêtre pilotable par WebDriver (WebKitWebDriver)
//   nakori-velorane --navigateur=CHEMIN
//                                   fenêtre du navigateur du système : ce navigateur-là (tests)
//   nakori-velorane --impression-fichier PDF
//                                   imprime sans boîte de dialogue dans ce fichier PDF
//                                   (aussi par la variable NAKORI_IMPRESSION_FICHIER)
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "app/configuration.h"
#include "app/options_ligne.h"
#include "app/contexte.h"
#include "commandes/commandes_fichiers.h"
#include "commandes/commandes_wifi.h"
#include "fichiers/dossiers.h"
#include "headless/mode_headless.h"
#include "lan/etat_serveur_wifi.h"
#include "plateforme/fenetre.h"
#include "projection/commande_projection.h"
#include "systeme/chemins.h"
#ifdef _WIN32
#include "plateforme/navigateur/systeme_navigateur.h"  // programme fenêtré : console du terminal parent
#endif
#include "systeme/ouvrir_externe.h"
#include "systeme/processus.h"

int main(int argc, char** argv) {
  using namespace nakori;
  preparerProcessus();
  const auto env = environnementProcessus();
  const auto options = lireOptionsLigne(std::vector<std::string>(argv + 1, argv + argc), env);

  // 1. L'état du serveur local existe avant tout le reste, avec ses commandes.
  // Il vit jusqu'à la fin du processus : les fils du serveur finissent avec lui.
  auto* etatWifi = new lan::EtatServeurWifi(env);
  TableCommandes table;
  enregistrerCommandesWifi(table, *etatWifi);
  enregistrerCommandesFichiers(table, env, ouvrirAvecProgrammeParDefaut);
  enregistrerCommandeProjection(table);

  // 2. Contexte construit sur un fil à grande pile ; un échec termine le processus sans fenêtre.
  std::shared_ptr<ContexteApplication> contexte;
  try {
    contexte = construireContexteSurFil([] {
      return std::make_shared<ContexteApplication>(ContexteApplication{ContenuEmbarque::integre()});
    });
  } catch (const std::exception& e) {
    std::cerr << "Contexte de l'application impossible : " << e.what() << '\n';
    return 1;
  }
  etatWifi->fixerContenu(std::shared_ptr<const ContenuEmbarque>(contexte, &contexte->contenu));

  if (options.headless) {
#ifdef _WIN32
    navigateur::rattacherConsole();
#endif
    fluxStandardBinaires();
    executerModeHeadless(table, std::cin, std::cout);
    return 0;
  }

  // 3. Fenêtre « main » et boucle d'événements.
  try {
    ParametresFenetre p;
    p.etiquette = configuration::kEtiquetteFenetre;
    p.titre = configuration::kNomProduit;
    p.pageDemarrage = configuration::kPageDemarrage;
    p.largeur = configuration::kLargeurInitiale;
    p.hauteur = configuration::kHauteurInitiale;
    p.largeurMin = configuration::kLargeurMinimale;
    p.hauteurMin = configuration::kHauteurMinimale;
    p.dossierDonneesWeb = dossierDonnees(env) / configuration::kIdentifiant;
    p.dossierNavigateur = dossierDonnees(env) / "NAKORI" / configuration::kIdentifiant / "navigateur";
    for (int i = 1; i < argc; ++i)
      if (std::string_view a = argv[i]; a.starts_with("--navigateur=") && a.size() > 13)
        p.navigateur = cheminUtf8(a.substr(13));
    p.mesurerDemarrage = variable(env, "NAKORI_MESURE_DEMARRAGE").has_value();
    if (auto a = variable(env, "NAKORI_ACCELERATION")) p.accelerationMaterielle = *a;
    if (options.fichierImpression) p.fichierImpression = *options.fichierImpression;
    p.automatisation = options.automatisation;
    p.version = configuration::kVersion;
    if (options.fichierSonde) {
      std::ifstream f(*options.fichierSonde);
      if (!f) throw std::runtime_error("script de sonde illisible : " + *options.fichierSonde);
      p.scriptSonde = std::string(std::istreambuf_iterator<char>(f), {});
    }
    return lancerFenetre(p, ServicesFenetre{contexte, &table});
  } catch (const std::exception& e) {
    std::cerr << configuration::kMessageErreurFatale << " : " << e.what() << '\n';
    return 1;
  }
}
