// Invitations publiées par le principal après un statut posé par le serveur (adhésion, connexion avec
// le code, code expiré) : chaque instantané s'applique, le statut du serveur tient tant qu'aucun
// instantané ne le porte, sauf une annulation du propriétaire ; il survit à un redémarrage.
#include <gtest/gtest.h>

#include "lan/essai_lan.h"
#include "lan/fichier_etat.h"

namespace nakori::lan {
namespace {

namespace json = boost::json;
using essai::corpsJson;
using essai::EtatDeTest;

enum class Action { Rejointe, Consommee, Expiree };

// Le statut que le serveur pose sur l'invitation de Nina (012345, valable jusqu'à kDebut + 15 min).
void agir(EtatDeTest& t, Action a) {
  if (a == Action::Expiree) t.avancer(900001);
  const auto rejoindre = t.requete("POST", "/api/wifi/rejoindre", R"({"code":"012345"})");
  EXPECT_EQ(rejoindre.code, a == Action::Expiree ? 400 : 200) << rejoindre.corpsEntier();
  if (a != Action::Consommee) return;
  const auto r = t.requete("POST", "/api/wifi/login",
                           R"({"identifiant":"nina","pin_hash_hex":"p5","mot_de_passe_hash_hex":"m5","code_invite":"012345",
                               "nouveau_sel_hex":"n5","nouveau_pin_hash_hex":"np5","nouveau_mdp_hash_hex":"nm5"})");
  EXPECT_EQ(r.code, 200) << r.corpsEntier();
}

// Instantané type où l'invitation reçoit ces champs (null : elle a quitté la liste).
std::string instantaneAvecInvitation(const json::value& champs) {
  auto inst = json::parse(essai::instantaneType()).as_object();
  auto& invitations = inst["invitations"].as_array();
  if (champs.is_null()) invitations.clear();
  else
    for (const auto& [cle, valeur] : champs.as_object()) invitations[0].as_object()[cle] = valeur;
  return json::serialize(inst);
}

json::value tirerInvitations(EtatDeTest& t) {
  std::lock_guard v(t.etat->verrou);
  return tirerMutations(*t.etat).at("invitations_maj");
}

json::array invitationsDuServeur(EtatDeTest& t) {
  std::lock_guard v(t.etat->verrou);
  return t.etat->invitations;
}

void redemarrer(EtatDeTest& t) {
  t.recreer();
  t.publier(essai::instantaneType());
  std::lock_guard v(t.etat->verrou);
  rechargerFichierEtat(*t.etat);
}

TEST(InvitationsPubliees, InstantaneApresUnStatutDuServeur) {
  struct Cas {
    const char* nom;
    Action action;
    const char* publie;   // statut de l'invitation dans l'instantané suivant (nullptr : retirée)
    const char* attendu;  // statut sur le serveur ensuite
    bool encoreARanger;   // `invitations_maj` rendu aux tirages suivants
  };
  const Cas cas[] = {
      {"adhésion, instantané en retard", Action::Rejointe, "active", "reservee", true},
      {"adhésion rangée", Action::Rejointe, "reservee", "reservee", false},
      {"adhésion puis annulation du propriétaire", Action::Rejointe, "annulee", "annulee", false},
      {"adhésion puis code validé sur le maître", Action::Rejointe, "consommee", "consommee", false},
      {"consommation, instantané d'avant l'adhésion", Action::Consommee, "active", "consommee", true},
      {"consommation, adhésion seule rangée", Action::Consommee, "reservee", "consommee", true},
      {"consommation rangée", Action::Consommee, "consommee", "consommee", false},
      {"consommation puis annulation", Action::Consommee, "annulee", "annulee", false},
      {"expiration, instantané en retard", Action::Expiree, "active", "expiree", true},
      {"expiration rangée", Action::Expiree, "expiree", "expiree", false},
      {"expiration puis annulation", Action::Expiree, "annulee", "annulee", false},
      {"invitation retirée", Action::Rejointe, nullptr, nullptr, false},
  };
  for (const auto& c : cas) {
    EtatDeTest t;
    t.publier(essai::instantaneType());
    agir(t, c.action);
    t.publier(instantaneAvecInvitation(
        c.publie ? json::value(json::object{{"statut", c.publie}, {"nom_complet", "Nina D."}}) : json::value(nullptr)));
    const auto invitations = invitationsDuServeur(t);
    if (!c.attendu) {
      EXPECT_TRUE(invitations.empty()) << c.nom;
    } else {
      ASSERT_EQ(invitations.size(), 1u) << c.nom;
      EXPECT_EQ(invitations[0].at("statut"), c.attendu) << c.nom;
      EXPECT_EQ(invitations[0].at("nom_complet"), "Nina D.") << c.nom;  // le reste vient de l'instantané
    }
    // Le principal a pu perdre la réponse d'un tirage : rendu de nouveau tant qu'à ranger.
    for (int i = 0; i < 2; ++i) {
      const auto maj = tirerInvitations(t);
      EXPECT_EQ(maj.is_array(), c.encoreARanger) << c.nom;
      if (maj.is_array()) {
        EXPECT_EQ(maj.as_array(), invitations) << c.nom;
      }
    }
  }
}

TEST(InvitationsPubliees, TirageDontLaReponseSePerdPuisInstantaneEnRetard) {
  EtatDeTest t;
  t.publier(essai::instantaneType());
  agir(t, Action::Rejointe);
  EXPECT_EQ(tirerInvitations(t).at(0).at("statut"), "reservee");
  // Le principal s'est rechargé sans ranger ce lot ; il republie son instantané d'avant.
  t.publier(essai::instantaneType());
  EXPECT_EQ(invitationsDuServeur(t)[0].at("statut"), "reservee");
  EXPECT_EQ(tirerInvitations(t).at(0).at("statut"), "reservee");
  // Puis la connexion consomme le code : l'instantané qui ne porte que l'adhésion n'y change rien.
  agir(t, Action::Consommee);
  t.publier(instantaneAvecInvitation(json::parse(R"({"statut":"reservee"})")));
  EXPECT_EQ(tirerInvitations(t).at(0).at("statut"), "consommee");
  EXPECT_EQ(corpsJson(t.requete("POST", "/api/wifi/rejoindre", R"({"code":"012345"})")).at("erreur"),
            "Cette invitation a déjà été utilisée.");
}

TEST(InvitationsPubliees, StatutPasEncoreRangeTientAuRedemarrage) {
  const std::pair<Action, const char*> cas[] = {
      {Action::Rejointe, "reservee"}, {Action::Consommee, "consommee"}, {Action::Expiree, "expiree"}};
  for (const auto& [action, statut] : cas) {
    EtatDeTest t;
    t.publier(essai::instantaneType());
    agir(t, action);
    // Arrêt avant tout tirage ; l'hôte relancé reçoit l'instantané d'avant ce statut.
    redemarrer(t);
    EXPECT_EQ(invitationsDuServeur(t)[0].at("statut"), statut) << statut;
    EXPECT_EQ(tirerInvitations(t).at(0).at("statut"), statut) << statut;
    // Rangé puis publié : plus rien à rendre.
    const auto range = instantaneAvecInvitation(json::object{{"statut", statut}});
    t.publier(range);
    EXPECT_TRUE(tirerInvitations(t).is_null()) << statut;
  }
  // Annulée par le propriétaire pendant l'arrêt : l'annulation l'emporte sur le statut relu.
  EtatDeTest t;
  t.publier(essai::instantaneType());
  agir(t, Action::Rejointe);
  t.recreer();
  t.publier(instantaneAvecInvitation(json::parse(R"({"statut":"annulee"})")));
  {
    std::lock_guard v(t.etat->verrou);
    rechargerFichierEtat(*t.etat);
  }
  EXPECT_EQ(invitationsDuServeur(t)[0].at("statut"), "annulee");
  EXPECT_TRUE(tirerInvitations(t).is_null());
}

}  // namespace
}  // namespace nakori::lan
