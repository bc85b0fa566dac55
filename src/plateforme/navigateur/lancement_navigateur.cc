#include "plateforme/navigateur/lancement_navigateur.h"

#include "plateforme/navigateur/garde_fenetre.h"
#include "systeme/chemins.h"

namespace nakori::navigateur {

std::string adresseEntree(std::string_view jeton) {
  return std::string(kOrigineFenetre) + std::string(kCheminEntree) + "?jeton=" + std::string(jeton);
}

std::vector<std::string> argumentsNavigateur(const LancementNavigateur& l) {
  return {
      "--user-data-dir=" + texteUtf8(l.profil),
      // Nom fixe : l'origine (et donc la base IndexedDB) reste la même quel que soit le port.
      "--host-resolver-rules=MAP " + std::string(kHoteFenetre) + ":80 127.0.0.1:" + std::to_string(l.port),
      "--app=" + adresseEntree(l.jeton),
      "--window-size=" + std::to_string(l.largeur) + "," + std::to_string(l.hauteur),
      "--no-first-run",
      "--no-default-browser-check",
      "--disable-sync",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-default-apps",
      "--disable-features=Translate,MediaRouter,OptimizationHints",
      "--proxy-server=direct://",
      // sans lui, le navigateur barre la fenêtre d'un avertissement sur l'option de résolution ci-dessus
      "--test-type",
      // menus et boîtes du navigateur dans la langue de l'application
      "--lang=fr",
  };
}

std::string ligneCommandeWindows(const std::vector<std::string>& arguments) {
  std::string ligne;
  for (const auto& a : arguments) {
    if (!ligne.empty()) ligne += ' ';
    if (!a.empty() && a.find_first_of(" \t\n\v\"") == std::string::npos) {
      ligne += a;
      continue;
    }
    ligne += '"';
    std::size_t barres = 0;
    for (char c : a) {
      if (c == '\\') {
        ++barres;
        continue;
      }
      // Des barres suivies d'un guillemet sont doublées, le guillemet échappé.
      ligne.append(c == '"' ? barres * 2 + 1 : barres, '\\');
      barres = 0;
      ligne += c;
    }
    ligne.append(barres * 2, '\\');  // avant le guillemet fermant
    ligne += '"';
  }
  return ligne;
}

}  // namespace nakori::navigateur
