/*
 * Answers each request that reaches the window's origin without touching the network. The guard
 * decides first. An allowed request then goes to the command bridge, the event wait, the bridge
 * script, the start page or an embedded file, with traiter handing off to page and commande. The
 * start page gets a tag loading the bridge script, which posts commands as JSON and long-polls for
 * events. reponseEvenements answers a held event request once the wait ends, and
 * teteReponseFenetre turns any ReponseFenetre into a status line and headers, adding the same
 * content policy and no-cache headers every time.
 */
#include "plateforme/navigateur/service_fenetre.h"

#include <boost/json/array.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

namespace nakori::navigateur {
namespace {

// Même politique que la fenêtre GTK, l'origine de la fenêtre tenant lieu du schéma de l'hôte.
constexpr const char* kPolitiqueContenu =
    "default-src 'self' 'unsafe-inline' 'unsafe-eval' data: blob:; "
    "img-src 'self' data: blob:; "
    "font-src 'self' data:; "
    "connect-src 'self' http://127.0.0.1:* http://localhost:*";

// Pont publié avant tout script de la page : `window.nakoriHote.invoke(commande, args)` (promesse :
// valeur JSON, ou rejet avec le texte d'erreur), puis l'attente longue des évènements, qui dit aussi
// à l'hôte que la fenêtre est ouverte.
constexpr const char* kScriptPont = R"JS((() => {
  if (window.nakoriHote) return;
  const invoke = async (commande, args) => {
    const r = await fetch('/__nakori/commande', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({ cmd: String(commande), args: args == null ? {} : args }),
      cache: 'no-store',
    });
    let reponse;
    try {
      reponse = await r.json();
    } catch {
      throw 'Réponse illisible de l’hôte (' + r.status + ')';
    }
    if (reponse.ok) return reponse.value;
    throw reponse.error;
  };
  Object.defineProperty(window, 'nakoriHote', { value: Object.freeze({ invoke }), enumerable: false });
  const pause = (ms) => new Promise((fin) => setTimeout(fin, ms));
  (async () => {
    for (;;) {
      try {
        const r = await fetch('/__nakori/evenements', { method: 'POST', cache: 'no-store' });
        if (r.status === 200) {
          for (const e of await r.json()) if (e === 'premier-plan') window.focus();
        } else if (r.status !== 204) {
          await pause(2000);
        }
      } catch {
        await pause(2000);
      }
    }
  })();
})();
)JS";

// Inserted into the start page so that window.nakoriHote exists before the page's own scripts run;
// the script itself is served at kCheminScriptPont.
constexpr std::string_view kBaliseScript = "<script src=\"/__nakori/pont.js\"></script>";

// Plain-text response helper; empty 204 and 303 answers are also built here, so they carry a
// text/plain type.
ReponseFenetre texte(int code, std::string corps) {
  ReponseFenetre r;
  r.code = code;
  r.type = "text/plain; charset=utf-8";
  r.corps = std::move(corps);
  return r;
}

// Any code not listed, including 500, falls back to Internal Server Error, so a newly used status
// code needs its own case.
std::string_view raisonFenetre(int code) {
  switch (code) {
    case 200: return "OK";
    case 204: return "No Content";
    case 303: return "See Other";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Content Too Large";
    case 503: return "Service Unavailable";
    default: return "Internal Server Error";
  }
}

}  // namespace

ServiceFenetre::ServiceFenetre(const ContenuEmbarque& contenu, const TableCommandes& commandes, GardeFenetre& garde,
                               CanalEvenements& canal)
    : contenu_(contenu), commandes_(commandes), garde_(garde), canal_(canal) {}

ReponseFenetre ServiceFenetre::traiter(const RequeteFenetre& r) {
  // The guard is consulted before any routing, so a refused request never reaches a command, the
  // event channel or the embedded content.
  const auto decision = garde_.examiner(r);
  switch (decision.acces) {
    case Acces::Refuse: return texte(403, "Accès refusé : " + decision.motif);
    case Acces::Instance:
      // With a callback set, its answer decides: false means the instance is finishing, and 503
      // makes the second start wait for the lock. Without a callback, the event goes to the
      // channel and the page calls window.focus() when it receives it.
      if (premierPlan_ && !premierPlan_()) return texte(503, "Instance en fin");
      if (!premierPlan_) canal_.publier("premier-plan");
      return texte(204, {});
    case Acces::Reentree: {
      auto rep = texte(303, {});
      // Re-entry sends the browser back to the entry path with a fresh token from the guard, and
      // sets no cookie.
      rep.entetes = {{"Location", std::string(kCheminEntree) + "?jeton=" + decision.jetonNeuf}};
      return rep;
    }
    case Acces::Entree: {
      auto rep = texte(303, {});
      // Successful entry sets the guard's cookie and redirects to the root, which the cookie now
      // lets through.
      rep.entetes = {{"Location", "/"}, {"Set-Cookie", garde_.enteteCookie()}};
      return rep;
    }
    case Acces::Autorise: break;
  }
  // Bridge and event paths accept only POST and are matched before the GET/HEAD rule below.
  if (r.chemin == kCheminCommande) return r.methode == "POST" ? commande(r) : texte(405, "POST attendu");
  if (r.chemin == kCheminEvenements) {
    if (r.methode != "POST") return texte(405, "POST attendu");
    ReponseFenetre rep;
    // No body is set: the server keeps the request open and later answers it with
    // reponseEvenements.
    rep.attendreEvenements = true;
    return rep;
  }
  if (r.methode != "GET" && r.methode != "HEAD") return texte(405, "Méthode non permise");
  if (r.chemin == "/" || r.chemin == "/index.html") return page();
  if (r.chemin == kCheminScriptPont) {
    auto rep = texte(200, kScriptPont);
    rep.type = "text/javascript; charset=utf-8";
    return rep;
  }
  std::shared_ptr<const std::string> octets;
  // Drops the leading slash. '//index.html' becomes '/index.html' and is looked up as such, which
  // the tests expect to end in 404.
  const auto chemin = std::string_view(r.chemin).substr(1);
  // Le contenu embarqué n'a ni « .. » ni chemin encodé : tout autre chemin est simplement absent.
  if (chemin.find("..") == std::string_view::npos && chemin.find('%') == std::string_view::npos) {
    try {
      // A lookup that throws is treated like a missing file: octets stays null and the request
      // ends in 404.
      octets = contenu_.lire(chemin);
    } catch (const std::exception&) {
    }
  }
  if (!octets) return texte(404, "Ressource introuvable");
  ReponseFenetre rep;
  // The MIME type comes from the path, and the body shares the embedded buffer through the moved
  // pointer.
  rep.type = std::string(typeMime(chemin));
  rep.corpsPartage = std::move(octets);
  return rep;
}

