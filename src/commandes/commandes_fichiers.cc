/*
 * Registers two host commands: one saves base64 content passed as text under the base folder
 * derived from the environment and may open the result, the other opens an external URL after
 * checking it against the allowed links. Both share the Ouvreur, which returns an empty text on
 * success.
 */
#include "commandes/commandes_fichiers.h"

#include "app/configuration.h"
#include "fichiers/dossiers.h"
#include "fichiers/enregistrement.h"
#include "fichiers/liens_externes.h"
#include "fichiers/types_fichiers.h"

namespace nakori {

void enregistrerCommandesFichiers(TableCommandes& table, Environnement env, Ouvreur ouvrir) {
  // env and ouvrir are captured by value, so the handlers stay usable after this function returns.
  table.enregistrer("enregistrer_fichier_local", [env, ouvrir](const Arguments& a) {
    const auto dossierApp = a.texte("dossierApp");
    const auto nomFichier = a.texte("nomFichier");
    const auto contenu = a.texte("contenuBase64");
    const bool ouvrirApres = a.booleen("ouvrirApres");
    auto r = enregistrerFichierLocal(dossierBase(env), dossierApp, nomFichier, contenu);
    // L'échec de l'ouverture après enregistrement n'est pas signalé : le fichier est bien écrit.
    // Seul un type du produit est ouvert, jamais un lanceur.
    const std::string chemin = r.ok() ? std::string(r.valeur().as_string()) : std::string();
    if (r.ok() && ouvrirApres && typeFichierPermis(chemin)) ouvrir(chemin);
    return r;
  });

  table.enregistrer("ouvrir_url_externe", [ouvrir](const Arguments& a) {
    const auto url = a.texte("url");
    if (!lienPermis(url)) return Resultat::echec(std::string(kMessageLienRefuse));
    if (auto erreur = ouvrir(url); !erreur.empty()) return Resultat::echec("Ouverture externe impossible : " + erreur);
    return Resultat::succes();
  });
}

}  // namespace nakori
