/*
 * Serves the embedded content under the nakori scheme. servir turns the request path into a key
 * and reads it from ContenuEmbarque. A missing entry, or a read that throws, ends the request with
 * G_IO_ERROR_NOT_FOUND. Otherwise the bytes are streamed without a copy, with the content policy,
 * MIME type and no-cache headers. enregistrerSchemaContenu installs servir, with the content as
 * user data, and marks the scheme secure and CORS-enabled.
 */
#include "plateforme/gtk/schema_contenu.h"

#include <libsoup/soup.h>

#include <string>

namespace nakori::gtk {
namespace {

// Politique de sécurité du contenu de la fenêtre.
constexpr const char* kPolitiqueContenu =
    "default-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob:; "
    "img-src 'self' data: blob:; "
    "font-src 'self' data:; "
    "connect-src 'self' nakori://localhost http://127.0.0.1:* http://localhost:*";

void servir(WebKitURISchemeRequest* requete, gpointer donnees) {
  const auto* contenu = static_cast<const ContenuEmbarque*>(donnees);
  // Leading slashes are stripped and an empty path means the root: "/" gives "index.html", and
  // "//assets/app.js" gives "assets/app.js".
  std::string chemin = webkit_uri_scheme_request_get_path(requete) ? webkit_uri_scheme_request_get_path(requete) : "";
  while (!chemin.empty() && chemin.front() == '/') chemin.erase(0, 1);
  if (chemin.empty()) chemin = "index.html";

  std::shared_ptr<const std::string> octets;
  // A throwing read is handled the same as a missing one, so the page sees a not-found error.
  try {
    octets = contenu->lire(chemin);
  } catch (const std::exception&) {
  }
  if (!octets) {
    GError* erreur = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Ressource introuvable : %s", chemin.c_str());
    webkit_uri_scheme_request_finish_error(requete, erreur);
    g_error_free(erreur);
    return;
  }
  // Le cache du contenu garde les octets jusqu'à la fin du processus.
  GInputStream* flux = g_memory_input_stream_new_from_data(octets->data(), static_cast<gssize>(octets->size()), nullptr);
  WebKitURISchemeResponse* reponse = webkit_uri_scheme_response_new(flux, static_cast<gint64>(octets->size()));
  // Kept in a std::string so that one c_str stays valid for both the response type and the
  // Content-Type header.
  const std::string type(typeMime(chemin));
  webkit_uri_scheme_response_set_content_type(reponse, type.c_str());
  SoupMessageHeaders* entetes = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(entetes, "Content-Security-Policy", kPolitiqueContenu);
  soup_message_headers_append(entetes, "Content-Type", type.c_str());
  soup_message_headers_append(entetes, "Cache-Control", "no-cache");
  webkit_uri_scheme_response_set_http_headers(reponse, entetes);  // prend possession des en-têtes
  webkit_uri_scheme_request_finish_with_response(requete, reponse);
  g_object_unref(reponse);
  g_object_unref(flux);
}

}  // namespace

void enregistrerSchemaContenu(WebKitWebContext* contexte, const ContenuEmbarque& contenu) {
  // The const_cast only fits GLib's void* user data; servir reads it back as const, and the null
  // destroy notify means the content is never freed here.
  webkit_web_context_register_uri_scheme(contexte, kSchema, servir, const_cast<ContenuEmbarque*>(&contenu), nullptr);
  WebKitSecurityManager* securite = webkit_web_context_get_security_manager(contexte);
  webkit_security_manager_register_uri_scheme_as_secure(securite, kSchema);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(securite, kSchema);
}

}  // namespace nakori::gtk