ReponseFenetre ServiceFenetre::page() {
  std::shared_ptr<const std::string> index;
  try {
    // A missing index and a throwing lookup both lead to the 404 below.
    index = contenu_.lire("index.html");
  } catch (const std::exception&) {
  }
  if (!index) return texte(404, "Page de démarrage absente du contenu embarqué");
  ReponseFenetre rep;
  rep.type = "text/html; charset=utf-8";
  // Copied because the tag is inserted into the text; the shared embedded buffer stays unchanged.
  rep.corps = *index;
  // Le pont avant tout autre script : juste après l'ouverture de <head>.
  const auto tete = rep.corps.find("<head>");
  // For '<html><head>', find returns 6, so the tag goes at 12, right after '<head>'. Without
  // '<head>', it goes at the very start of the document.
  const auto position = tete == std::string::npos ? 0 : tete + 6;
  rep.corps.insert(position, kBaliseScript);
  return rep;
}

ReponseFenetre ServiceFenetre::commande(const RequeteFenetre& r) {
  boost::json::object sortie;
  boost::system::error_code ec;
  auto message = boost::json::parse(r.corps, ec);
  // Parse errors and non-object JSON both leave objet null, so every malformed message gets the
  // same invalid-message answer.
  const boost::json::object* objet = (!ec && message.is_object()) ? &message.get_object() : nullptr;
  const boost::json::value* cmd = objet ? objet->if_contains("cmd") : nullptr;
  const boost::json::value* args = objet ? objet->if_contains("args") : nullptr;
  // args may be absent, but when present it must be an object; an array, as in the tests, is
  // rejected.
  if (!cmd || !cmd->is_string() || (args && !args->is_object())) {
    sortie["ok"] = false;
    sortie["error"] = "Message du pont invalide";
  } else {
    // Passed when args is absent, so the table always receives an object.
    static const boost::json::object kVide;
    // A failing command is reported in the JSON body while the HTTP code stays 200; the bridge
    // script then rejects its promise with the error text.
    const auto resultat = commandes_.executer(cmd->get_string(), args ? args->get_object() : kVide);
    sortie["ok"] = resultat.ok();
    if (resultat.ok()) sortie["value"] = resultat.valeur();
    else sortie["error"] = resultat.erreur();
  }
  ReponseFenetre rep;
  rep.type = "application/json; charset=utf-8";
  rep.corps = boost::json::serialize(sortie);
  return rep;
}

// An empty list gives 204, which the page loop treats as a cue to poll again at once; otherwise
// the answer is 200 with a JSON array of event names.
ReponseFenetre reponseEvenements(const std::vector<std::string>& evenements) {
  if (evenements.empty()) return texte(204, {});
  boost::json::array liste;
  for (const auto& e : evenements) liste.emplace_back(e);
  ReponseFenetre rep;
  rep.type = "application/json; charset=utf-8";
  rep.corps = boost::json::serialize(liste);
  return rep;
}

std::string teteReponseFenetre(const ReponseFenetre& r) {
  std::string t = "HTTP/1.1 " + std::to_string(r.code) + " " + std::string(raisonFenetre(r.code)) + "\r\n";
  if (!r.type.empty()) t += "Content-Type: " + r.type + "\r\n";
  // A 204 always advertises length 0 whatever its body; otherwise the length is that of octets(),
  // which prefers the shared buffer.
  t += "Content-Length: " + std::to_string(r.code == 204 ? 0 : r.octets().size()) + "\r\n";
  t += "Content-Security-Policy: " + std::string(kPolitiqueContenu) + "\r\n";
  t += "Cache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\nReferrer-Policy: no-referrer\r\n";
  t += "Cross-Origin-Resource-Policy: same-origin\r\nConnection: close\r\n";
  // Extra headers such as Location and Set-Cookie are appended after the fixed ones.
  for (const auto& [nom, valeur] : r.entetes) t += nom + ": " + valeur + "\r\n";
  // The blank line ends the header block; the body is not part of this string.
  return t + "\r\n";
}

}  // namespace nakori::navigateur
