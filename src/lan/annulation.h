#pragma once
// Changements acceptés dont l'écriture n'a pas encore réussi : ce que chacun a remplacé, pour le
// défaire (du plus récent au plus ancien) quand l'écriture qui devait le garder échoue. Sans fichier
// d'état, rien n'est noté : la mémoire est alors la seule copie. Appelé sous le verrou de l'état.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "lan/invitations_publiees.h"

namespace nakori::lan {

struct EtatServeurWifi;

// Un élément d'une liste à sa place.
struct Emplacement {
  std::size_t position = 0;
  boost::json::value valeur;
};

struct ChangementNonDurable {
  std::uint64_t numero = 0;  // écriture qui doit le garder
  std::string op, table, id;
  std::vector<Emplacement> fiches;   // éléments de la table portant cet id, avant le changement
  std::vector<Emplacement> marques;  // marques de suppression de la fiche, avant le changement
  bool marquesValables = true;       // faux une fois la liste des marques remplacée par un instantané
  std::vector<std::string> operationsOtees;  // ôtées en tête des opérations appliquées par la coupe
};

// Connexion au premier accès acceptée dont l'écriture n'a pas encore réussi : sans elle, ni session,
// ni nouvelles empreintes, ni invitation consommée.
struct ConnexionNonDurable {
  std::uint64_t numero = 0;  // écriture qui doit la garder
  std::string empreinteJeton;
  std::string compteId, sel;         // compte du premier accès et son nouveau sel
  boost::json::object avant;         // sel, empreintes et `premier_acces` du compte avant lui
  std::vector<InvitationAvant> invitations;  // consommées par le code envoyé
};

// Relevés avant un changement.
std::vector<Emplacement> releverFiches(const boost::json::object& tables, std::string_view table, std::string_view id);
std::vector<Emplacement> releverMarques(const boost::json::array& marques, std::string_view table, std::string_view id);

// Note un changement accepté (seulement quand un fichier d'état doit le garder).
void noterNonDurable(EtatServeurWifi& etat, ChangementNonDurable changement);
void noterConnexionNonDurable(EtatServeurWifi& etat, ConnexionNonDurable connexion);
// Oublie les changements et connexions que l'écrivain a gardés.
void oublierDurables(EtatServeurWifi& etat);
// Une connexion attend encore l'écriture qui la garde : le principal n'en reçoit rien d'ici là.
bool connexionEnAttente(const EtatServeurWifi& etat);
const ChangementNonDurable* changementNonDurable(const EtatServeurWifi& etat, std::string_view op);
// Numéro de la dernière écriture attendue par un changement, 0 quand tout est gardé.
std::uint64_t derniereEcritureAttendue(EtatServeurWifi& etat);

// Un instantané a remplacé les tables : relève ce qu'un changement en attente d'écriture remplace sur
// les nouvelles, juste avant qu'il y soit rejoué.
void releverAvantRejeu(EtatServeurWifi& etat, const boost::json::object& tables, std::string_view op);
// Un instantané a remplacé les marques : celles des changements non gardés n'y sont plus.
void oublierMarquesNonDurables(EtatServeurWifi& etat);

// Défait tous les changements et connexions notés que l'écrivain n'a pas encore gardés, du plus
// récent au plus ancien : tables, marques, opérations appliquées, liste en attente, révision, sessions,
// comptes et invitations reviennent à leur état d'avant.
void annulerNonDurables(EtatServeurWifi& etat);

}  // namespace nakori::lan
