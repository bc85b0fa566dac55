#pragma once
// Outils communs des tests du serveur local : horloge réglable, dossier d'état temporaire,
// contenu embarqué construit en mémoire, requêtes passées par le routeur.
#include <atomic>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "contenu/contenu_embarque.h"
#include "contenu/ecriture_paquet.h"
#include "lan/etat_serveur_wifi.h"
#include "lan/instantane.h"
#include "lan/routage.h"
#include "lan/service_requetes.h"
#include "lan/sessions.h"
#include "systeme/chemins.h"
#include "systeme/environnement.h"

namespace nakori::lan::essai {

namespace json = boost::json;

inline std::shared_ptr<const ContenuEmbarque> contenuDeTest(const std::map<std::string, std::string>& fichiers) {
  struct Porteur {
    std::string paquet;
    std::optional<ContenuEmbarque> contenu;
  };
  auto p = std::make_shared<Porteur>();
  p->paquet = ecrirePaquet(fichiers, 1);
  p->contenu.emplace(ContenuEmbarque::depuisPaquet(
      {reinterpret_cast<const unsigned char*>(p->paquet.data()), p->paquet.size()}));
  return std::shared_ptr<const ContenuEmbarque>(p, &*p->contenu);
}

// Un dossier temporaire propre à chaque test.
struct DossierTemporaire {
  std::filesystem::path chemin;
  DossierTemporaire() {
    static std::atomic<int> n{0};
    chemin = std::filesystem::temp_directory_path() /
             ("nakori-lan-" + std::to_string(numeroProcessus()) + "-" + std::to_string(++n));
    std::filesystem::remove_all(chemin);
    std::filesystem::create_directories(chemin);
  }
  ~DossierTemporaire() {
    std::error_code ec;
    std::filesystem::remove_all(chemin, ec);
  }
};

inline constexpr std::int64_t kDebut = 1767225600000;  // 2026-01-01T00:00:00.000Z

// État avec horloge réglable et fichier d'état dans un dossier temporaire.
struct EtatDeTest {
  DossierTemporaire dossier;
  std::shared_ptr<std::atomic<std::int64_t>> heure = std::make_shared<std::atomic<std::int64_t>>(kDebut);
  std::unique_ptr<EtatServeurWifi> etat;

  // Sans dossier de données (`avecDossier` faux), l'état n'a pas de fichier : tout reste en mémoire.
  explicit EtatDeTest(bool avecDossier = true) : avecDossier_(avecDossier) { recreer(); }
  // Nouvel état sur le même dossier (un redémarrage du processus).
  void recreer() {
    etat.reset();
    auto h = heure;
    Environnement env;
    if (avecDossier_) env = {{"LOCALAPPDATA", texteUtf8(dossier.chemin)}};
    etat = std::make_unique<EtatServeurWifi>(std::move(env), [h] { return h->load(); });
  }
  void avancer(std::int64_t ms) { *heure += ms; }
  std::filesystem::path fichierEtat() const {
    return dossier.chemin / "NAKORI" / "com.nakori.velorane" / "wifi_state.json";
  }
  std::filesystem::path fichierGarde() const { return dossier.chemin / "wifi_state.garde"; }

  void publier(const std::string& instantane) {
    std::lock_guard v(etat->verrou);
    appliquerInstantane(*etat, json::parse(instantane).as_object());
  }

  ReponseHttp requete(const std::string& methode, const std::string& chemin, const std::string& corps = "",
                      const std::string& jeton = "", const std::string& pair = "192.168.1.20") {
    RequeteHttp r;
    r.methode = methode;
    const auto q = chemin.find('?');
    r.chemin = chemin.substr(0, q);
    if (q != std::string::npos) r.requete = chemin.substr(q + 1);
    r.corps = corps;
    r.longueurDeclaree = corps.size();
    r.jeton = jeton;
    r.adressePair = pair;
    return terminer(r, router(*etat, r));
  }

  // Comme la connexion avant de répondre : attend l'écriture, 503 si elle échoue, lecture refaite.
  ReponseHttp terminer(RequeteHttp r, ReponseHttp reponse) {
    std::promise<ReponseHttp> promesse;
    auto finale = promesse.get_future();
    terminerRequete(*etat, std::move(r), std::move(reponse), [&](ReponseHttp x) { promesse.set_value(std::move(x)); });
    return finale.get();
  }

  // Le fichier d'état ne peut plus être remplacé (la cible devient un dossier non vide) ; le disque
  // garde l'ancien, rendu au déblocage.
  void bloquerDisque() {
    std::filesystem::create_directories(fichierEtat().parent_path());
    if (std::filesystem::exists(fichierEtat())) std::filesystem::rename(fichierEtat(), fichierGarde());
    std::filesystem::create_directories(fichierEtat() / "occupe");
  }
  void debloquerDisque() {
    std::filesystem::remove_all(fichierEtat());
    if (std::filesystem::exists(fichierGarde())) std::filesystem::rename(fichierGarde(), fichierEtat());
  }

  // Connexion réussie attendue : rend le jeton.
  std::string connecter(const std::string& identifiant, const std::string& pin, const std::string& mdp = "") {
    json::object corps{{"identifiant", identifiant}, {"pin_hash_hex", pin}, {"mot_de_passe_hash_hex", mdp},
                       {"device_label", "Téléphone / Tablette Android"}};
    const auto r = requete("POST", "/api/wifi/login", json::serialize(corps));
    if (r.code != 200) return {};
    return std::string(json::parse(r.corpsEntier()).at("token").as_string());
  }

 private:
  bool avecDossier_;
};

inline json::value corpsJson(const ReponseHttp& r) { return json::parse(r.corpsEntier()); }

// Instantané type : comptes de chaque rôle, une invitation, deux tables.
inline std::string instantaneType() {
  return R"({
    "app_nom":"NAKORI Velorane","app_version":"1.0.1","identifiant_paquet":"com.nakori.velorane",
    "structure":{"nomOrganisme":"Coopérative Awa"},
    "comptes":[
      {"id":"c1","identifiant":"Alice","nom_complet":"Alice K.","role":"gestionnaire","actif":true,
       "sel_hex":"5e1","pin_hash_hex":"p1","mot_de_passe_hash_hex":"m1","premier_acces":false},
      {"id":"c2","identifiant":"bob","nom_complet":"Bob","role":"lecteur","actif":true,"sel_hex":"5e2","pin_hash_hex":"p2"},
      {"id":"c3","identifiant":"olga","nom_complet":"Olga","role":"operateur","actif":true,"sel_hex":"5e3","pin_hash_hex":"p3"},
      {"id":"c4","identifiant":"zed","role":"operateur","actif":false,"sel_hex":"5e4","pin_hash_hex":"p4"},
      {"id":"c5","identifiant":"nina","nom_complet":"Nina","role":"operateur","actif":true,"sel_hex":"5e5",
       "pin_hash_hex":"p5","mot_de_passe_hash_hex":"m5","premier_acces":true}
    ],
    "invitations":[{"code":"012345","identifiant":"nina","collaborateur_id":"c5","statut":"active",
                    "expire_le_ms":1767226500000}],
    "tables":{"objectifs":[{"id":"f1","titre":"Maison","version_enregistrement":5,"cree_le":"2025-12-01T08:00:00.000Z"}],
              "epargne":[]},
    "tombstones":[{"table":"objectifs","id":"f9","deleted_at":"2025-12-02T08:00:00.000Z","deleted_by":"alice"}]
  })";
}

}  // namespace nakori::lan::essai
