// Le serveur de la fenêtre sur de vraies sockets de la boucle locale (127.0.0.1, port éphémère).
#include "plateforme/navigateur/serveur_fenetre.h"

#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>
#include <thread>

#ifndef _WIN32
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include "plateforme/navigateur/essai_fenetre.h"
#include "plateforme/navigateur/instance_fenetre.h"
#include "plateforme/navigateur/systeme_navigateur.h"

namespace nakori::navigateur {
namespace {

using namespace essai;
namespace asio = boost::asio;
using asio::ip::tcp;

// Blocking client on its own io_context, connected to the server when it is constructed.
struct Client {
  asio::io_context io;
  tcp::socket socket{io};
  explicit Client(std::uint16_t port) { socket.connect({asio::ip::make_address_v4("127.0.0.1"), port}); }
  void envoyer(const std::string& octets) { asio::write(socket, asio::buffer(octets)); }
  std::string lireTout() {
    std::string tout;
    boost::system::error_code ec;
    // Reads until the server closes and drops the error, so the result is whatever arrived before
    // the close, or empty if nothing did.
    asio::read(socket, asio::dynamic_buffer(tout), ec);
    return tout;
  }
};

std::string requete(std::string_view methode, std::string_view chemin, std::string_view entetes, std::string_view corps = {}) {
  // Always adds a Content-Length, zero when there is no body, then the blank line and the body.
  return std::string(methode) + " " + std::string(chemin) + " HTTP/1.1\r\n" + std::string(entetes) +
         "Content-Length: " + std::to_string(corps.size()) + "\r\n\r\n" + std::string(corps);
}

// Headers of a request coming from the page; without the cookie, the first socket check expects
// 403.
const std::string kEntetesPage = "Host: velorane.localhost\r\nOrigin: http://velorane.localhost\r\nCookie: nakori_fenetre=" + kCookie + "\r\n";

// Polls the condition every 20 ms until the deadline, then checks once more so that a condition
// met at the very end still counts.
template <typename F>
bool attendre(F condition, std::chrono::milliseconds delai = std::chrono::seconds(5)) {
  const auto fin = std::chrono::steady_clock::now() + delai;
  while (std::chrono::steady_clock::now() < fin) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

struct ServeurEssai : Montage {
  // Delays follow DelaisServeur order: 2000 ms for body and reply, 1500 ms for long waits, 64
  // connections, and 2000 ms for the head. These are short enough for timeouts to show during a
  // run.
  ServeurFenetre serveur{service, canal,
                         DelaisServeur{std::chrono::milliseconds(2000), std::chrono::milliseconds(1500), 64,
                                       std::chrono::milliseconds(2000)}};
  std::uint16_t port = serveur.demarrer();
};

TEST(ServeurFenetreSockets, PontAppeleAvecLeCookieRefuseSansLui) {
  ServeurEssai s;
  const std::string appel = R"({"cmd":"echo","args":{"texte":"bonjour"}})";
  Client sansCookie(s.port);
  sansCookie.envoyer(requete("POST", "/__nakori/commande", "Host: velorane.localhost\r\nOrigin: http://velorane.localhost\r\n", appel));
  EXPECT_EQ(sansCookie.lireTout().rfind("HTTP/1.1 403 ", 0), 0u);

  // Corps envoyé en deux fois, après la tête.
  Client page(s.port);
  const auto r = requete("POST", "/__nakori/commande", kEntetesPage, appel);
  // All but the last 10 body bytes go first and the rest 50 ms later. The server must therefore
  // finish the body with a second read after copying what came with the head.
  page.envoyer(r.substr(0, r.size() - 10));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  page.envoyer(r.substr(r.size() - 10));
  const auto reponse = page.lireTout();
  EXPECT_EQ(reponse.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << reponse;
  EXPECT_NE(reponse.find("\r\n\r\n{\"ok\":true,\"value\":\"bonjour\"}"), std::string::npos) << reponse;
  EXPECT_EQ(s.appels, 1);
}

TEST(ServeurFenetreSockets, TeteMuetteOuTropGrandeFermee) {
  ServeurEssai s;
  Client muet(s.port);
  // The head never reaches its blank line, so the 2000 ms head delay closes the connection with no
  // reply. The 4 s bound shows that this delay ended it.
  muet.envoyer("GET / HTTP/1.1\r\nHost: velorane.localhost\r\n");  // jamais finie
  const auto debut = std::chrono::steady_clock::now();
  EXPECT_EQ(muet.lireTout(), "");
  EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(4));

  Client gros(s.port);
  // A header longer than kTeteMaxFenetre fills the head buffer before the blank line arrives, so
  // the read fails and the server closes without replying.
  gros.envoyer(requete("POST", "/__nakori/commande", kEntetesPage + "X: " + std::string(kTeteMaxFenetre, 'a') + "\r\n"));
  EXPECT_EQ(gros.lireTout(), "");

  Client trop(s.port);
  // 999999999999 bytes is far above the 256 MiB limit, so 413 comes back before any body is read.
  trop.envoyer("POST /__nakori/commande HTTP/1.1\r\n" + kEntetesPage + "Content-Length: 999999999999\r\n\r\n");
  EXPECT_EQ(trop.lireTout().rfind("HTTP/1.1 413 ", 0), 0u);
}

TEST(ServeurFenetreSockets, EvenementsTenusJusquAuPremierPlanEtPresenceSuivie) {
  ServeurEssai s;
  Client page(s.port);
  page.envoyer(requete("POST", "/__nakori/evenements", kEntetesPage));
  // Waits until the server has registered the long wait with the channel.
  ASSERT_TRUE(attendre([&] { return s.canal.releve(Horloge::now()).enAttente == 1; }));

  // Second démarrage : il demande le premier plan par le secret de la fiche d'instance.
  EXPECT_TRUE(demanderPremierPlan({s.port, kSecret, 0}));
  EXPECT_FALSE(demanderPremierPlan({s.port, "autre", 0}));
  const auto reponse = page.lireTout();
  EXPECT_NE(reponse.find("\r\n\r\n[\"premier-plan\"]"), std::string::npos) << reponse;
  EXPECT_EQ(s.canal.releve(Horloge::now()).enAttente, 0);

  // Sans évènement : 204 au bout du délai ; page fermée pendant l'attente : la présence tombe aussitôt.
  Client attente(s.port);
  attente.envoyer(requete("POST", "/__nakori/evenements", kEntetesPage));
  // No event arrives, so the 1500 ms wait expires and the reply is 204.
  EXPECT_EQ(attente.lireTout().rfind("HTTP/1.1 204 ", 0), 0u);
  {
    Client partie(s.port);
    // Leaving this block closes the client. The server's one-byte probe read then fails, and the
    // registration is dropped.
    partie.envoyer(requete("POST", "/__nakori/evenements", kEntetesPage));
    ASSERT_TRUE(attendre([&] { return s.canal.releve(Horloge::now()).enAttente == 1; }));
  }
  // The 1000 ms bound is below the 1500 ms wait, so the count falls because the page left, not
  // because of the timeout.
  EXPECT_TRUE(attendre([&] { return s.canal.releve(Horloge::now()).enAttente == 0; }, std::chrono::milliseconds(1000)));
}

// Un programme local ouvre des connexions muettes jusqu'à la borne : la page passe quand même, ses
// évènements tenus sont gardés, et la saturation est connue de l'hôte.
TEST(ServeurFenetreSockets, ConnexionsMuettesEcarteesPourLaPage) {
  Montage m;
  using std::chrono::milliseconds;
  // A bound of 4 connections with 20 s head and wait delays, so only an eviction can free a slot
  // during the run.
  ServeurFenetre serveur(m.service, m.canal, DelaisServeur{milliseconds(1500), milliseconds(20000), 4, milliseconds(20000)});
  const auto port = serveur.demarrer();
  Client evenements(port);
  // This long wait has sent its head, so it is out of the eviction list and holds one of the four
  // slots.
  evenements.envoyer(requete("POST", "/__nakori/evenements", kEntetesPage));
  ASSERT_TRUE(attendre([&] { return m.canal.releve(Horloge::now()).enAttente == 1; }));
  EXPECT_FALSE(serveur.saturationRecente(std::chrono::seconds(60)));
  std::vector<std::unique_ptr<Client>> muets;
  // Three connections that never send a head fill the remaining slots.
  for (int i = 0; i < 3; ++i) muets.push_back(std::make_unique<Client>(port));  // têtes jamais envoyées
  std::this_thread::sleep_for(milliseconds(100));

  const auto debut = std::chrono::steady_clock::now();
  // The first call finds 4 of 4 open and evicts the oldest muted connection. Each served page
  // connection is released before the client sees its close, so later calls fit in the freed slot.
  for (int i = 0; i < 3; ++i) {
    Client page(port);
    page.envoyer(requete("GET", "/", kEntetesPage));
    EXPECT_EQ(page.lireTout().rfind("HTTP/1.1 200 ", 0), 0u) << "appel " << i << " de la page, serveur plein";
  }
  // The oldest muted client reads end of stream with no bytes.
  EXPECT_EQ(muets.front()->lireTout(), "") << "la plus ancienne muette a cédé sa place";
  // Well under the 20 s head delay, so the slot came from an eviction.
  EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(5)) << "sans attendre les délais";
  EXPECT_TRUE(serveur.saturationRecente(std::chrono::seconds(60)));
  EXPECT_EQ(m.canal.releve(Horloge::now()).enAttente, 1) << "évènements de la page gardés";
}

TEST(ServeurFenetreSockets, PremierPlanRefuseParUneInstanceQuiFinit) {
  ServeurEssai s;
  std::atomic<bool> finit{false};
  // The foreground handler tells whether the instance accepts; once it reports finishing, the
  // request is refused.
  s.service.surPremierPlan([&] { return !finit; });
  EXPECT_TRUE(demanderPremierPlan({s.port, kSecret, 0}));
  finit = true;
  EXPECT_FALSE(demanderPremierPlan({s.port, kSecret, 0})) << "503 : le second démarrage attend le verrou";
}

#ifndef _WIN32
// Sous Windows, CreateProcessW sans héritage et les sockets marquées non héritables : ce que wine ne
// montre pas (ses sockets sont celles de Linux) n'est pas vérifié ici.
TEST(ServeurFenetreSockets, NavigateurLanceSansAucuneSocketDeLHote) {
  ServeurEssai s;
  Client page(s.port);
  page.envoyer(requete("POST", "/__nakori/evenements", kEntetesPage));
  ASSERT_TRUE(attendre([&] { return s.canal.releve(Horloge::now()).enAttente == 1; }));
  int vues = 0;  // écoute et connexion acceptée, côté serveur
  // Scans descriptors 0 to 1023 for IPv4 sockets bound to the server port. Only the listener and
  // the accepted connection match, because the client's local port differs. Each match must carry
  // FD_CLOEXEC.
  for (int fd = 0; fd < 1024; ++fd) {
    sockaddr_in a{};
    socklen_t l = sizeof a;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &l) != 0 || a.sin_family != AF_INET || ntohs(a.sin_port) != s.port)
      continue;
    ++vues;
    EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << "descripteur " << fd;
  }
  EXPECT_EQ(vues, 2);

