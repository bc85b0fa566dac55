#include "fichiers/enregistrement.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "fichiers/assainir_nom.h"
#include "fichiers/base64.h"
#include "systeme/chemins.h"

namespace nakori {

Resultat enregistrerFichierLocal(const std::filesystem::path& base, std::string_view dossierApp,
                                 std::string_view nomFichier, std::string_view contenuBase64) {
  const auto dossier = assainirNom(dossierApp, kDossierParDefaut);
  const auto nom = assainirNom(nomFichier, kFichierParDefaut);
  const auto octets = decoderBase64(contenuBase64);
  if (!octets) return Resultat::echec("Caractère base64 invalide");

  const auto cheminDossier = base / dossier;
  std::error_code ec;
  std::filesystem::create_directories(cheminDossier, ec);
  if (ec) return Resultat::echec("Création dossier impossible : " + ec.message());

  const auto chemin = cheminDossier / nom;
  std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
  if (!f) return Resultat::echec("Écriture fichier impossible : " + std::string(std::strerror(errno)));
  f.write(octets->data(), static_cast<std::streamsize>(octets->size()));
  f.close();
  if (!f) return Resultat::echec("Écriture fichier impossible : " + std::string(std::strerror(errno)));
  return Resultat::succes(boost::json::string(texteUtf8(chemin)));
}

}  // namespace nakori
