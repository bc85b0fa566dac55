/*
 * Serves embedded web content to secondary devices. A file name's extension picks the
 * Content-Type, and index.html gets the marker meta tag injected. A file request is answered from
 * the embedded store with 200, or with 404 when the file is missing. fichierEmbarque relies on
 * typeContenu for the header, while marquerPage returns a freshly built shared string, or null
 * when the store is null or holds no index.html.
 */
#include "lan/contenu_lan.h"

#include <cctype>

#include "lan/texte_utf8.h"

namespace nakori::lan {

std::string_view typeContenu(std::string_view nom) {
  struct Type { std::string_view ext, type; };
  static constexpr Type kTypes[] = {
      {".html", "text/html; charset=utf-8"},        {".js", "application/javascript; charset=utf-8"},
      {".mjs", "application/javascript; charset=utf-8"}, {".css", "text/css; charset=utf-8"},
      {".svg", "image/svg+xml"},                     {".png", "image/png"},
      {".jpg", "image/jpeg"},                        {".jpeg", "image/jpeg"},
      {".json", "application/json; charset=utf-8"},  {".woff2", "font/woff2"},
      {".ico", "image/x-icon"},
  };
  // Names under three characters skip straight to the fallback. Otherwise a lowercased copy is
  // compared by suffix, in table order, and the first hit wins. For example "APP.JS" becomes
  // "app.js" and matches ".js", and "x.jpeg" matches only ".jpeg" because ".jpg" is not its
  // suffix.
  if (nom.size() >= 3) {
    std::string bas(nom);
    for (auto& c : bas) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& t : kTypes)
      if (bas.size() >= t.ext.size() && std::string_view(bas).substr(bas.size() - t.ext.size()) == t.ext)
        return t.type;
  }
  return "application/octet-stream";
}

std::shared_ptr<const std::string> marquerPage(const ContenuEmbarque* contenu) {
  const auto index = contenu ? contenu->lire("index.html") : nullptr;
  if (!index) return nullptr;
  // The marker is inserted into the text produced by remplacerUtf8Invalide, not into the raw
  // stored bytes.
  const auto texte = remplacerUtf8Invalide(*index);
  constexpr std::string_view kFinHead = "</head>";
  std::string page;
  // With no "</head>" the marker goes at the very start. Otherwise it goes before every
  // occurrence, so a text with two "</head>" gets two markers.
  if (texte.find(kFinHead) == std::string::npos) {
    page = std::string(kMarqueur) + texte;
  } else {
    std::size_t debut = 0;
    for (auto pos = texte.find(kFinHead); pos != std::string::npos; pos = texte.find(kFinHead, debut)) {
      page.append(texte, debut, pos - debut);
      page += kMarqueur;
      page += kFinHead;
      debut = pos + kFinHead.size();
    }
    page.append(texte, debut);
  }
  return std::make_shared<const std::string>(std::move(page));
}

ReponseHttp fichierEmbarque(const ContenuEmbarque* contenu, std::string_view chemin) {
  while (!chemin.empty() && chemin.front() == '/') chemin.remove_prefix(1);
  std::shared_ptr<const std::string> octets;
  // A path containing ".." anywhere, even "a..b", is never looked up. It ends in the same 404 as a
  // null store or a missing file.
  if (contenu && chemin.find("..") == std::string_view::npos) octets = contenu->lire(chemin);
  if (!octets) return reponseTexte(404, kTypeTexte, "Not Found");
  return reponsePartagee(200, typeContenu(chemin), std::move(octets));
}

}  // namespace nakori::lan