  // Faux navigateur qui liste ses descripteurs : aucune socket (ni celles de ce processus).
  const auto liste = std::filesystem::temp_directory_path() / ("nakori-fd-" + std::to_string(::getpid()) + ".txt");
  // A shell launched as the browser writes its own open descriptors to a file.
  auto navigateur = lancerNavigateur("/bin/sh", {"-c", "ls -l /proc/self/fd/ > '" + liste.string() + "'"});
  ASSERT_TRUE(attendre([&] { return !navigateur->vivant(); }));
  std::ifstream f(liste);
  const std::string texte(std::istreambuf_iterator<char>(f), {});
  std::filesystem::remove(liste);
  // Checks that the listing was actually written, since an open socket would appear in it as a
  // 'socket:' link.
  EXPECT_NE(texte.find("/proc/"), std::string::npos) << texte;
  EXPECT_EQ(texte.find("socket:"), std::string::npos) << texte;
}
#endif

// Ici la reprise après une connexion close par le serveur (attente de fermeture) tient à SO_REUSEADDR ;
// sous wine les sockets sont celles de Linux : ce que Winsock ferait sans l'option n'est pas vu ici.
TEST(ServeurFenetreSockets, PortDeLaFoisPrecedenteRepris) {
  std::uint16_t precedent = 0;
  {
    ServeurEssai premier;
    precedent = premier.port;
    // The server closes this connection first, so its side of the port is left waiting to close.
    Client page(premier.port);  // une connexion servie, fermée par le serveur
    page.envoyer(requete("GET", "/", kEntetesPage));
    EXPECT_EQ(page.lireTout().rfind("HTTP/1.1 200 ", 0), 0u);
    Montage m;
    ServeurFenetre occupe(m.service, m.canal);
    // While the first server still listens, the preferred port fails and an ephemeral one is
    // taken.
    EXPECT_NE(occupe.demarrer(precedent), precedent) << "port encore écouté : un autre";
  }
  Montage m;
  ServeurFenetre reprise(m.service, m.canal);
  // Once the first server is gone, the port is taken again despite the connection still closing.
  EXPECT_EQ(reprise.demarrer(precedent), precedent);
}

