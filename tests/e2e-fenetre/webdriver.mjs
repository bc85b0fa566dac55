// Client WebDriver (W3C) minimal pour WebKitWebDriver : le pilote écoute sur la boucle locale,
// démarre le programme avec --automation et le pilote par sa vue principale.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';

const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
export const CTRL = '\uE009';
export const RETOUR_ARRIERE = '\uE003';

/** Port libre de la boucle locale. */
function portLibre() {
  return new Promise((ok, ko) => {
    const s = createServer();
    s.once('error', ko);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => ok(port));
    });
  });
}

export class ErreurWebDriver extends Error {}

/** Lance WebKitWebDriver avec l'environnement donné (celui du programme piloté). */
export async function demarrerPilote(env) {
  const port = await portLibre();
  const processus = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], { env, stdio: ['ignore', 'ignore', 'pipe'] });
  let journal = '';
  processus.stderr.on('data', (d) => (journal = (journal + d).slice(-4000)));
  const sortie = new Promise((ok) => processus.once('exit', ok));
  const base = `http://127.0.0.1:${port}`;
  const fin = Date.now() + 10000;
  for (;;) {
    try {
      const r = await fetch(`${base}/status`, { signal: AbortSignal.timeout(1000) });
      if ((await r.json()).value?.ready) break;
    } catch {
      // pas encore à l'écoute
    }
    if (Date.now() > fin || processus.exitCode !== null) throw new ErreurWebDriver(`WebKitWebDriver muet : ${journal}`);
    await new Promise((r) => setTimeout(r, 100));
  }
  return {
    base,
    journal: () => journal,
    async arreter() {
      if (processus.exitCode === null) processus.kill('SIGTERM');
      await Promise.race([sortie, new Promise((r) => setTimeout(r, 3000))]);
      if (processus.exitCode === null) processus.kill('SIGKILL');
    },
  };
}

async function requete(base, methode, chemin, corps, delaiMs = 60000) {
  const r = await fetch(`${base}${chemin}`, {
    method: methode,
    headers: corps === undefined ? {} : { 'content-type': 'application/json' },
    body: corps === undefined ? undefined : JSON.stringify(corps),
    signal: AbortSignal.timeout(delaiMs),
  });
  const json = await r.json();
  if (!r.ok || json.value?.error) {
    throw new ErreurWebDriver(`${methode} ${chemin} : ${json.value?.error} ${json.value?.message ?? ''}`.trim());
  }
  return json.value;
}

/** Ouvre une session : le pilote lance `binaire args…` et attend sa vue. */
export async function ouvrirSession(pilote, binaire, args) {
  const v = await requete(pilote.base, 'POST', '/session', {
    capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: binaire, args } } },
  });
  return new Session(pilote.base, v.sessionId, v.capabilities);
}

export class Session {
  constructor(base, id, capacites) {
    this.base = base;
    this.id = id;
    this.capacites = capacites;
  }

  appel(methode, chemin, corps) {
    return requete(this.base, methode, `/session/${this.id}${chemin}`, corps);
  }

  /** Corps de fonction exécuté dans la page ; un élément DOM renvoyé devient une référence. */
  executer(script, ...args) {
    return this.appel('POST', '/execute/sync', { script, args });
  }

  /** Corps de fonction asynchrone : la page appelle le dernier argument avec le résultat. */
  executerAsync(script, ...args) {
    return this.appel('POST', '/execute/async', { script, args });
  }

  cliquer(ref) {
    return this.appel('POST', `/element/${ref[ELEMENT]}/click`, {});
  }

  /** Frappe réelle : clic dans le champ, Ctrl+A et Retour arrière, puis le texte. Champ fichier : `vider: false`. */
  async taper(ref, texte, { vider = true } = {}) {
    if (vider) {
      await this.cliquer(ref);
      await this.touches([CTRL, 'a'], [RETOUR_ARRIERE]);
    }
    if (texte !== '') await this.appel('POST', `/element/${ref[ELEMENT]}/value`, { text: texte });
  }

  /** Combinaisons de touches successives, chacune pressée puis relâchée (ex. [CTRL, 'a']). */
  touches(...combinaisons) {
    const actions = combinaisons.flatMap((c) => [
      ...c.map((value) => ({ type: 'keyDown', value })),
      ...[...c].reverse().map((value) => ({ type: 'keyUp', value })),
    ]);
    return this.appel('POST', '/actions', { actions: [{ type: 'key', id: 'clavier', actions }] });
  }

  async capture() {
    return Buffer.from(await this.appel('GET', '/screenshot'), 'base64');
  }

  /** Fin de session : le pilote ferme la fenêtre, le programme sort. */
  fermer() {
    return requete(this.base, 'DELETE', `/session/${this.id}`, undefined, 30000);
  }
}
