// Le serveur essayé comme un attaquant du même Wi-Fi : connexions lentes, corps énormes, devinettes,
// rôles inventés, versions extrêmes. Boucle locale seulement, plusieurs adresses sources 127.0.0.x.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "lan/essai_lan.h"
#include "lan/essai_sockets.h"
#include "lan/fichier_etat.h"
#include "lan/plateforme_serveur.h"
#include "lan/serveur.h"

#ifndef _WIN32
#include <sys/resource.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace nakori::lan {
namespace {

namespace json = boost::json;
using namespace std::chrono_literals;
using essai::connecterDepuis;
using essai::envoyer;
using essai::fermeeDans;
using essai::http;

// Comptes de chaque rôle, vrais ou inventés ; PIN « p<n> », sans mot de passe.
std::string instantaneEquipe() {
  auto inst = json::parse(essai::instantaneType()).as_object();
  auto& comptes = inst["comptes"].as_array();
  const std::pair<const char*, json::value> roles[] = {
      {"vide", ""}, {"majuscule", "Lecteur"}, {"visiteur", "visiteur"}, {"sansrole", nullptr}, {"proprio", "proprietaire"}};
  int n = 10;
  for (const auto& [id, role] : roles) {
    json::object c{{"id", id}, {"identifiant", id}, {"actif", true}, {"pin_hash_hex", "p" + std::to_string(n++)}};
    if (!role.is_null()) c["role"] = role;
    comptes.push_back(std::move(c));
  }
  for (int i = 0; i < 10; ++i)  // une équipe de dix téléphones
    comptes.push_back(json::object{{"id", "t" + std::to_string(i)}, {"identifiant", "tel" + std::to_string(i)},
                                   {"role", "operateur"}, {"actif", true}, {"pin_hash_hex", "q" + std::to_string(i)}});
  return json::serialize(inst);
}

std::string corpsLogin(const std::string& identifiant, const std::string& pin, const std::string& mdp = "") {
  return json::serialize(json::object{{"identifiant", identifiant}, {"pin_hash_hex", pin}, {"mot_de_passe_hash_hex", mdp}});
}

class AttaquesSockets : public ::testing::Test {
 protected:
  void demarrer(LimitesConnexions limites = {}, const std::string& instantane = instantaneEquipe()) {
    OptionsServeur o;
    o.ouvrir = [limites](std::uint16_t p) { return ouvrirEcouteur(p, limites); };
    o.adresse = [] { return std::string("127.0.0.1"); };
    port_ = static_cast<std::uint16_t>(demarrerServeurWifi(*t_.etat, 0, instantane, o).at("port").to_number<std::int64_t>());
  }
  std::string connecter(const std::string& id, const std::string& pin, const std::string& mdp = "",
                        const char* source = "127.0.0.1") {
    const auto r = http(port_, "POST", "/api/wifi/login", corpsLogin(id, pin, mdp), "", source);
    return r.code == 200 ? std::string(r.corps.at("token").as_string()) : std::string();
  }
  essai::Reponse muter(const std::string& jeton, const json::object& m) {
    return http(port_, "POST", "/api/wifi/mutate", json::serialize(m), jeton);
  }
  std::string erreur(const essai::Reponse& r) {
    const auto* e = r.corps.is_object() ? r.corps.as_object().if_contains("erreur") : nullptr;
    return e && e->is_string() ? std::string(e->as_string()) : r.brut.substr(0, 40);
  }