TEST(InstanceFenetre, FicheRelueEtVerrouTenuParUnSeul) {
  const auto dossier = std::filesystem::temp_directory_path() / ("nakori-instance-" + std::to_string(std::rand()));
  std::filesystem::create_directories(dossier);
  // Writes and reads back the port, secret, browser number and host number.
  ecrireFichierInstance(dossier / "fenetre.json", {4321, "abc", 77, 88});
  const auto relue = lireFichierInstance(dossier / "fenetre.json");
  ASSERT_TRUE(relue);
  EXPECT_EQ(relue->port, 4321);
  EXPECT_EQ(relue->secret, "abc");
  EXPECT_EQ(relue->numeroNavigateur, 77u);
  EXPECT_EQ(relue->numeroHote, 88u);
  const auto ancienne = lireInstance(R"({"port":1,"secret":"a","navigateur":2})");  // sans l'hôte
  ASSERT_TRUE(ancienne);
  EXPECT_EQ(ancienne->numeroHote, 0u);
  // Refused: empty text, an empty object, port 0 or above 65535, an empty secret, or a missing
  // browser number.
  for (const char* texte : {"", "{}", R"({"port":0,"secret":"a","navigateur":1})", R"({"port":70000,"secret":"a","navigateur":1})",
                            R"({"port":1,"secret":"","navigateur":1})", R"({"port":1,"secret":"a"})"})
    EXPECT_FALSE(lireInstance(texte)) << texte;
  {
    // The lock is held while the returned value lives, and a second attempt fails meanwhile.
    const auto premier = prendreVerrouInstance(dossier / "fenetre.verrou");
    ASSERT_TRUE(premier);
    EXPECT_FALSE(prendreVerrouInstance(dossier / "fenetre.verrou"));
  }
  EXPECT_TRUE(prendreVerrouInstance(dossier / "fenetre.verrou")) << "rendu à la fin du premier";
  std::filesystem::remove_all(dossier);
}

}  // namespace
}  // namespace nakori::navigateur
