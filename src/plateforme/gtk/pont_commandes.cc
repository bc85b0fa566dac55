/*
 * Carries commands from the page to TableCommandes and sends the answer back. The injected script
 * defines window.nakoriHote.invoke, which posts JSON {cmd, args} to the "nakori" handler and
 * resolves with "value" or rejects with "error". recevoir runs on the UI thread and wraps each
 * message in an Appel holding references to the reply and the JS context. It pushes the Appel to a
 * pool of up to kFilsMax threads, where executerAppel runs traiter. The result goes back to the
 * main loop through g_idle_add, where repondre sends it and frees the Appel.
 */
#include "plateforme/gtk/pont_commandes.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>

namespace nakori::gtk {
namespace {

constexpr const char* kNomGestionnaire = "nakori";
constexpr int kFilsMax = 4;

// Returns early when the handler is absent or nakoriHote already exists, so a second injection
// keeps the first object; defineProperty without writable, plus freeze, stops the page from
// replacing invoke.
constexpr const char* kScriptPont = R"JS((() => {
  const canal = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.nakori;
  if (!canal || window.nakoriHote) return;
  const invoke = (commande, args) =>
    canal.postMessage(JSON.stringify({ cmd: String(commande), args: args == null ? {} : args })).then((texte) => {
      const r = JSON.parse(texte);
      if (r.ok) return r.value;
      throw r.error;
    });
  Object.defineProperty(window, 'nakoriHote', { value: Object.freeze({ invoke }), enumerable: false });
})();)JS";

// Owns one reference each on reponse and contexteJs, taken in recevoir and dropped only in
// repondre.
struct Appel {
  WebKitScriptMessageReply* reponse;
  JSCContext* contexteJs;
  std::string message;
  std::string resultat;
};

struct EtatPont {
  const TableCommandes* table;
  OptionsPont options;
  GThreadPool* fils;
  std::atomic<bool> premierMessageVu{false};
};

// Any invalid message gets {"ok":false,"error":"Message du pont invalide"}: text that is not JSON,
// a non-object, a missing or non-string cmd, or args present but not an object. A missing args
// becomes an empty object, so {"cmd":"echo"} runs echo with {}.
std::string traiter(const TableCommandes& table, const std::string& message) {
  boost::json::object sortie;
  boost::system::error_code ec;
  auto requete = boost::json::parse(message, ec);
  const boost::json::object* objet = (!ec && requete.is_object()) ? &requete.get_object() : nullptr;
  const boost::json::value* cmd = objet ? objet->if_contains("cmd") : nullptr;
  const boost::json::value* args = objet ? objet->if_contains("args") : nullptr;
  if (!cmd || !cmd->is_string() || (args && !args->is_object())) {
    sortie["ok"] = false;
    sortie["error"] = "Message du pont invalide";
    return boost::json::serialize(sortie);
  }
  // Static, so the empty object passed by reference to executer outlives the call.
  static const boost::json::object kVide;
  const auto r = table.executer(cmd->get_string(), args ? args->get_object() : kVide);
  sortie["ok"] = r.ok();
  if (r.ok()) sortie["value"] = r.valeur();
  else sortie["error"] = r.erreur();
  return boost::json::serialize(sortie);
}

// Runs once on the default main context, so the reply and the unrefs happen on the UI thread.
gboolean repondre(gpointer p) {
  auto* appel = static_cast<Appel*>(p);
  JSCValue* valeur = jsc_value_new_string(appel->contexteJs, appel->resultat.c_str());
  webkit_script_message_reply_return_value(appel->reponse, valeur);
  g_object_unref(valeur);
  webkit_script_message_reply_unref(appel->reponse);
  g_object_unref(appel->contexteJs);
  delete appel;
  return G_SOURCE_REMOVE;
}

// Runs on a pool thread, so table.executer may run on several threads at once.
void executerAppel(gpointer p, gpointer donnees) {
  auto* appel = static_cast<Appel*>(p);
  appel->resultat = traiter(*static_cast<EtatPont*>(donnees)->table, appel->message);
  g_idle_add(repondre, appel);
}

gboolean recevoir(WebKitUserContentManager*, JSCValue* valeur, WebKitScriptMessageReply* reponse, gpointer donnees) {
  auto* etat = static_cast<EtatPont*>(donnees);
  // exchange makes only the first message print the timestamp.
  if (etat->options.mesurerDemarrage && !etat->premierMessageVu.exchange(true)) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch()).count();
    std::fprintf(stderr, "nakori:premier-message-pont %lld\n", static_cast<long long>(ms));
  }
  // A null conversion becomes an empty message, which traiter then answers as invalid.
  char* texte = jsc_value_to_string(valeur);
  auto* appel = new Appel{webkit_script_message_reply_ref(reponse),
                          JSC_CONTEXT(g_object_ref(jsc_value_get_context(valeur))), texte ? texte : "", {}};
  g_free(texte);
  g_thread_pool_push(etat->fils, appel, nullptr);
  // TRUE tells WebKit that the reply is kept and answered later, from repondre.
  return TRUE;
}

}  // namespace

void installerPont(WebKitUserContentManager* gestionnaire, const TableCommandes& table, OptionsPont options) {
  auto* etat = new EtatPont{&table, options, nullptr};  // vit jusqu'à la fin du processus
  etat->fils = g_thread_pool_new(executerAppel, etat, kFilsMax, FALSE, nullptr);
  // The "::nakori" detail must match kNomGestionnaire, or recevoir never fires for this handler.
  g_signal_connect(gestionnaire, "script-message-with-reply-received::nakori", G_CALLBACK(recevoir), etat);
  webkit_user_content_manager_register_script_message_handler_with_reply(gestionnaire, kNomGestionnaire, nullptr);
  WebKitUserScript* script = webkit_user_script_new(kScriptPont, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(gestionnaire, script);
  webkit_user_script_unref(script);
}

}  // namespace nakori::gtk
