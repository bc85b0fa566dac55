#pragma once
// Fichier d'état « wifi_state.json » : sessions (empreintes des jetons, jamais les jetons),
// opérations appliquées, révision, et ce que le principal n'a pas encore rangé (changements, premiers
// accès avec l'ancien sel, statuts d'invitation) et les appareils connus (empreintes de leurs jetons),
// gardés d'un lancement à l'autre. Fonctions appelées sous le verrou de l'état.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "lan/ecrivain_etat.h"
#include "systeme/environnement.h"

namespace nakori::lan {

struct EtatServeurWifi;

// dossierDonneesLocales (LOCALAPPDATA, puis sous POSIX les dossiers XDG), puis
// NAKORI/{assainirNom(identifiant_paquet)}/wifi_state.json. Rien quand aucun dossier n'est connu.
std::optional<std::filesystem::path> cheminFichierEtat(const Environnement& env, std::string_view identifiantPaquet);

// Relit le fichier : sessions encore valables, opérations appliquées, révision au plus grand ; au
// premier chargement du processus, les changements en attente (rejoués sur les tables), les premiers
// accès et statuts d'invitation pas encore rangés, et l'oubli des temporaires laissés par un arrêt
// brutal. Un fichier absent ou illisible laisse l'état tel quel.
// Les anciens fichiers (jetons en clair, sans ces clés) se lisent aussi.
void rechargerFichierEtat(EtatServeurWifi& etat);

// Texte du fichier pour l'état courant.
std::string contenuFichierEtat(const EtatServeurWifi& etat);

// Écrit le fichier tout de suite (dossiers créés au besoin) ; faux quand l'écriture échoue.
bool ecrireFichierEtat(const EtatServeurWifi& etat);

// Écriture différée et groupée : le numéro à attendre avant de répondre (voir EcrivainEtat).
std::uint64_t demanderEcriture(EtatServeurWifi& etat);

// Travail d'écriture de l'état courant, pour le fil d'écriture (faux en cas d'échec) ; rien sans fichier.
std::optional<EcrivainEtat::Ecriture> preparerEcriture(const EtatServeurWifi& etat);

}  // namespace nakori::lan