  essai::EtatDeTest t_;
  std::uint16_t port_ = 0;
};

TEST_F(AttaquesSockets, ConnexionsMuettesEtLentesNeRetiennentPersonne) {
  demarrer();
  // 16 connexions muettes depuis une adresse, puis 208 autres depuis 13 adresses.
  std::vector<essai::Client> muettes;
  for (int i = 0; i < 16; ++i) muettes.push_back(connecterDepuis(port_, "127.0.0.2"));
  for (int a = 3; a < 16; ++a)
    for (int i = 0; i < 16; ++i) muettes.push_back(connecterDepuis(port_, ("127.0.0." + std::to_string(a)).c_str()));
  for (auto& fd : muettes) envoyer(fd, "G");
  // La 17e de la même adresse est fermée aussitôt, sans réponse.
  auto dixSeptieme = connecterDepuis(port_, "127.0.0.2");
  EXPECT_TRUE(fermeeDans(dixSeptieme, 1000));
  dixSeptieme.fermer();
  // Un appareil normal passe sans attendre les muettes (le défaut : près de 5 s).
  const auto debut = std::chrono::steady_clock::now();
  EXPECT_EQ(http(port_, "GET", "/api/wifi/info").code, 200);
  EXPECT_LT(std::chrono::steady_clock::now() - debut, 2s);

  // Une tête envoyée octet par octet est coupée 5 s après l'ouverture, même si elle avance.
  auto lente = connecterDepuis(port_, "127.0.0.16");
  const auto ouverture = std::chrono::steady_clock::now();
  bool fermee = false;
  for (const char c : std::string("GET /api/wifi/info HTTP/1.1\r\nX: ")) {
    envoyer(lente, std::string(1, c));
    if ((fermee = fermeeDans(lente, 400))) break;
  }
  const auto duree = std::chrono::steady_clock::now() - ouverture;
  EXPECT_TRUE(fermee);
  EXPECT_GT(duree, 4s);
  EXPECT_LT(duree, 7s);
  lente.fermer();

  // Arrêter le partage ferme les muettes ; le redémarrage sert aussitôt.
  arreterServeurWifi(*t_.etat);
  for (auto* fd : {&muettes.front(), &muettes.back()}) EXPECT_TRUE(fermeeDans(*fd, 1000));
  muettes.clear();
  demarrer();
  EXPECT_EQ(http(port_, "GET", "/api/wifi/info").code, 200);
}

TEST_F(AttaquesSockets, PleinLaPlusAncienneEncoreDansSaTeteCedeSaPlace) {
  LimitesConnexions l;
  l.total = 8;
  l.parAdresse = 4;
  demarrer(l);
  std::vector<essai::Client> muettes;
  for (const char* a : {"127.0.0.2", "127.0.0.3"})
    for (int i = 0; i < 4; ++i) {
      muettes.push_back(connecterDepuis(port_, a));
      std::this_thread::sleep_for(5ms);  // ordre d'arrivée sûr
    }
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(http(port_, "GET", "/api/wifi/info", "", "", "127.0.0.4").code, 200);
  EXPECT_TRUE(fermeeDans(muettes.front(), 1000));
  EXPECT_FALSE(fermeeDans(muettes.back(), 100));
  muettes.clear();
}

TEST_F(AttaquesSockets, PleinCedeLaConnexionLaPlusEnRetardDeLAdresseLaPlusChargee) {
  LimitesConnexions l;
  l.total = 8;
  l.parAdresse = 8;
  l.debitMin = 100;  // octets par seconde : quelques centaines d'octets valent des secondes d'avance
  demarrer(l);
  const std::string tete = "POST /api/wifi/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 8192\r\n\r\n{";
  auto ouvrir = [&](const char* source, const std::string& debut) {
    auto c = connecterDepuis(port_, source);
    envoyer(c, debut);
    std::this_thread::sleep_for(20ms);  // ordre d'arrivée sûr
    return c;
  };
  auto telephone = [&] {
    const auto debut = std::chrono::steady_clock::now();
    const auto code = http(port_, "GET", "/api/wifi/info", "", "", "127.0.0.9").code;
    EXPECT_LT(std::chrono::steady_clock::now() - debut, 1s);
    return code;
  };
  // Tout est pris par des corps lents : trois, les plus anciens, depuis .3 ; cinq depuis .2.
  std::vector<essai::Client> trois, deux;
  for (int i = 0; i < 3; ++i) trois.push_back(ouvrir("127.0.0.3", tete));
  for (int i = 0; i < 5; ++i) deux.push_back(ouvrir("127.0.0.2", tete));
  // Le téléphone passe ; la plus en retard de l'adresse la plus chargée cède avec un 503.
  EXPECT_EQ(telephone(), 200);
  const auto cedee = essai::analyser(essai::lireTout(deux[0]));
  EXPECT_EQ(cedee.code, 503);
  EXPECT_EQ(erreur(cedee), "Appareil maître saturé : réessayez dans un instant.");
  EXPECT_FALSE(fermeeDans(trois[0], 100));

  // Têtes et corps au même débit minimal : deux[1], plus ancien, a envoyé 400 octets de plus que
  // deux[2] ; une tête neuve prend la dernière place. C'est deux[2] qui cède.
  envoyer(deux[1], std::string(400, ' '));
  deux.push_back(ouvrir("127.0.0.2", "POST /api/wifi/lo"));
  EXPECT_EQ(telephone(), 200);
  EXPECT_EQ(essai::analyser(essai::lireTout(deux[2])).code, 503);
  EXPECT_FALSE(fermeeDans(deux[1], 100));
  EXPECT_FALSE(fermeeDans(deux.back(), 100));
}

// Instantané d'environ 3 Mo : bien plus que ce qu'un lecteur qui ne lit pas laisse passer.
std::string instantaneLourd() {
  auto inst = json::parse(instantaneEquipe()).as_object();
  json::array lignes;
  for (int i = 0; i < 3000; ++i) lignes.push_back(json::object{{"id", "g" + std::to_string(i)}, {"note", std::string(1000, 'n')}});
  inst["tables"].as_object()["grosse"] = std::move(lignes);
  return json::serialize(inst);
}

#ifdef _WIN32
constexpr bool kRemiseConnue = false;
#else
constexpr bool kRemiseConnue = true;
#endif

TEST_F(AttaquesSockets, LecteursQuiNeLisentPasBornesParSessionParAdresseEtParDebit) {
  LimitesConnexions l;
  l.total = 8;
  l.parAdresse = 8;
  l.grace = 1s;
  l.lourdesParSession = 2;
  l.lourdesParAdresse = 4;
  const std::string script(1300000, 'j');
  t_.etat->fixerContenu(essai::contenuDeTest({{"index.html", "<html></html>"}, {"assets/paquet.js", script}}));
  demarrer(l, instantaneLourd());
  const auto bob = connecter("bob", "p2");  // lecteur
  const auto alice = connecter("alice", "p1", "m1");
  ASSERT_FALSE(bob.empty());
  auto requete = [](const std::string& cible, const std::string& jeton) {
    return "GET " + cible + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
           (jeton.empty() ? "" : "Authorization: Bearer " + jeton + "\r\n") + "\r\n";
  };
  // Tampon de réception de 2 Kio, jamais lu.
  auto lecteurLent = [&](const char* source, const std::string& cible, const std::string& jeton) {
    essai::Client c(port_, source, 2048);
    envoyer(c, requete(cible, jeton));
    return c;
  };
  auto corpsRecu = [](const essai::Reponse& r) { return r.brut.size() - r.brut.find("\r\n\r\n") - 4; };

  // Deux instantanés à la fois par session : le troisième de bob attend son tour, alice passe.
  auto n1 = lecteurLent("127.0.0.2", "/api/wifi/snapshot", bob);
  auto n2 = lecteurLent("127.0.0.2", "/api/wifi/snapshot", bob);
  std::this_thread::sleep_for(100ms);
  auto troisieme = connecterDepuis(port_, "127.0.0.3");
  envoyer(troisieme, requete("/api/wifi/snapshot", bob));
  EXPECT_EQ(essai::lirePendant(troisieme, 400).size(), 0u);
  EXPECT_EQ(http(port_, "GET", "/api/wifi/snapshot", "", alice, "127.0.0.9").code, 200);
  // Un fichier public n'est pas compté à la session, même demandé avec son jeton : il n'attend pas.
  const auto avant = std::chrono::steady_clock::now();
  const auto avecJeton = http(port_, "GET", "/assets/paquet.js", "", bob, "127.0.0.3");
  EXPECT_LT(std::chrono::steady_clock::now() - avant, 300ms);
  EXPECT_EQ(avecJeton.code, 200);
  EXPECT_EQ(corpsRecu(avecJeton), script.size());
  n1.fermer();
  EXPECT_EQ(essai::analyser(essai::lireTout(troisieme)).code, 200);
  troisieme.fermer();

  // Débit minimal à l'écriture : n2 n'a rien lu, il est coupé peu après la grâce (et non après
  // 1 s + 3 Mo ÷ 64 Kio/s) ; lu maintenant, il ne rend pas la réponse entière. Là où le système ne dit
  // pas ce que le pair a acquitté (Winsock), ce qui est écrit compte comme remis : rien à vérifier.
  std::this_thread::sleep_for(1500ms);
  if (kRemiseConnue) {
    EXPECT_LT(essai::lireTout(n2).size(), 1000000u);
  }
  n2.fermer();

  // Script public, sans session : quatre envois par adresse ; le cinquième de .4 attend, .5 passe.
  std::vector<essai::Client> scripts;
  for (int i = 0; i < 4; ++i) scripts.push_back(lecteurLent("127.0.0.4", "/assets/paquet.js", ""));
  std::this_thread::sleep_for(100ms);
  auto cinquieme = connecterDepuis(port_, "127.0.0.4");
  envoyer(cinquieme, requete("/assets/paquet.js", ""));
  if (kRemiseConnue) {
    EXPECT_EQ(essai::lirePendant(cinquieme, 400).size(), 0u);
  }
  const auto autre = http(port_, "GET", "/assets/paquet.js", "", "", "127.0.0.5");
  EXPECT_EQ(autre.code, 200);
  EXPECT_EQ(corpsRecu(autre), script.size());
  // Les quatre sont coupés après la grâce : le cinquième reçoit alors le sien.
  if (kRemiseConnue) {
    const auto tardif = essai::analyser(essai::lireTout(cinquieme));
    EXPECT_EQ(tardif.code, 200);
    EXPECT_EQ(corpsRecu(tardif), script.size());
  }
  scripts.clear();
  cinquieme.fermer();

  // Plein d'envois bloqués (deux qui écrivent, six qui attendent) : l'un cède, le téléphone passe.
  std::vector<essai::Client> pleines;
  for (int i = 0; i < 8; ++i) pleines.push_back(lecteurLent("127.0.0.6", "/api/wifi/snapshot", bob));
  std::this_thread::sleep_for(100ms);
  const auto debut = std::chrono::steady_clock::now();
  EXPECT_EQ(http(port_, "GET", "/api/wifi/info", "", "", "127.0.0.9").code, 200);
  EXPECT_LT(std::chrono::steady_clock::now() - debut, 1s);
}

// Les lecteurs qui attendent une place d'envoi ne gardent aucune copie de l'instantané : seule la
// révision en cours reste en mémoire, et la place venue, ils reçoivent la révision du moment.
TEST_F(AttaquesSockets, AttenteDUnePlaceSansCopieDeLInstantane) {
  LimitesConnexions l;
  l.lourdesParSession = 2;
  l.grace = 3s;
  const auto lourd = instantaneLourd();
  demarrer(l, lourd);
  const auto bob = connecter("bob", "p2");
  const auto requete = "GET /api/wifi/snapshot HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + bob + "\r\n\r\n";
  std::vector<essai::Client> lecteurs;
  for (int i = 0; i < 6; ++i) {
    lecteurs.emplace_back(port_, ("127.0.0." + std::to_string(10 + i)).c_str(), 2048);
    envoyer(lecteurs.back(), requete);
  }
  std::this_thread::sleep_for(300ms);
  {
    std::lock_guard v(t_.etat->verrou);
    ASSERT_TRUE(t_.etat->tablesSerialisees);
    EXPECT_LE(t_.etat->tablesSerialisees.use_count(), 3);  // le cache et les deux qui écrivent
  }
  // Nouvelle révision pendant l'attente ; les deux premiers partent : un suivant reçoit la nouvelle.
  auto inst = json::parse(lourd).as_object();
  inst["structure"] = json::object{{"nomOrganisme", "Révision suivante"}};
  t_.publier(json::serialize(inst));
  lecteurs[0].fermer();
  lecteurs[1].fermer();
  std::size_t nouvelles = 0;
  for (std::size_t i = 2; i < lecteurs.size(); ++i) {
    const auto debut = essai::lirePendant(lecteurs[i], 300);
    nouvelles += debut.find("R\u00e9vision suivante") != std::string::npos || debut.find("Révision suivante") != std::string::npos;
  }
  EXPECT_GE(nouvelles, 1u);
}

// Des lecteurs lents de révisions successives, deux par révision : le texte des tables d'une révision
// passée ne vit pas le temps de leurs envois, le miroir suffit ; seul celui du cache reste, quel que
// soit le nombre de lecteurs. Chacun reçoit pourtant sa révision entière. Sans miroir (Winsock), le
// texte s'écrit tel quel et vit avec l'envoi : on ne compte alors que les réponses.
TEST_F(AttaquesSockets, EnvoisLentsDeRevisionsPasseesSansLeurTexte) {
  LimitesConnexions l;
  l.grace = 10s;  // personne n'est coupé pendant l'essai
  const auto lourd = instantaneLourd();
  demarrer(l, lourd);
  const bool miroirs = Miroir::creer("x") != nullptr;
  auto inst = json::parse(lourd).as_object();
  auto compterVivants = [&] { return t_.etat->textesTablesVivants->load(); };
  struct Lecteur {
    essai::Client c;
    std::uint64_t revision;
  };
  std::vector<Lecteur> lecteurs;
  for (int r = 0; r < 3; ++r) {
    const auto jeton = connecter("tel" + std::to_string(r), "q" + std::to_string(r));
    ASSERT_FALSE(jeton.empty());
    std::uint64_t revision;
    {
      std::lock_guard v(t_.etat->verrou);
      revision = t_.etat->revision;
    }
    for (int i = 0; i < 2; ++i) {
      lecteurs.push_back({essai::Client(port_, ("127.0.0." + std::to_string(10 + 2 * r + i)).c_str(), 2048), revision});
      envoyer(lecteurs.back().c, "GET /api/wifi/snapshot HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                                     jeton + "\r\n\r\n");
    }
    std::this_thread::sleep_for(300ms);  // les deux envois ont commencé, aucun n'est fini
    inst["structure"] = json::object{{"nomOrganisme", "Révision " + std::to_string(r + 1)}};
    t_.publier(json::serialize(inst));
  }
  EXPECT_EQ(compterVivants(), miroirs ? 0u : 3u);
  const auto bob = connecter("bob", "p2");
  EXPECT_EQ(http(port_, "GET", "/api/wifi/snapshot", "", bob, "127.0.0.30").code, 200);
  EXPECT_EQ(compterVivants(), miroirs ? 1u : 4u);
  for (auto& lecteur : lecteurs) {
    const auto r = essai::analyser(essai::lireTout(lecteur.c));
    ASSERT_EQ(r.code, 200);
    ASSERT_TRUE(r.corps.is_object()) << "réponse incomplète : " << r.brut.size() << " octets";
    EXPECT_EQ(r.corps.at("revision").to_number<std::uint64_t>(), lecteur.revision);
  }
}

TEST_F(AttaquesSockets, PlaceDEnvoiRendueDesLaRemiseSansAttendreLaFermeture) {
  LimitesConnexions l;
  l.lourdesParSession = 1;
  demarrer(l, instantaneLourd());
  const auto bob = connecter("bob", "p2");
  const auto requete = "GET /api/wifi/snapshot HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + bob + "\r\n\r\n";
  // Le premier lit toute sa réponse et garde la connexion ouverte ; le second passe aussitôt.
  auto premier = connecterDepuis(port_, "127.0.0.2");
  envoyer(premier, requete);
  std::string lu;
  auto complet = [&] {
    const auto fin = lu.find("\r\n\r\n");
    const auto cl = lu.find("Content-Length: ");
    return fin != std::string::npos && cl != std::string::npos && lu.size() >= fin + 4 + std::stoul(lu.substr(cl + 16));
  };
  while (!complet()) {
    const auto morceau = essai::lirePendant(premier, 200);
    if (morceau.empty()) break;
    lu += morceau;
  }
  ASSERT_TRUE(complet());
  const auto avant = std::chrono::steady_clock::now();
  auto second = connecterDepuis(port_, "127.0.0.3");
  envoyer(second, requete);
  EXPECT_EQ(essai::analyser(essai::lireTout(second)).code, 200);
  EXPECT_LT(std::chrono::steady_clock::now() - avant, 1s);  // et non la fin du vidage du premier (2 s)
}

TEST_F(AttaquesSockets, PairsQuiPartentPendantUnGrosEnvoi) {
  t_.etat->fixerContenu(essai::contenuDeTest({{"index.html", "<html></html>"}, {"assets/paquet.js", std::string(4 << 20, 'j')}}));
  demarrer();
  // Chacun lit le début puis ferme sans lire le reste, souvent au milieu d'un envoi du serveur :
  // l'envoi échoue, le serveur continue.
  std::vector<std::thread> pairs;
  for (int f = 0; f < 4; ++f)
    pairs.emplace_back([this, f] {
      const auto source = "127.0.0." + std::to_string(2 + f);
      for (int i = 0; i < 40; ++i) {
        auto c = connecterDepuis(port_, source.c_str());
        envoyer(c, "GET /assets/paquet.js HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        essai::lirePendant(c, 2);
      }
    });
  for (auto& p : pairs) p.join();
  EXPECT_EQ(http(port_, "GET", "/api/wifi/info").code, 200);
}

#if defined(__GLIBC__)
TEST_F(AttaquesSockets, UneRafaleDeConnexionsNeRetientPasLeurMemoire) {
  demarrer();
  auto enUsage = [] {
    const auto m = mallinfo2();
    return static_cast<long long>(m.uordblks + m.hblkhd);
  };
  for (int i = 0; i < 50; ++i) http(port_, "GET", "/api/wifi/info");
  const auto avant = enUsage();
  for (int i = 0; i < 1500; ++i) ASSERT_EQ(http(port_, "GET", "/api/wifi/info").code, 200);
  // Une connexion finie ne laisse rien derrière elle (chacune occupe plus de 16 Kio ouverte).
  EXPECT_LT(enUsage() - avant, 4ll << 20);
}
#endif

TEST_F(AttaquesSockets, CorpsTropLentTraiteTelQueRecu) {
  LimitesConnexions l;
  l.grace = 300ms;
  l.debitMin = 1 << 20;
  demarrer(l);
  auto fd = connecterDepuis(port_);
  const auto debut = std::chrono::steady_clock::now();
  envoyer(fd, "POST /api/wifi/login HTTP/1.1\r\nContent-Length: 4000\r\n\r\n{\"identi");
  const auto r = essai::analyser(essai::lireTout(fd));
  fd.fermer();
  EXPECT_EQ(r.code, 401);
  EXPECT_LT(std::chrono::steady_clock::now() - debut, 3s);
}

TEST_F(AttaquesSockets, BudgetsAvantLeCorpsEtTetesParticulieres) {
  demarrer();
  const auto jeton = connecter("alice", "p1", "m1");
  ASSERT_FALSE(jeton.empty());
  // Réponses reçues sans que le corps annoncé soit envoyé : aucun octet n'en est attendu ni analysé.
  struct CasTete { const char* nom; std::string tete; int code; std::string erreur; };
  const CasTete tetes[] = {
      {"changement de 4 Mio sans jeton", "POST /api/wifi/mutate HTTP/1.1\r\nContent-Length: 4194304\r\n\r\n", 401,
       "Jeton de session manquant."},
      {"changement de 4 Mio d'un lecteur",
       "POST /api/wifi/mutate HTTP/1.1\r\nAuthorization: Bearer " + connecter("bob", "p2") +
           "\r\nContent-Length: 4194304\r\n\r\n",
       403, "Rôle Lecteur : accès strictement en lecture seule."},
      {"rejoindre de 1 Mio", "POST /api/wifi/rejoindre HTTP/1.1\r\nContent-Length: 1048576\r\n\r\n", 413,
       "Requête trop volumineuse pour cette route."},
      {"au-delà de 4 Mio", "POST /api/wifi/mutate HTTP/1.1\r\nContent-Length: 4194305\r\n\r\n", 413,
       "Requête trop volumineuse (4 Mio au plus)."},
      {"hôte nommé", "GET /api/wifi/info HTTP/1.1\r\nHost: nakori.attaque.example:47820\r\n\r\n", 403,
       "Adresse non autorisée : ouvrez l'adresse IP affichée par l'appareil maître."},
      {"cible absolue nommée", "GET http://nakori.attaque.example/api/wifi/info HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
       403, "Adresse non autorisée : ouvrez l'adresse IP affichée par l'appareil maître."},
  };
  for (const auto& c : tetes) {
    auto fd = connecterDepuis(port_);
    envoyer(fd, c.tete);
    const auto r = essai::analyser(essai::lireTout(fd));
    fd.fermer();
    EXPECT_EQ(r.code, c.code) << c.nom;
    EXPECT_EQ(erreur(r), c.erreur) << c.nom;
  }
  // Corps refusés envoyés quand même en entier : la réponse arrive, sans remise à zéro.
  for (const std::size_t taille : {std::size_t{1} << 20, (std::size_t{5} << 20)}) {
    const std::string corps = "{\"identifiant\":\"" + std::string(taille, 'a') + "\"}";
    auto fd = connecterDepuis(port_);
    envoyer(fd, "POST /api/wifi/login HTTP/1.1\r\nContent-Length: " + std::to_string(corps.size()) + "\r\n\r\n" + corps);
    const auto r = essai::analyser(essai::lireTout(fd));
    fd.fermer();
    EXPECT_EQ(r.code, 413) << taille;
    EXPECT_EQ(r.brut.substr(0, 32), "HTTP/1.1 413 Payload Too Large\r\n");
  }
  // Têtes permises : LF seuls, cible absolue, hôtes IP et localhost.
  const std::string permises[] = {
      "GET /api/wifi/info HTTP/1.1\nHost: 127.0.0.1\n\n",
      "GET http://127.0.0.1:" + std::to_string(port_) + "/api/wifi/info HTTP/1.1\r\n\r\n",
      "GET /api/wifi/info HTTP/1.1\r\nHost: [::1]:" + std::to_string(port_) + "\r\n\r\n",
      "GET /api/wifi/info HTTP/1.1\r\nHost: LocalHost\r\n\r\n",
      "GET /api/wifi/info HTTP/1.0\r\n\r\n",
  };
  for (const auto& tete : permises) {
    auto fd = connecterDepuis(port_);
    envoyer(fd, tete);
    const auto r = essai::analyser(essai::lireTout(fd));
    fd.fermer();
    EXPECT_EQ(r.code, 200) << tete;
    EXPECT_EQ(r.corps.at("mode_principal"), true) << tete;
  }
}

TEST_F(AttaquesSockets, DevinetteDuPinFreineeParCoupleEtParIdentifiant) {
  demarrer();
  // Cinq PIN faux pour le propriétaire, puis 4 100 identifiants inventés : le blocage tient.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(http(port_, "POST", "/api/wifi/login", corpsLogin("proprio", "faux")).code, 401);
  for (int i = 0; i < 4100; ++i)
    ASSERT_EQ(http(port_, "POST", "/api/wifi/login", corpsLogin("x" + std::to_string(i), "faux")).code, 401);
  auto bon = http(port_, "POST", "/api/wifi/login", corpsLogin("proprio", "p14"));
  EXPECT_EQ(erreur(bon), "Trop de tentatives : réessayez dans 30 secondes.");
  {
    std::lock_guard v(t_.etat->verrou);
    EXPECT_LE(t_.etat->freins.inconnus.taille(), 1u);  // les inventés ne remplissent aucune table
  }
  // Depuis dix adresses : dix essais en tout pour l'identifiant, puis même le bon PIN est refusé.
  int verifies = 0;
  for (int a = 2; a < 12; ++a)
    for (int i = 0; i < 5; ++i) {
      const auto r = http(port_, "POST", "/api/wifi/login", corpsLogin("olga", "faux"), "",
                          ("127.0.0." + std::to_string(a)).c_str());
      verifies += erreur(r) == "Code PIN incorrect.";
    }
  EXPECT_EQ(verifies, 10);
  EXPECT_EQ(erreur(http(port_, "POST", "/api/wifi/login", corpsLogin("olga", "p3"), "", "127.0.0.40")),
            "Trop de tentatives : réessayez dans 30 secondes.");
  t_.avancer(61000);
  EXPECT_FALSE(connecter("olga", "p3", "", "127.0.0.40").empty());
  // Une équipe de dix téléphones, une faute de frappe chacun : tous entrent.
  for (int i = 0; i < 10; ++i) {
    const auto source = "127.0.0." + std::to_string(20 + i);
    const auto id = "tel" + std::to_string(i);
    EXPECT_EQ(http(port_, "GET", "/api/wifi/salt?identifiant=" + id, "", "", source.c_str()).code, 200);
    EXPECT_EQ(http(port_, "POST", "/api/wifi/login", corpsLogin(id, "faute"), "", source.c_str()).code, 401);
    EXPECT_FALSE(connecter(id, "q" + std::to_string(i), "", source.c_str()).empty()) << id;
  }
}

TEST_F(AttaquesSockets, CodesDInvitationEtSelFreines) {
  demarrer();
  auto rejoindre = [&](const std::string& code, const std::string& source) {
    return http(port_, "POST", "/api/wifi/rejoindre", json::serialize(json::object{{"code", code}}), "", source.c_str());
  };
  // Par adresse : dix codes faux, puis refus même du bon.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(rejoindre(std::to_string(100000 + i), "127.0.0.2").code, 404);
  EXPECT_EQ(erreur(rejoindre("012345", "127.0.0.2")), "Trop de tentatives : réessayez dans une minute.");
  EXPECT_EQ(rejoindre("012345", "127.0.0.3").code, 200);
  // En tout : vingt échecs par minute, toutes adresses confondues.
  for (int a = 4; a < 14; ++a) rejoindre("999999", "127.0.0." + std::to_string(a));
  EXPECT_EQ(rejoindre("012345", "127.0.0.30").code, 403);
  t_.avancer(61000);
  EXPECT_EQ(rejoindre("012345", "127.0.0.30").code, 200);
  // Le sel : dix identifiants inconnus par minute et par adresse.
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(http(port_, "GET", "/api/wifi/salt?identifiant=inconnu" + std::to_string(i), "", "", "127.0.0.5").code, 404);
  EXPECT_EQ(http(port_, "GET", "/api/wifi/salt?identifiant=alice", "", "", "127.0.0.5").code, 403);
  EXPECT_EQ(http(port_, "GET", "/api/wifi/salt?identifiant=alice", "", "", "127.0.0.6").code, 200);
}

TEST_F(AttaquesSockets, RolesParListePermiseVersionsEtLongueurs) {
  demarrer();
  struct CasRole { const char* identifiant; const char* pin; int upsert, suppression; };
  const CasRole roles[] = {
      {"vide", "p10", 403, 403},      {"majuscule", "p11", 403, 403}, {"visiteur", "p12", 403, 403},
      {"sansrole", "p13", 403, 403},  {"bob", "p2", 403, 403},        {"olga", "p3", 200, 403},
      {"proprio", "p14", 200, 200},
  };
  int n = 0;
  for (const auto& c : roles) {
    const auto jeton = connecter(c.identifiant, c.pin);
    ASSERT_FALSE(jeton.empty()) << c.identifiant;
    const auto op = "op-role-" + std::to_string(n++);
    EXPECT_EQ(muter(jeton, {{"op_uuid", op}, {"type", "upsert"}, {"table", "epargne"}, {"record", {{"id", "r" + op}}}}).code,
              c.upsert)
        << c.identifiant;
    EXPECT_EQ(muter(jeton, {{"op_uuid", op + "-d"}, {"type", "delete"}, {"table", "epargne"}, {"id", "f1"}}).code,
              c.suppression)
        << c.identifiant;
  }

  const auto alice = connecter("alice", "p1", "m1");
  const std::uint64_t max53 = (std::uint64_t{1} << 53) - 1;
  struct CasChamp { const char* nom; json::object m; int code; std::string erreur; };
  auto upsert = [](const std::string& op, json::value base, std::string id = "f1", std::string table = "objectifs") {
    json::object m{{"op_uuid", op}, {"type", "upsert"}, {"table", table}, {"record", {{"id", id}}}};
    if (!base.is_null()) m["base_version"] = base;
    return m;
  };
  const std::string versionInvalide = "Version de base invalide : entier de 0 à 9007199254740991 attendu.";
  const CasChamp champs[] = {
      {"2^64 − 1", upsert("v1", json::value(UINT64_MAX)), 400, versionInvalide},
      {"2^53", upsert("v2", json::value(max53 + 1)), 400, versionInvalide},
      {"négative", upsert("v3", json::value(-1)), 400, versionInvalide},
      {"fractionnaire", upsert("v4", json::value(5.5)), 400, versionInvalide},
      {"texte", upsert("v5", json::value("6")), 400, versionInvalide},
      {"2^53 − 2 : la fiche passe à 2^53 − 1", upsert("v6", json::value(max53 - 1)), 200, ""},
      {"version suivante hors limites", upsert("v7", json::value(max53)), 400, "Version d'enregistrement hors limites."},
      {"base périmée : conflit", upsert("v8", json::value(3)), 409, "Conflit de version : cette fiche a été modifiée ailleurs."},
      {"op_uuid de 129", upsert(std::string(129, 'o'), nullptr), 400,
       "Identifiant d'opération trop long (128 caractères au plus)."},
      {"table de 65", upsert("t1", nullptr, "f1", std::string(65, 't')), 400, "Nom de table trop long (64 caractères au plus)."},
      {"id de 257", upsert("i1", nullptr, std::string(257, 'i')), 400,
       "Identifiant d'enregistrement trop long (256 caractères au plus)."},
  };
  for (const auto& c : champs) {
    const auto r = muter(alice, c.m);
    EXPECT_EQ(r.code, c.code) << c.nom;
    if (c.code != 200) {
      EXPECT_EQ(erreur(r), c.erreur) << c.nom;
    }
  }
  // 100 changements dont l'op_uuid fait 1 Mio : refusés, le fichier d'état reste petit.
  for (int i = 0; i < 100; ++i) muter(alice, upsert(std::to_string(i) + std::string(1 << 20, 'u'), nullptr));
  EXPECT_LT(std::filesystem::file_size(t_.fichierEtat()), 64u * 1024);
}

TEST_F(AttaquesSockets, ChangementAccepteEcritAvantLaReponseEtSurvitAuRedemarrage) {
  // Un temporaire laissé par un processus tué au milieu d'une écriture.
  std::filesystem::create_directories(t_.fichierEtat().parent_path());
  const auto reste = t_.fichierEtat().parent_path() / ".wifi_state.json.999999.7.tmp";
  std::ofstream(reste) << "{";
  // Vieux de dix minutes : ôté même si un processus vivant portait ce numéro.
  std::filesystem::last_write_time(reste, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(10));
  demarrer();
  EXPECT_FALSE(std::filesystem::exists(reste));
  const auto jeton = connecter("alice", "p1", "m1");
  const json::object m{{"op_uuid", "op-durable"}, {"type", "upsert"}, {"table", "epargne"}, {"record", {{"id", "e7"}}}};
  ASSERT_EQ(muter(jeton, m).code, 200);
  // Dès la réponse reçue, le fichier porte le changement ; lisible du seul propriétaire ; sans jeton en clair.
  std::ifstream f(t_.fichierEtat());
  const std::string texte(std::istreambuf_iterator<char>(f), {});
  const auto fichier = json::parse(texte);
  ASSERT_EQ(fichier.at("pending").as_array().size(), 1u);
  EXPECT_EQ(fichier.at("pending").as_array()[0].at("op_uuid"), "op-durable");
  EXPECT_EQ(texte.find(jeton), std::string::npos);
#ifndef _WIN32  // sous Windows, le fichier hérite des droits du dossier de LOCALAPPDATA, propre à l'utilisateur
  EXPECT_EQ(std::filesystem::status(t_.fichierEtat()).permissions() & std::filesystem::perms::mask,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
#endif

  // Un nouveau processus (le premier n'a rien pu écrire de plus) : le changement attend toujours le principal.
  essai::EtatDeTest apres;
  std::filesystem::copy(t_.dossier.chemin / "NAKORI", apres.dossier.chemin / "NAKORI",
                        std::filesystem::copy_options::recursive);
  OptionsServeur o;
  o.adresse = [] { return std::string("127.0.0.1"); };
  const auto port = static_cast<std::uint16_t>(demarrerServeurWifi(*apres.etat, 0, instantaneEquipe(), o).at("port").to_number<std::int64_t>());
  const auto snap = http(port, "GET", "/api/wifi/snapshot", "", jeton);
  ASSERT_EQ(snap.code, 200);  // la session revient par l'empreinte de son jeton
  EXPECT_EQ(snap.corps.at("tables").at("epargne").as_array().size(), 1u);
  EXPECT_EQ(http(port, "POST", "/api/wifi/mutate", json::serialize(m), jeton).corps.at("idempotent"), true);
  std::lock_guard v(apres.etat->verrou);
  const auto lot = tirerMutations(*apres.etat);
  ASSERT_EQ(lot.at("mutations").as_array().size(), 1u);
  EXPECT_EQ(lot.at("mutations").as_array()[0].at("utilisateur"), "Alice");
}

#ifndef _WIN32
TEST_F(AttaquesSockets, DisquePleinChangementRefuseSansLaisserDeTrace) {
  demarrer();
  const auto jeton = connecter("alice", "p1", "m1");
  const json::object garde{{"op_uuid", "op-garde"}, {"type", "upsert"}, {"table", "epargne"}, {"record", {{"id", "e1"}}}};
  const json::object plein{{"op_uuid", "op-plein"}, {"type", "upsert"}, {"table", "epargne"}, {"record", {{"id", "e2"}}}};
  ASSERT_EQ(muter(jeton, garde).code, 200);
  // Plus un octet de fichier au-delà de 16 pour ce processus : l'écriture du fichier d'état échoue.
  const auto signal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit ancienne{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &ancienne), 0);
  rlimit basse{16, ancienne.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &basse), 0);
  const auto refuse = muter(jeton, plein);
  setrlimit(RLIMIT_FSIZE, &ancienne);
  std::signal(SIGXFSZ, signal);

  EXPECT_EQ(refuse.brut.substr(0, refuse.brut.find("\r\n")), "HTTP/1.1 503 Service Unavailable");
  EXPECT_EQ(refuse.corps, json::parse(R"({"ok":false,"erreur":"Enregistrement impossible sur l'appareil maître (espace disque ?) : réessayez."})"));
  const auto snap = http(port_, "GET", "/api/wifi/snapshot", "", jeton);
  EXPECT_EQ(snap.corps.at("tables").at("epargne").as_array().size(), 1u);
  // Le disque n'a que le changement confirmé ; le renvoi s'applique une fois la place revenue.
  std::ifstream f(t_.fichierEtat());
  const auto fichier = json::parse(std::string(std::istreambuf_iterator<char>(f), {}));
  EXPECT_EQ(fichier.at("pending").as_array().size(), 1u);
  EXPECT_EQ(fichier.at("applied_op_uuids"), json::parse(R"(["op-garde"])"));
  const auto renvoi = muter(jeton, plein);
  EXPECT_EQ(renvoi.code, 200);
  EXPECT_EQ(renvoi.corps.at("record").at("version_enregistrement"), 1);
}
#endif

}  // namespace
}  // namespace nakori::lan
