#pragma once
// Budgets d'une requête, vérifiés dès la tête lue et avant tout travail sur le corps : hôte permis,
// taille du corps selon la route. Sans état : la session et le rôle sont dans service_requetes.h.
#include <cstdint>
#include <optional>
#include <string_view>

#include "lan/reponse_http.h"
#include "lan/requete_http.h"

namespace nakori::lan {

// Corps permis hors de /api/wifi/mutate (connexion, rejoindre, déconnexion, pages) : quelques Kio.
inline constexpr std::uint64_t kCorpsPetitMax = 8192;

// Hôte d'une adresse IP littérale (IPv4, IPv6 entre crochets) ou "localhost", port facultatif.
// Un nom de domaine est refusé : une page web ne peut ainsi pas viser le serveur par un nom
// qu'elle contrôle (rattachement DNS).
bool hotePermis(std::string_view hote);

// Sans verrou : hôte (403), corps au-delà de 4 Mio (413), corps au-delà de la limite de la route (413).
std::optional<ReponseHttp> controlerTete(const RequeteHttp& requete);

// Vrai pour les routes dont le corps ne se lit qu'après la session vérifiée.
bool autorisationAvantCorps(const RequeteHttp& requete);


}  // namespace nakori::lan
