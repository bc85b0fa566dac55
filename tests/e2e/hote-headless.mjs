// Hôte réel en mode sans fenêtre derrière Chromium : la page reçoit un pont `nakoriHote` dont
// chaque commande part, en JSON ligne à ligne, vers le programme construit (serveur Wi-Fi compris).
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { RACINE } from './outils.mjs';

export const BINAIRE_HOTE = join(RACINE, 'build', 'nakori-velorane');

/** Fichier d'état du serveur Wi-Fi dans un dossier personnel de l'hôte. */
export const fichierEtatWifi = (maison) => join(maison, 'donnees', 'NAKORI', 'com.nakori.velorane', 'wifi_state.json');

export function demarrerHoteHeadless() {
  if (!existsSync(BINAIRE_HOTE)) throw new Error(`${BINAIRE_HOTE} absent : construisez l'hôte (make hote).`);
  const maison = mkdtempSync(join(tmpdir(), 'nakori-hote-'));
  const attente = new Map();
  let suivant = 1;
  let proc;
  // un processus par démarrage ; le dossier personnel (et son fichier d'état) reste le même
  const lancer = () => {
    const p = spawn(BINAIRE_HOTE, ['--headless'], {
      env: { HOME: maison, PATH: process.env.PATH, XDG_DATA_HOME: join(maison, 'donnees') },
      stdio: ['pipe', 'pipe', 'inherit'],
    });
    createInterface({ input: p.stdout }).on('line', (ligne) => {
      const r = JSON.parse(ligne);
      attente.get(r.id)?.ok(r);
      attente.delete(r.id);
    });
    // commandes restées sans réponse quand ce processus s'arrête : échouent tout de suite
    p.on('exit', () => {
      for (const [id, a] of attente) {
        if (a.proc !== p) continue;
        attente.delete(id);
        a.ko(new Error(`l'hôte s'est arrêté pendant ${a.cmd}`));
      }
    });
    p.stdin.on('error', () => undefined);
    proc = p;
  };
  const attendreFin = (p, delaiMs) =>
    new Promise((ok) => {
      if (p.exitCode !== null || p.signalCode !== null) return ok();
      const t = setTimeout(() => {
        p.kill('SIGKILL');
        ok();
      }, delaiMs);
      p.on('exit', () => {
        clearTimeout(t);
        ok();
      });
    });
  lancer();
  let relais = null;
  const commande = (cmd, args = {}) =>
    new Promise((ok, ko) => {
      if (proc.exitCode !== null || proc.signalCode !== null) return ko(new Error(`l'hôte est arrêté (${cmd})`));
      const id = suivant++;
      const delai = setTimeout(() => {
        attente.delete(id);
        ko(new Error(`l'hôte ne répond pas à ${cmd}`));
      }, 20000);
      attente.set(id, {
        proc,
        cmd,
        ok: (r) => {
          clearTimeout(delai);
          ok(r);
        },
        ko: (e) => {
          clearTimeout(delai);
          ko(e);
        },
      });
      proc.stdin.write(`${JSON.stringify({ id, cmd, args })}\n`);
    });
  return {
    get pid() {
      return proc.pid;
    },
    maison,
    fichierEtat: fichierEtatWifi(maison),
    commande,
    /** Donne à la page un pont vers cet hôte (à appeler avant d'ouvrir la page). */
    async brancher(page) {
      await page.exposeFunction('__nakoriHoteHeadless', (cmd, texte) => {
        const args = JSON.parse(texte);
        return relais ? relais(cmd, args, () => commande(cmd, args)) : commande(cmd, args);
      });
      await page.addInitScript(() => {
        window.nakoriHote = {
          invoke: async (cmd, args = {}) => {
            const r = await window.__nakoriHoteHeadless(cmd, JSON.stringify(args));
            if (!r.ok) throw r.error;
            return r.value;
          },
        };
      });
    },
    /**
     * Relais des commandes de la page branchée : `fn(cmd, args, envoyer)` décide quand envoyer
     * et quand répondre (retenir un tirage, recharger la page au milieu) ; null : direct.
     */
    relayer(fn) {
      relais = fn;
    },
    /**
     * Arrête le processus (fin de l'entrée, ou `kill -9` quand `brutal`) puis en relance un sur
     * le même dossier personnel ; une page branchée parle ensuite au nouveau processus.
     */
    async redemarrer({ brutal = false } = {}) {
      const ancien = proc;
      if (brutal) ancien.kill('SIGKILL');
      else ancien.stdin.end();
      await attendreFin(ancien, 5000);
      lancer();
    },
    async arreter() {
      proc.stdin.end();
      await attendreFin(proc, 5000);
      rmSync(maison, { recursive: true, force: true });
    },
  };
}
