#pragma once
// Montage commun des tests : contenu embarqué minimal, table avec une commande d'écho comptée,
// garde aux secrets connus, requêtes écrites comme le navigateur les envoie.
#include <atomic>
#include <map>
#include <span>
#include <string>

#include <boost/json/string.hpp>

#include "commandes/table_commandes.h"
#include "contenu/contenu_embarque.h"
#include "contenu/ecriture_paquet.h"
#include "plateforme/navigateur/garde_fenetre.h"
#include "plateforme/navigateur/presence_page.h"
#include "plateforme/navigateur/service_fenetre.h"

namespace nakori::navigateur::essai {

inline const std::string kJeton = "jeton-depart-0123456789abcdef";
inline const std::string kCookie = "cookie-fenetre-0123456789abcdef";
inline const std::string kSecret = "secret-instance-0123456789abcdef";

struct Montage {
  std::string paquet = ecrirePaquet({{"index.html", "<!doctype html><html><head><script>amorce()</script></head></html>"},
                                     {"assets/app.js", "console.log(1)"}},
                                    3);
  ContenuEmbarque contenu = ContenuEmbarque::depuisPaquet(
      std::span(reinterpret_cast<const unsigned char*>(paquet.data()), paquet.size()));
  TableCommandes table;
  std::atomic<int> appels{0};
  GardeFenetre garde{kJeton, kCookie, kSecret};
  CanalEvenements canal;
  ServiceFenetre service{contenu, table, garde, canal};

  Montage() {
    table.enregistrer("echo", [this](const Arguments& a) {
      ++appels;
      return Resultat::succes(boost::json::string(a.texte("texte")));
    });
  }
};

// Requête telle que chromium l'envoie depuis la fenêtre : hôte fixe, cookie, origine hors GET.
inline RequeteFenetre requetePage(std::string methode, std::string chemin, std::string corps = {}) {
  RequeteFenetre r;
  r.methode = std::move(methode);
  r.chemin = std::move(chemin);
  r.corps = std::move(corps);
  r.entetes = {{"host", "velorane.localhost"}, {"cookie", "autre=1; nakori_fenetre=" + kCookie}};
  if (r.methode != "GET") {
    r.entetes["origin"] = "http://velorane.localhost";
    r.entetes["sec-fetch-site"] = "same-origin";
  }
  return r;
}

}  // namespace nakori::navigateur::essai
