#pragma once
// Invitations de l'appareil maître telles que le serveur les tient : celles du dernier instantané,
// sauf un statut posé ici (« reservee », « consommee », « expiree ») que le principal n'a pas encore
// rangé. Appelé sous le verrou de l'état.
#include <optional>
#include <string>
#include <string_view>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

namespace nakori::lan {

struct EtatServeurWifi;

// Statut posé par le serveur, gardé jusqu'à ce qu'un instantané le porte. Une invitation se
// reconnaît à son code et à son moment de création.
struct StatutInvitation {
  std::string code, creeLe, statut;
};

// Ce qu'une invitation était avant un statut posé ici, pour le défaire.
struct InvitationAvant {
  std::string code, creeLe;
  std::optional<boost::json::value> statut;    // absent : l'invitation n'en avait pas
  std::optional<std::string> statutEnAttente;  // statut du serveur qui attendait déjà d'être rangé
};

// Pose le statut sur la copie du serveur et le retient ; rien quand elle l'a déjà.
std::optional<InvitationAvant> noterStatutInvitation(EtatServeurWifi& etat, boost::json::object& invitation,
                                                     std::string_view statut);

// Défait un statut posé ici (écriture en échec), s'il est encore celui que le serveur retient.
void defaireStatutInvitation(EtatServeurWifi& etat, const InvitationAvant& avant, std::string_view statut);

// Invitations d'un instantané. Un statut posé ici l'emporte sur un statut publié plus ancien
// (« active », ou « reservee » devant une consommation ou une expiration) ; tout autre statut publié,
// dont « annulee », le remplace et il est oublié. Une invitation absente de l'instantané disparaît.
void appliquerInvitations(EtatServeurWifi& etat, boost::json::array invitations);

// `invitations_maj` du tirage : toutes les invitations tant qu'un statut posé ici n'est pas revenu
// par un instantané, sinon null ; null aussi pendant qu'une connexion attend l'écriture qui la garde.
boost::json::value invitationsARanger(const EtatServeurWifi& etat);

// Fichier d'état : statuts retenus, et leur reprise au premier chargement sur les invitations déjà
// publiées (une entrée illisible est ignorée).
boost::json::array statutsInvitationsPourFichier(const EtatServeurWifi& etat);
void reprendreStatutsInvitations(EtatServeurWifi& etat, const boost::json::value* liste);

}  // namespace nakori::lan
