/*
 * Reconciles the invitation statuses the server sets itself with those the primary publishes. Each
 * status set here is held in statutsInvitations under a key made of code and creation time. It is
 * laid over every later snapshot until a snapshot carries it or a newer status. It is undone when
 * its write fails, and it is saved to and restored from the state file.
 */
#include "lan/invitations_publiees.h"

#include <set>

#include "lan/annulation.h"
#include "lan/etat_serveur_wifi.h"
#include "lan/json_outils.h"

namespace nakori::lan {
namespace {

namespace json = boost::json;

std::string cle(std::string_view code, std::string_view creeLe) {
  std::string c(code);
  // A newline joins the two parts; code 654321 with cree_le X gives "654321\nX".
  c += '\n';
  c += creeLe;
  return c;
}

std::string cleDe(const json::value& invitation) {
  return cle(texteDe(invitation, "code"), texteDe(invitation, "cree_le"));
}

// Le statut publié précède celui posé ici : le principal n'a pas encore rangé ce dernier.
bool publiePlusAncien(std::string_view publie, std::string_view serveur) {
  // The order is active (or none), then reservee, then consommee or expiree. Published active with
  // server reservee gives true, published reservee with server expiree gives true, and a published
  // annulee gives false whatever the server holds.
  const bool apresAdhesion = serveur == "consommee" || serveur == "expiree";
  if (publie.empty() || publie == "active") return apresAdhesion || serveur == "reservee";
  return publie == "reservee" && apresAdhesion;
}

bool statutConnu(std::string_view s) { return s == "reservee" || s == "consommee" || s == "expiree"; }

}  // namespace

std::optional<InvitationAvant> noterStatutInvitation(EtatServeurWifi& etat, json::object& invitation,
                                                     std::string_view statut) {
  const auto* actuel = invitation.if_contains("statut");
  // Setting the status an invitation already has records nothing and returns nullopt, so there is
  // nothing to undo.
  if (actuel && actuel->is_string() && actuel->get_string() == statut) return std::nullopt;
  // avant captures code, creation time and the prior statut value (absent if there was none)
  // before the new status is written.
  const json::value copie(invitation);
  InvitationAvant avant{texteDe(copie, "code"), texteDe(copie, "cree_le"), {}, {}};
  if (actuel) avant.statut = *actuel;
  auto& retenus = etat.statutsInvitations;
  const auto c = cle(avant.code, avant.creeLe);
  // A status already retained for this invitation is remembered, so an undo restores it instead of
  // dropping the entry.
  if (const auto it = retenus.find(c); it != retenus.end()) avant.statutEnAttente = it->second.statut;
  invitation["statut"] = statut;
  retenus[c] = {avant.code, avant.creeLe, std::string(statut)};
  return avant;
}

void defaireStatutInvitation(EtatServeurWifi& etat, const InvitationAvant& avant, std::string_view statut) {
  auto& retenus = etat.statutsInvitations;
  const auto c = cle(avant.code, avant.creeLe);
  const auto it = retenus.find(c);
  // Un instantané l'a remplacé depuis (annulation, validation sur le maître) : il l'emporte.
  if (it == retenus.end() || it->second.statut != statut) return;
  if (avant.statutEnAttente) it->second.statut = *avant.statutEnAttente;
  else retenus.erase(it);
  for (auto& i : etat.invitations) {
    auto* o = i.if_object();
    // Every held invitation with the same key gets its earlier status back, or loses the field if
    // it had none.
    if (!o || !estTexte(i, "code") || cleDe(i) != c) continue;
    if (avant.statut) (*o)["statut"] = *avant.statut;
    else o->erase("statut");
  }
}

void appliquerInvitations(EtatServeurWifi& etat, json::array invitations) {
  auto& retenus = etat.statutsInvitations;
  std::set<std::string> gardes;
  for (auto& v : invitations) {
    auto* invitation = v.if_object();
    if (!invitation || !estTexte(v, "code")) continue;
    const auto c = cleDe(v);
    const auto it = retenus.find(c);
    // An invitation that has no retained status, or whose published status is as new or newer,
    // keeps the published status, and its retained entry is dropped below.
    if (it == retenus.end() || !publiePlusAncien(texteDe(v, "statut"), it->second.statut)) continue;
    (*invitation)["statut"] = it->second.statut;
    gardes.insert(c);
  }
  // Porté par l'instantané, remplacé par le principal (annulation comprise) ou retiré : oublié.
  std::erase_if(retenus, [&](const auto& r) { return !gardes.contains(r.first); });
  prendre(etat.invitations, std::move(invitations));
}

json::value invitationsARanger(const EtatServeurWifi& etat) {
  if (etat.statutsInvitations.empty() || connexionEnAttente(etat)) return nullptr;
  return etat.invitations;
}

json::array statutsInvitationsPourFichier(const EtatServeurWifi& etat) {
  json::array r;
  for (const auto& [c, s] : etat.statutsInvitations)
    r.push_back(json::object{{"code", s.code}, {"cree_le", s.creeLe}, {"statut", s.statut}});
  return r;
}

void reprendreStatutsInvitations(EtatServeurWifi& etat, const json::value* liste) {
  if (!liste || !liste->is_array()) return;
  for (const auto& e : liste->get_array()) {
    // Entries missing code or cree_le, or with a status other than reservee, consommee or expiree,
    // are skipped.
    if (!estTexte(e, "code") || !estTexte(e, "cree_le") || !statutConnu(texteDe(e, "statut"))) continue;
    StatutInvitation s{texteDe(e, "code"), texteDe(e, "cree_le"), texteDe(e, "statut")};
    const auto c = cle(s.code, s.creeLe);
    if (etat.statutsInvitations.contains(c)) continue;  // la mémoire est plus récente
    // Sur les invitations publiées au démarrage : gardé devant un statut plus ancien, oublié sinon ;
    // une invitation pas encore publiée le recevra du prochain instantané.
    bool trouvee = false, garder = false;
    for (auto& i : etat.invitations) {
      auto* o = i.if_object();
      if (!o || !estTexte(i, "code") || cleDe(i) != c) continue;
      trouvee = true;
      if (!publiePlusAncien(texteDe(i, "statut"), s.statut)) continue;
      (*o)["statut"] = s.statut;
      garder = true;
    }
    if (garder || !trouvee) etat.statutsInvitations.emplace(c, std::move(s));
  }
}

}  // namespace nakori::lan
