#pragma once
// Pages et fichiers servis aux navigateurs des appareils secondaires, depuis le contenu embarqué.
#include <memory>
#include <string>
#include <string_view>

#include "contenu/contenu_embarque.h"
#include "lan/reponse_http.h"

namespace nakori::lan {

inline constexpr std::string_view kMarqueur = "<meta name=\"nakori-wifi-host\" content=\"1\" />";

// Type de contenu d'après l'extension, sans égard à la casse.
std::string_view typeContenu(std::string_view nom);

// index.html marqué pour l'appareil secondaire ; rien quand index.html manque.
std::shared_ptr<const std::string> marquerPage(const ContenuEmbarque* contenu);

// Fichier embarqué : "/" de tête retirés, ".." refusé ; 404 « Not Found » quand il manque.
ReponseHttp fichierEmbarque(const ContenuEmbarque* contenu, std::string_view chemin);

}  // namespace nakori::lan
