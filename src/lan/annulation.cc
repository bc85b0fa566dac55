/*
 * Tracks accepted changes and connections whose write is not yet durable, so they can be undone if
 * the writer fails. Each record carries its write number. oublierDurables drops records at or
 * below ecrivain.durable(), and the noting, query and undo functions call it first.
 * annulerNonDurables walks the remaining records newest first. It restores saved records and
 * tombstones to their positions, fixes the operation lists, pending entries and revision, then
 * undoes connections and reports the data change.
 */
#include "lan/annulation.h"

#include <algorithm>

#include "lan/comptes_publies.h"
#include "lan/etat_serveur_wifi.h"
#include "lan/json_outils.h"
#include "lan/sessions.h"

namespace nakori::lan {
namespace {

namespace json = boost::json;

template <class Predicat>
std::vector<Emplacement> relever(const json::array& liste, Predicat garder) {
  // Each matching element is kept with its index, in increasing index order, which restaurer
  // relies on.
  std::vector<Emplacement> r;
  for (std::size_t i = 0; i < liste.size(); ++i)
    if (garder(liste[i])) r.push_back({i, liste[i]});
  return r;
}

// Ôte les éléments du prédicat, puis remet les anciens à leur place.
template <class Predicat>
void restaurer(json::array& liste, const std::vector<Emplacement>& anciens, Predicat retirer) {
  liste.erase(std::remove_if(liste.begin(), liste.end(), retirer), liste.end());
  // Inserting in increasing index order rebuilds the original layout, since every earlier element
  // is already back in place. An index past the end is clamped, so that element is appended.
  for (const auto& e : anciens)  // positions croissantes
    liste.insert(liste.begin() + static_cast<std::ptrdiff_t>(std::min(e.position, liste.size())), e.valeur);
}

// Removes the connection's session by token hash, reverts its invitations in reverse of their
// recorded order, then reverts the first access.
void defaireConnexion(EtatServeurWifi& etat, const ConnexionNonDurable& c) {
  auto& s = etat.sessions;
  s.erase(std::remove_if(s.begin(), s.end(),
                         [&](const json::value& v) { return texteDe(v, kCleEmpreinteJeton) == c.empreinteJeton; }),
          s.end());
  for (auto i = c.invitations.rbegin(); i != c.invitations.rend(); ++i) defaireStatutInvitation(etat, *i, "consommee");
  defairePremierAcces(etat, c.compteId, c.sel, c.avant);
}

}  // namespace

std::vector<Emplacement> releverFiches(const json::object& tables, std::string_view table, std::string_view id) {
  const auto* t = tables.if_contains(table);
  if (!t || !t->is_array()) return {};
  return relever(t->get_array(), [&](const json::value& e) { return memeId(e, id); });
}

std::vector<Emplacement> releverMarques(const json::array& marques, std::string_view table, std::string_view id) {
  return relever(marques, [&](const json::value& m) { return estMarqueDe(m, table, id); });
}

void noterNonDurable(EtatServeurWifi& etat, ChangementNonDurable changement) {
  oublierDurables(etat);
  etat.nonDurables.push_back(std::move(changement));
}

void noterConnexionNonDurable(EtatServeurWifi& etat, ConnexionNonDurable connexion) {
  oublierDurables(etat);
  etat.connexionsNonDurables.push_back(std::move(connexion));
}

void oublierDurables(EtatServeurWifi& etat) {
  const auto durable = etat.ecrivain.durable();
  auto& l = etat.nonDurables;
  while (!l.empty() && l.front().numero <= durable) l.pop_front();
  auto& c = etat.connexionsNonDurables;
  while (!c.empty() && c.front().numero <= durable) c.pop_front();
}

bool connexionEnAttente(const EtatServeurWifi& etat) {
  // Only the newest connection is checked: a connection is waiting while its number is above the
  // durable one.
  return !etat.connexionsNonDurables.empty() && etat.connexionsNonDurables.back().numero > etat.ecrivain.durable();
}

// Returns the oldest record for that operation, or null. The pointer stays valid only until the
// deque changes.
const ChangementNonDurable* changementNonDurable(const EtatServeurWifi& etat, std::string_view op) {
  for (const auto& c : etat.nonDurables)
    if (c.op == op) return &c;
  return nullptr;
}

std::uint64_t derniereEcritureAttendue(EtatServeurWifi& etat) {
  oublierDurables(etat);
  // 0 means no change is waiting on a write.
  return etat.nonDurables.empty() ? 0 : etat.nonDurables.back().numero;
}

void releverAvantRejeu(EtatServeurWifi& etat, const json::object& tables, std::string_view op) {
  for (auto& c : etat.nonDurables)
    if (c.op == op) c.fiches = releverFiches(tables, c.table, c.id);
}

void oublierMarquesNonDurables(EtatServeurWifi& etat) {
  // After this, undoing leaves tombstones untouched for every current record.
  for (auto& c : etat.nonDurables) c.marquesValables = false;
}

void annulerNonDurables(EtatServeurWifi& etat) {
  oublierDurables(etat);  // gardés par une écriture réussie depuis leur acceptation
  auto& l = etat.nonDurables;
  // Goes newest first, so each record restores the state captured before it, ending with the
  // oldest captured state.
  for (auto c = l.rbegin(); c != l.rend(); ++c) {
    if (auto* t = etat.tables.if_contains(c->table); t && t->is_array())
      restaurer(t->get_array(), c->fiches, [&](const json::value& e) { return memeId(e, c->id); });
    if (c->marquesValables)
      restaurer(etat.tombstones, c->marques, [&](const json::value& m) { return estMarqueDe(m, c->table, c->id); });
    auto& ops = etat.applied_op_uuids;
    // Erases only the last occurrence of the op. std::next(it).base() turns the reverse iterator
    // into a forward iterator to the same element.
    if (const auto it = std::find(ops.rbegin(), ops.rend(), c->op); it != ops.rend()) ops.erase(std::next(it).base());
    // The operation identifiers the change had removed go back at the front of the list.
    ops.insert(ops.begin(), c->operationsOtees.begin(), c->operationsOtees.end());
    auto& p = etat.pending;
    const auto e = std::find_if(p.rbegin(), p.rend(), [&](const json::value& v) { return texteDe(v, "op_uuid") == c->op; });
    if (e != p.rend()) p.erase(std::next(e).base());
    // Each undone change gives back one revision, never going below zero.
    if (etat.revision > 0) --etat.revision;
  }
  l.clear();
  auto& connexions = etat.connexionsNonDurables;
  for (auto c = connexions.rbegin(); c != connexions.rend(); ++c) defaireConnexion(etat, *c);
  connexions.clear();
  etat.donneesModifiees();
}

}  // namespace nakori::lan
