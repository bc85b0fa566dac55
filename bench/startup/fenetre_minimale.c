/* Plancher de comparaison : la plus petite fenêtre WebKitGTK qui charge une page d'une ligne
 * par un schéma propre et envoie un message au processus hôte. */
#include <gtk/gtk.h>
#include <stdio.h>
#include <string.h>
#include <sys/time.h>
#include <webkit2/webkit2.h>

static const char *PAGE = "<script>webkit.messageHandlers.b.postMessage('pret')</script>";
/* Variante « première image » (BANC_PEINT) : une ligne de texte, message après l'image qui la montre. */
static const char *PAGE_PEINTE =
    "<p style='font:15px system-ui'>Connexion</p>"
    "<script>requestAnimationFrame(()=>setTimeout(()=>webkit.messageHandlers.b.postMessage('peint'),0))</script>";

/* The page is chosen on each request. Both strings are static, so the stream gets no free
   function, and the same strlen gives the stream length and the announced size. */
static void servir(WebKitURISchemeRequest *r, gpointer d) {
  const char *page = g_getenv("BANC_PEINT") ? PAGE_PEINTE : PAGE;
  GInputStream *s = g_memory_input_stream_new_from_data(page, (gssize)strlen(page), NULL);
  webkit_uri_scheme_request_finish(r, s, (gint64)strlen(page), "text/html");
  g_object_unref(s);
}

/* The payload is ignored, so "pret" and "peint" log alike. For example, tv_sec 5 and tv_usec
   250999 print 5250. */
static void message(WebKitUserContentManager *m, WebKitJavascriptResult *r, gpointer d) {
  struct timeval tv;
  gettimeofday(&tv, NULL);
  fprintf(stderr, "nakori:premier-message-pont %lld\n", (long long)tv.tv_sec * 1000 + tv.tv_usec / 1000);
}

int main(int argc, char **argv) {
  gtk_init(&argc, &argv);
  const char *dossier = g_getenv("BENCH_DONNEES");
  WebKitWebsiteDataManager *dm = webkit_website_data_manager_new("base-data-directory", dossier, "base-cache-directory", dossier, NULL);
  WebKitWebContext *ctx = webkit_web_context_new_with_website_data_manager(dm);
  webkit_web_context_register_uri_scheme(ctx, "bench", servir, NULL, NULL);
  WebKitUserContentManager *ucm = webkit_user_content_manager_new();
  g_signal_connect(ucm, "script-message-received::b", G_CALLBACK(message), NULL);
  /* "b" must match the "::b" signal detail and webkit.messageHandlers.b in both pages, or no time
     is printed. */
  webkit_user_content_manager_register_script_message_handler(ucm, "b");
  GtkWidget *vue = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", ctx, "user-content-manager", ucm, NULL));
  const char *acc = g_getenv("NAKORI_ACCELERATION");
  /* An unset or unknown NAKORI_ACCELERATION keeps NEVER; only "toujours" and "demande" change it. */
  WebKitHardwareAccelerationPolicy p = WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER;
  if (acc && strcmp(acc, "toujours") == 0) p = WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS;
  if (acc && strcmp(acc, "demande") == 0) p = WEBKIT_HARDWARE_ACCELERATION_POLICY_ON_DEMAND;
  webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(WEBKIT_WEB_VIEW(vue)), p);
  GtkWidget *w = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(w), 1200, 800);
  gtk_container_add(GTK_CONTAINER(w), vue);
  g_signal_connect(w, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(vue), "bench://localhost/");
  gtk_widget_show_all(w);
  gtk_main();
  return 0;
}
