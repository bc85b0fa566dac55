/*
 * Reads and writes the Wi-Fi state file. Reloading parses the JSON and builds the new sessions,
 * operations, revision and pending changes before assigning any of them, so a bad file leaves the
 * state unchanged. Writing serializes the state while the caller holds the state lock. The text
 * goes into an Ecriture closure that the EcrivainEtat thread runs later, outside that lock.
 * Session objects are stored with a token fingerprint in place of the token.
 */
#include "lan/fichier_etat.h"

#include <fstream>
#include <iterator>
#include <memory>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "fichiers/assainir_nom.h"
#include "fichiers/dossiers.h"
#include "lan/comptes_publies.h"
#include "lan/etat_serveur_wifi.h"
#include "lan/instantane.h"
#include "lan/invitations_publiees.h"
#include "lan/json_outils.h"
#include "lan/sessions.h"
#include "systeme/ecriture_durable.h"

namespace nakori::lan {

namespace fs = std::filesystem;
namespace json = boost::json;

namespace {

// Session telle qu'écrite : l'empreinte du jeton à la place du jeton.
json::value sessionPourFichier(const json::value& s) {
  // Works on a copy, so the caller's session is untouched. Values that are not objects are
  // returned as they are.
  json::value copie = s;
  auto* o = copie.if_object();
  if (!o) return copie;
  // A fingerprint that is already present is kept rather than recomputed. The token key is erased
  // either way.
  if (const auto* t = o->if_contains("token"); t && t->is_string() && !o->contains(kCleEmpreinteJeton))
    (*o)[kCleEmpreinteJeton] = empreinteJeton(t->get_string());
  o->erase("token");
  return copie;
}

}  // namespace

// Returns nullopt when no local data folder is known. The package id is sanitized, with
// "com.nakori.app" as the fallback.
std::optional<fs::path> cheminFichierEtat(const Environnement& env, std::string_view identifiantPaquet) {
  const auto base = dossierDonneesLocales(env);
  if (!base) return std::nullopt;
  return *base / "NAKORI" / assainirNom(identifiantPaquet, "com.nakori.app") / "wifi_state.json";
}

void rechargerFichierEtat(EtatServeurWifi& etat) {
  const auto chemin = cheminFichierEtat(etat.env, etat.identifiant_paquet);
  if (!chemin) return;
  // The flag is cleared before the file is opened, so the first call counts as the first load even
  // when the file is missing. Temporary files are cleaned up only then.
  const bool premier = etat.premierChargement;
  etat.premierChargement = false;
  if (premier) nettoyerTemporaires(chemin->parent_path());
  std::ifstream f(*chemin, std::ios::binary);
  if (!f) return;
  const std::string texte(std::istreambuf_iterator<char>(f), {});
  boost::system::error_code ec;
  auto v = json::parse(texte, ec);
  if (ec || !v.is_object()) return;
  auto& o = v.get_object();
  const auto now = static_cast<std::uint64_t>(etat.maintenant());

  // Tout est calculé avant de toucher à l'état : un échec ne le laisse pas à moitié changé.
  json::array sessions;
  // Revoked sessions are dropped. Expired ones are dropped too, and a missing `expire_le_ms`
  // counts as 0, so it is always expired.
  if (const auto* s = o.if_contains("sessions"); s && s->is_array())
    for (auto& session : s->get_array())
      if (session.is_object() && !estVrai(session, "revoquee") &&
          entierNonSigne(session, "expire_le_ms").value_or(0) > now)
        sessions.push_back(sessionPourFichier(session));  // un ancien fichier portait le jeton en clair
  // An absent key leaves the in-memory list in place, while an empty array clears it.
  std::optional<std::deque<std::string>> operations;
  if (const auto* a = o.if_contains("applied_op_uuids"); a && a->is_array()) {
    operations.emplace();
    for (const auto& e : a->get_array())
      if (e.is_string()) operations->emplace_back(e.get_string());
  }
  const auto revision = entierNonSigne(o.if_contains("revision"));
  // Changements acceptés mais pas encore tirés avant l'arrêt : seulement au premier chargement, la
  // mémoire d'un processus déjà lancé est plus récente que le fichier.
  json::array pending;
  if (const auto* p = o.if_contains("pending"); premier && p && p->is_array())
    for (const auto& c : p->get_array())
      if (c.is_object()) pending.push_back(c);

  etat.sessions = std::move(sessions);
  bornerSessions(etat);
  if (operations) etat.applied_op_uuids = std::move(*operations);
  // The revision only ever increases; a file older than memory cannot lower it.
  if (revision && *revision > etat.revision) etat.revision = *revision;
  // Pending changes are replayed onto the tables, then appended. The cached serializations are
  // reset so that readers see the replayed data.
  if (!pending.empty()) {
    for (const auto& c : pending) rejouerChangement(etat.tables, c);
    for (auto& c : pending) etat.pending.push_back(std::move(c));
    etat.donneesModifiees();
  }
  // Premiers accès et statuts d'invitation que le principal n'avait pas encore rangés.
  if (premier) {
    reprendrePremiersAcces(etat, o.if_contains("premiers_acces"));
    reprendreStatutsInvitations(etat, o.if_contains("statuts_invitations"));
    etat.freins.appareils.reprendre(o.if_contains("appareils_connus"), etat.maintenant());
  }
}

std::string contenuFichierEtat(const EtatServeurWifi& etat) {
  json::array sessions;
  sessions.reserve(etat.sessions.size());
  for (const auto& s : etat.sessions) sessions.push_back(sessionPourFichier(s));
  json::array operations;
  operations.reserve(etat.applied_op_uuids.size());
  for (const auto& op : etat.applied_op_uuids) operations.emplace_back(op);
  const json::object contenu{{"sessions", std::move(sessions)},
                             {"applied_op_uuids", std::move(operations)},
                             {"revision", etat.revision},
                             {"pending", etat.pending},
                             {"premiers_acces", premiersAccesPourFichier(etat)},
                             {"statuts_invitations", statutsInvitationsPourFichier(etat)},
                             {"appareils_connus", etat.freins.appareils.pourFichier()}};
  return json::serialize(contenu);
}

std::optional<EcrivainEtat::Ecriture> preparerEcriture(const EtatServeurWifi& etat) {
  auto chemin = cheminFichierEtat(etat.env, etat.identifiant_paquet);
  if (!chemin) return std::nullopt;
  // The text is built now, under the lock, and captured by value, so the write thread stores this
  // snapshot even if the state changes meanwhile.
  return [chemin = std::move(*chemin), texte = contenuFichierEtat(etat)] {
    creerDossierPrive(chemin.parent_path());
    return ecrireFichierAtomique(chemin, texte);
  };
}

// Having no file path counts as success, matching EcrivainEtat's rule for an empty preparation.
bool ecrireFichierEtat(const EtatServeurWifi& etat) {
  auto ecriture = preparerEcriture(etat);
  return !ecriture || (*ecriture)();
}

// The returned number is what the caller must wait for, through `apres` or `attendre`, before
// answering.
std::uint64_t demanderEcriture(EtatServeurWifi& etat) { return etat.ecrivain.demander(); }

}  // namespace nakori::lan
