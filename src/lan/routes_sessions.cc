#include "lan/routes_sessions.h"

#include <limits>

#include "lan/annulation.h"
#include "lan/comptes_publies.h"
#include "lan/etat_serveur_wifi.h"
#include "lan/fichier_etat.h"
#include "lan/invitations_publiees.h"
#include "lan/json_outils.h"
#include "lan/sessions.h"
#include "lan/texte_utf8.h"
#include "systeme/cryptographie.h"

namespace nakori::lan {
namespace {

namespace json = boost::json;

constexpr std::size_t kLongueurLibelle = 80;
// Longueurs permises des champs reçus (octets) : bien au-delà des valeurs réelles.
constexpr std::size_t kIdentifiantMax = 128;
constexpr std::size_t kEmpreinteMax = 256;  // sel et empreintes hexadécimaux
constexpr std::size_t kCodeMax = 64;
constexpr std::int64_t kDureeInvitationMs = 900000;
// Une invitation jeune reste joignable, sous le frein commun, par une adresse sans échec.
constexpr std::int64_t kInvitationOuverteMs = 3 * 60000;

bool aMotDePasse(const json::value& compte) {
  const auto* m = champ(compte, "mot_de_passe_hash_hex");
  return m && m->is_string() && !m->get_string().empty();
}

bool premierAcces(const json::value& compte) { return estVrai(compte, "premier_acces"); }

// Création d'une invitation (elle vit 15 minutes) ; inconnue, elle compte comme très ancienne.
std::int64_t creationInvitation(const json::object& invitation) {
  const auto expire = entierNonSigne(invitation.if_contains("expire_le_ms"));
  if (!expire || *expire < static_cast<std::uint64_t>(kDureeInvitationMs) || *expire > (std::uint64_t{1} << 53))
    return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(*expire) - kDureeInvitationMs;
}

std::string textePresent(const json::value& v, std::string_view cle, std::string_view parDefaut) {
  return estTexte(v, cle) ? texteDe(v, cle) : std::string(parDefaut);
}

}  // namespace

std::string parametreRequete(std::string_view requete, std::string_view nom) {
  std::size_t debut = 0;
  while (debut <= requete.size()) {
    auto fin = requete.find('&', debut);
    if (fin == std::string_view::npos) fin = requete.size();
    const auto morceau = requete.substr(debut, fin - debut);
    const auto egal = morceau.find('=');
    if (morceau.substr(0, egal) == nom)
      return egal == std::string_view::npos ? std::string() : decoderPourcent(morceau.substr(egal + 1));
    debut = fin + 1;
  }
  return {};
}

ReponseHttp routeInfo(const EtatServeurWifi& etat) {
  std::string nom = "Mon Entreprise";
  if (etat.structure)
    if (const auto* n = etat.structure->if_contains("nomOrganisme"); n && n->is_string()) nom = n->get_string();
  return reponseJson(200, json::object{{"mode_principal", true},
                                       {"app_nom", etat.app_nom},
                                       {"app_version", etat.app_version},
                                       {"structure_nom", nom},
                                       {"revision", etat.revision}});
}

ReponseHttp routeSalt(EtatServeurWifi& etat, const RequeteHttp& requete) {
  const auto now = etat.maintenant();
  const auto identifiant = minuscules(rogner(parametreRequete(requete.requete, "identifiant")));
  // Un appareil connu de cet identifiant présente son jeton d'appareil (en « Bearer ») : les échecs
  // des autres adresses ne lui refusent pas le sel.
  const bool connu = identifiant.size() <= kIdentifiantMax && requete.jeton.size() <= kEmpreinteMax &&
                     etat.freins.appareils.reconnaitre(identifiant, requete.jeton, now);
  if (!connu && etat.freins.sel.bloque(requete.adressePair, now)) return refus(403, kMessageFreinMinute);
  const auto* compte = identifiant.size() <= kIdentifiantMax ? compteParIdentifiant(etat, identifiant) : nullptr;
  if (!compte) {
    etat.freins.sel.echec(requete.adressePair, now);
    return refus(404, "Identifiant collaborateur introuvable sur l'appareil maître.");
  }
  const json::value c(*compte);
  if (!estVrai(c, "actif")) return refus(403, "Ce compte a été révoqué par le Propriétaire.");
  return reponseJson(200, json::object{{"ok", true},
                                       {"sel_hex", texteDe(c, "sel_hex")},
                                       {"a_mot_de_passe", aMotDePasse(c)},
                                       {"premier_acces", premierAcces(c)}});
}

ReponseHttp routeRejoindre(EtatServeurWifi& etat, const RequeteHttp& requete, const json::value& corps) {
  const std::string code(rogner(texteDe(corps, "code")));
  if (code.size() > kCodeMax) return refus(400, "Code d'invitation trop long.");
  // Chaque échec est compté par adresse et en tout : un code de 6 chiffres ne se devine pas en 15 minutes.
  const auto now = etat.maintenant();
  auto& freins = etat.freins;
  if (freins.invitationAdresse.bloque(requete.adressePair, now)) return refus(403, kMessageFreinMinute);
  json::object* invitation = nullptr;
  for (auto& i : etat.invitations)
    if (auto* o = i.if_object(); o && estTexte(i, "code") && texteDe(i, "code") == code) {
      invitation = o;
      break;
    }
  if (!invitation) {
    // Frein de tous atteint : même refus que pour une invitation freinée, l'échec compte encore.
    const bool freine = freins.invitationTotal.bloque(now);
    freins.invitationAdresse.echec(requete.adressePair, now);
    freins.invitationTotal.echec(now);
    if (freine) return refus(403, kMessageFreinMinute);
    return refus(404, "Code d'invitation introuvable sur l'appareil maître.");
  }
  // Seuls les échecs survenus depuis sa création la freinent. Créée après le début du frein commun,
  // elle reste ouverte pendant ses premières minutes à une adresse sans échec à elle (le temps de
  // scanner le code QR) : chaque adresse n'a alors qu'un essai, puisqu'un code faux lui vaut un échec
  // et la ferme. L'espace des codes reste gardé : sous le frein, les devinettes sont bornées par le
  // nombre d'adresses distinctes (une par adresse et par minute ; celles qui débordent des tables
  // partagent un seul budget) et ne peuvent toucher qu'une invitation de moins de trois minutes.
  const auto creation = creationInvitation(*invitation);
  if (freins.invitationTotal.bloque(now, creation)) {
    const auto debut = freins.invitationTotal.debutFrein(now);
    const bool ouverte = debut && creation > *debut && creation >= now - kInvitationOuverteMs &&
                         !freins.invitationAdresse.aDesEchecs(requete.adressePair, now);
    if (!ouverte) return refus(403, kMessageFreinMinute);
  }
  const json::value inv(*invitation);
  const auto statut = texteDe(inv, "statut");
  if (statut == "consommee") return refus(400, "Cette invitation a déjà été utilisée.");
  if (statut == "annulee") return refus(400, "Cette invitation a été annulée.");
  const auto expire = entierNonSigne(inv, "expire_le_ms");
  if (expire && *expire != 0 && *expire < static_cast<std::uint64_t>(now)) {
    auto r = refus(400, "Cette invitation de 15 minutes a expiré. Demandez-en une nouvelle au propriétaire.");
    if (noterStatutInvitation(etat, *invitation, "expiree")) r.ecriture = demanderEcriture(etat);
    return r;
  }
  const auto collaborateur = texteDe(inv, "collaborateur_id");
  const auto identifiant = minuscules(texteDe(inv, "identifiant"));
  const json::object* compte = nullptr;
  for (const auto& c : etat.comptes) {
    if (!c.is_object()) continue;
    if ((estTexte(c, "id") && texteDe(c, "id") == collaborateur) ||
        (estTexte(c, "identifiant") && minuscules(texteDe(c, "identifiant")) == identifiant)) {
      compte = &c.get_object();
      break;
    }
  }
  if (!compte) return refus(404, "Compte collaborateur associé introuvable.");
  const json::value c(*compte);
  if (!estVrai(c, "actif")) return refus(403, "Ce compte collaborateur a été révoqué.");
  const bool reservee = noterStatutInvitation(etat, *invitation, "reservee").has_value();
  auto r = reponseJson(200, json::object{{"ok", true},
                                         {"identifiant", texteDe(c, "identifiant")},
                                         {"nom_complet", texteDe(c, "nom_complet")},
                                         {"role", textePresent(c, "role", "operateur")},
                                         {"premier_acces", premierAcces(c)},
                                         {"a_mot_de_passe", aMotDePasse(c)},
                                         {"sel_hex", texteDe(c, "sel_hex")}});
  // Gardée sur le disque avant la réponse ; sans écriture, elle vit en mémoire.
  if (reservee) r.ecriture = demanderEcriture(etat);
  return r;
}

ReponseHttp routeLogin(EtatServeurWifi& etat, const RequeteHttp& requete, const json::value& corps) {
  const auto identifiant = minuscules(rogner(texteDe(corps, "identifiant")));
  const auto pin = texteDe(corps, "pin_hash_hex");
  const auto mdp = texteDe(corps, "mot_de_passe_hash_hex");
  const auto nouveauSel = texteDe(corps, "nouveau_sel_hex");
  const auto nouveauPin = texteDe(corps, "nouveau_pin_hash_hex");
  const auto nouveauMdp = texteDe(corps, "nouveau_mdp_hash_hex");
  const std::string codeInvite(rogner(texteDe(corps, "code_invite")));
  const auto jetonAppareil = texteDe(corps, "jeton_appareil");
  if (identifiant.size() > kIdentifiantMax) return refus(400, "Identifiant trop long (128 caractères au plus).");
  for (const auto* t : {&pin, &mdp, &nouveauSel, &nouveauPin, &nouveauMdp, &jetonAppareil})
    if (t->size() > kEmpreinteMax) return refus(400, "Empreinte trop longue (256 caractères au plus).");
  if (codeInvite.size() > kCodeMax) return refus(400, "Code d'invitation trop long.");
  const auto libelle = estTexte(corps, "device_label") ? premiersCaracteres(texteDe(corps, "device_label"), kLongueurLibelle)
                                                       : std::string("Appareil collaborateur");
  const auto now = etat.maintenant();
  const auto& pair = requete.adressePair;

  // Clés de taille fixe : l'empreinte de l'identifiant normalisé, seule ou avec l'adresse.
  auto& freins = etat.freins;
  const auto cleId = empreinteCle(identifiant);
  const auto cleCouple = cleId + pair;
  // Un appareil connu de cet identifiant n'a que son propre frein : les échecs d'ailleurs ne le bloquent pas.
  const auto appareil = freins.appareils.reconnaitre(identifiant, jetonAppareil, now);
  if (appareil ? freins.appareils.enPause(*appareil, pair, now)
               : freins.couple.bloque(cleCouple, now) || freins.identifiant.bloque(cleId, now) ||
                     freins.inconnus.bloque(pair, now))
    return refus(401, kMessageTropDeTentatives);
  auto echec = [&](std::string_view message) {
    if (appareil) {
      freins.appareils.echec(*appareil, pair, now);
    } else {
      freins.couple.echec(cleCouple, now);
      freins.identifiant.echec(cleId, now);
    }
    return refus(401, message);
  };

  auto* compte = compteParIdentifiant(etat, identifiant);
  if (!compte) {
    freins.inconnus.echec(pair, now);
    return refus(401, "Identifiant introuvable sur l'appareil maître.");
  }
  json::value c(*compte);
  if (!estVrai(c, "actif")) return refus(403, "Ce compte collaborateur a été révoqué par le Propriétaire.");
  if (pin.empty() || !egauxTempsConstant(pin, texteDe(c, "pin_hash_hex"))) return echec("Code PIN incorrect.");
  if (aMotDePasse(c) && !egauxTempsConstant(mdp, texteDe(c, "mot_de_passe_hash_hex")))
    return echec("Mot de passe incorrect.");
  freins.couple.succes(cleCouple);

  // Ce qu'un premier accès change ne vaut qu'une fois écrit : noté pour être défait sans lui.
  ConnexionNonDurable annulation;
  bool premier = false;
  if (premierAcces(c)) {
    if (nouveauSel.empty() || nouveauPin.empty() || nouveauMdp.empty())
      return refus(400,
                   "Premier accès : vous devez définir votre nouveau mot de passe personnel (6+ caractères) et votre "
                   "nouveau PIN à 6 chiffres.");
    for (const auto* cle : {"sel_hex", "pin_hash_hex", "mot_de_passe_hash_hex", "premier_acces"})
      if (const auto* v = compte->if_contains(cle)) annulation.avant[cle] = *v;
    premier = noterPremierAcces(etat, *compte, {texteDe(c, "sel_hex"), nouveauSel, nouveauPin, nouveauMdp});
    annulation.compteId = texteDe(c, "id");
    annulation.sel = nouveauSel;
    c = *compte;
  }
  if (!codeInvite.empty())
    for (auto& i : etat.invitations)
      if (auto* o = i.if_object(); o && estTexte(i, "code") && texteDe(i, "code") == codeInvite)
        if (auto avant = noterStatutInvitation(etat, *o, "consommee")) annulation.invitations.push_back(std::move(*avant));

  const auto jeton = ouvrirSession(etat, json::object{{"compte_id", texteDe(c, "id")},
                                          {"identifiant", texteDe(c, "identifiant")},
                                          {"nom_complet", texteDe(c, "nom_complet")},
                                          {"role", textePresent(c, "role", "operateur")},
                                          {"device_label", libelle},
                                          {"cree_le_ms", now},
                                          {"derniere_activite_ms", now},
                                          {"expire_le_ms", now + kDureeSessionMs},
                                          {"revoquee", false}});
  json::value structure = nullptr;
  if (etat.structure) structure = *etat.structure;
  auto r = reponseJson(200, json::object{{"ok", true},
                                         {"token", jeton},
                                         {"jeton_appareil", freins.appareils.succes(identifiant, jetonAppareil, appareil, pair, now)},
                                         {"compte", compteSansSecrets(c.get_object())},
                                         {"structure", std::move(structure)},
                                         {"revision", etat.revision}});
  r.ecriture = demanderEcriture(etat);  // la session tient au redémarrage avant que le jeton parte
  if (premier) {
    // Sans écriture, 503 : ni session, ni nouvelles empreintes, ni invitation consommée.
    r.exigeEcriture = true;
    if (cheminFichierEtat(etat.env, etat.identifiant_paquet)) {
      annulation.numero = r.ecriture;
      annulation.empreinteJeton = empreinteJeton(jeton);
      noterConnexionNonDurable(etat, std::move(annulation));
    }
  }
  return r;
}

ReponseHttp routeLogout(EtatServeurWifi& etat, const RequeteHttp& requete) {
  revoquerJeton(etat, requete.jeton);
  auto r = reponseJson(200, json::object{{"ok", true}});
  r.ecriture = demanderEcriture(etat);
  return r;
}

}  // namespace nakori::lan
