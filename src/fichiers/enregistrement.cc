#include "fichiers/enregistrement.h"

#include <system_error>

#include "fichiers/assainir_nom.h"
#include "fichiers/base64.h"
#include "fichiers/types_fichiers.h"
#include "systeme/chemins.h"
#include "systeme/ecriture_durable.h"

namespace nakori {

Resultat enregistrerFichierLocal(const std::filesystem::path& base, std::string_view dossierApp,
                                 std::string_view nomFichier, std::string_view contenuBase64) {
  const auto dossier = assainirNom(dossierApp, kDossierParDefaut);
  const auto nom = assainirNom(nomFichier, kFichierParDefaut);
  // Le nom donné et le nom écrit : « x.pdf. », « x.pdf.desktop » ou « x.sh » réduit au nom par défaut
  // ne passent pas.
  if (auto refus = refusTypeFichier(nomFichier)) return Resultat::echec(*refus);
  if (auto refus = refusTypeFichier(nom)) return Resultat::echec(*refus);
  if (auto refus = refusNomReserve(nom, "fichier")) return Resultat::echec(*refus);
  if (auto refus = refusNomReserve(dossier, "dossier")) return Resultat::echec(*refus);
  const auto octets = decoderBase64(contenuBase64);
  if (!octets) return Resultat::echec("Caractère base64 invalide");

  const auto cheminDossier = base / dossier;
  std::error_code ec;
  std::filesystem::create_directories(cheminDossier, ec);
  if (ec) return Resultat::echec("Création dossier impossible : " + ec.message());

  // Temporaires laissés par un enregistrement interrompu (processus tué) : ôtés au suivant.
  nettoyerTemporaires(cheminDossier);
  const auto chemin = cheminDossier / nom;
  // Jamais écrit en place : un disque plein laisse l'ancien fichier entier.
  if (auto erreur = remplacerFichier(chemin, *octets, AccesFichier::ordinaire); !erreur.empty())
    return Resultat::echec("Écriture fichier impossible : " + erreur);
  return Resultat::succes(boost::json::string(texteUtf8(chemin)));
}

}  // namespace nakori
