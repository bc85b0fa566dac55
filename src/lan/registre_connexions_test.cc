// Partage des places du serveur sans réseau : qui cède quand tout est plein, envois lourds bornés.
#include "lan/registre_connexions.h"

#include <gtest/gtest.h>

namespace nakori::lan {
namespace {

using namespace std::chrono_literals;
using Etape = EtapeConnexion;

const Instant t0{};

struct Ouverte {
  RegistreConnexions::Id id;
  const char* adresse;
  Etape etape;
  std::chrono::milliseconds depuis;  // début de l'étape, avant « maintenant »
  std::uint64_t octets;
};

struct CasCedante {
  const char* nom;
  std::vector<Ouverte> ouvertes;
  std::optional<RegistreConnexions::Id> attendue;
};

TEST(RegistreConnexions, QuiCedeSaPlace) {
  LimitesConnexions l;
  l.debitMin = 1000;  // 1 000 octets valent une seconde d'avance
  const auto maintenant = t0 + 60s;
  const CasCedante cas[] = {
      {"l'adresse la plus chargée, même moins en retard",
       {{1, "10.0.0.2", Etape::Corps, 50s, 0}, {2, "10.0.0.3", Etape::Corps, 5s, 0}, {3, "10.0.0.3", Etape::Tete, 1s, 0}},
       2},
      {"têtes et corps au même débit : la plus en retard, pas la plus ancienne",
       {{1, "10.0.0.2", Etape::Corps, 20s, 18000}, {2, "10.0.0.2", Etape::Tete, 4s, 10}, {3, "10.0.0.2", Etape::Corps, 3s, 0}},
       2},
      {"un envoi bloqué d'abord, même moins en retard qu'une tête",
       {{1, "10.0.0.2", Etape::Tete, 4s, 0}, {2, "10.0.0.2", Etape::Ecriture, 3s, 1000}, {3, "10.0.0.2", Etape::Attente, 1s, 0}},
       2},
      {"un envoi qui avance au-dessus du débit n'est pas bloqué",
       {{1, "10.0.0.2", Etape::Tete, 1s, 0}, {2, "10.0.0.2", Etape::Ecriture, 10s, 3000000}}, 1},
      {"une connexion en traitement ne cède jamais",
       {{1, "10.0.0.2", Etape::Traitement, 50s, 0}, {2, "10.0.0.2", Etape::Traitement, 40s, 0}}, std::nullopt},
      {"l'appareil lui-même en dernier, même avec plus de connexions",
       {{1, "127.0.0.1", Etape::Corps, 50s, 0}, {2, "127.0.0.1", Etape::Corps, 50s, 0}, {3, "10.0.0.2", Etape::Vidage, 1s, 0}},
       3},
  };
  for (const auto& c : cas) {
    RegistreConnexions r(l);
    for (const auto& o : c.ouvertes) {
      r.ouvrir(o.id, o.adresse, t0);
      r.avancer(o.id, o.etape, maintenant - o.depuis);
      r.compter(o.id, o.octets);
    }
    EXPECT_EQ(r.cedante(maintenant), c.attendue) << c.nom;
  }
}

TEST(RegistreConnexions, AdmissionParAdresseEtAuTotal) {
  LimitesConnexions l;
  l.total = 3;
  l.parAdresse = 2;
  RegistreConnexions r(l);
  using A = RegistreConnexions::Admission;
  r.ouvrir(1, "10.0.0.2", t0);
  r.ouvrir(2, "10.0.0.2", t0);
  EXPECT_EQ(r.admission("10.0.0.2"), A::AdressePleine);
  EXPECT_EQ(r.admission("10.0.0.3"), A::Admise);
  r.ouvrir(3, "127.0.0.1", t0);
  EXPECT_EQ(r.admission("10.0.0.3"), A::Pleine);
  EXPECT_EQ(r.admission("127.0.0.1"), A::Pleine);  // sans borne par adresse, pas au-delà du total
  r.fermer(1);
  r.fermer(1);  // deux fois : sans effet
  EXPECT_EQ(r.ouvertes(), 2u);
  EXPECT_EQ(r.admission("10.0.0.2"), A::Admise);
}

TEST(RegistreConnexions, EnvoisLourdsParSessionEtParAdresse) {
  LimitesConnexions l;
  l.lourdesParSession = 2;
  l.lourdesParAdresse = 3;
  RegistreConnexions r(l);
  for (RegistreConnexions::Id id = 1; id <= 12; ++id)
    r.ouvrir(id, id <= 6 ? "10.0.0.2" : id <= 9 ? "10.0.0.3" : "127.0.0.1", t0);
  using Ids = std::vector<RegistreConnexions::Id>;
  // Deux par session ; la troisième attend, une autre session de la même adresse passe.
  EXPECT_TRUE(r.prendreEnvoi(1, "jeton-a"));
  EXPECT_TRUE(r.prendreEnvoi(2, "jeton-a"));
  EXPECT_FALSE(r.prendreEnvoi(3, "jeton-a"));
  EXPECT_TRUE(r.prendreEnvoi(4, ""));
  // Trois par adresse, avec ou sans session ; une autre adresse passe, pas la session déjà pleine.
  EXPECT_FALSE(r.prendreEnvoi(5, ""));
  EXPECT_FALSE(r.prendreEnvoi(6, "jeton-b"));
  EXPECT_TRUE(r.prendreEnvoi(7, ""));
  EXPECT_TRUE(r.prendreEnvoi(8, "jeton-b"));
  EXPECT_FALSE(r.prendreEnvoi(9, "jeton-a"));
  // L'appareil lui-même n'a pas de borne d'envoi et ne prend rien aux autres.
  for (RegistreConnexions::Id id = 10; id <= 12; ++id) EXPECT_TRUE(r.prendreEnvoi(id, "jeton-a"));
  EXPECT_FALSE(r.envoiCompte(10));
  EXPECT_TRUE(r.envoiCompte(1));
  EXPECT_TRUE(r.fermer(10).empty());
  // Une place rendue va à la première qui peut la prendre, dans l'ordre d'arrivée.
  EXPECT_EQ(r.fermer(4), Ids{5});
  EXPECT_TRUE(r.abandonner(6));   // attendait encore
  EXPECT_FALSE(r.abandonner(5));  // sa place lui est déjà donnée : l'envoi part
  EXPECT_EQ(r.fermer(1), Ids{3});  // session et adresse ont de la place
  EXPECT_TRUE(r.fermer(5).empty());  // 9 reste bornée par sa session (2 et 3 envoient)
  EXPECT_EQ(r.fermer(2), Ids{9});
  // Une connexion fermée pendant son attente quitte la file.
  EXPECT_FALSE(r.prendreEnvoi(6, "jeton-a"));
  r.fermer(6);
  // Réponse remise au pair, connexion encore ouverte : la place sert aussitôt, une seule fois.
  r.ouvrir(13, "10.0.0.4", t0);
  EXPECT_FALSE(r.prendreEnvoi(13, "jeton-a"));  // 3 et 9 envoient
  EXPECT_EQ(r.rendreEnvoi(9), Ids{13});
  EXPECT_TRUE(r.rendreEnvoi(9).empty());
  EXPECT_TRUE(r.fermer(9).empty());
}

}  // namespace
}  // namespace nakori::lan
