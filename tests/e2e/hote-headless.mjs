// Hôte réel en mode sans fenêtre derrière Chromium : la page reçoit un pont `nakoriHote` dont
// chaque commande part, en JSON ligne à ligne, vers le programme construit (serveur Wi-Fi compris).
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { RACINE } from './outils.mjs';

export const BINAIRE_HOTE = join(RACINE, 'build', 'nakori-velorane');

export function demarrerHoteHeadless() {
  if (!existsSync(BINAIRE_HOTE)) throw new Error(`${BINAIRE_HOTE} absent : construisez l'hôte (make hote).`);
  const maison = mkdtempSync(join(tmpdir(), 'nakori-hote-'));
  const proc = spawn(BINAIRE_HOTE, ['--headless'], {
    env: { HOME: maison, PATH: process.env.PATH, XDG_DATA_HOME: join(maison, 'donnees') },
    stdio: ['pipe', 'pipe', 'inherit'],
  });
  const attente = new Map();
  let suivant = 1;
  createInterface({ input: proc.stdout }).on('line', (ligne) => {
    const r = JSON.parse(ligne);
    attente.get(r.id)?.(r);
    attente.delete(r.id);
  });
  const commande = (cmd, args = {}) =>
    new Promise((ok, ko) => {
      const id = suivant++;
      const delai = setTimeout(() => ko(new Error(`l'hôte ne répond pas à ${cmd}`)), 20000);
      attente.set(id, (r) => {
        clearTimeout(delai);
        ok(r);
      });
      proc.stdin.write(`${JSON.stringify({ id, cmd, args })}\n`);
    });
  return {
    pid: proc.pid,
    commande,
    /** Donne à la page un pont vers cet hôte (à appeler avant d'ouvrir la page). */
    async brancher(page) {
      await page.exposeFunction('__nakoriHoteHeadless', (cmd, args) => commande(cmd, JSON.parse(args)));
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
    async arreter() {
      proc.stdin.end();
      await new Promise((ok) => {
        const t = setTimeout(() => {
          proc.kill('SIGKILL');
          ok();
        }, 5000);
        proc.on('exit', () => {
          clearTimeout(t);
          ok();
        });
      });
      rmSync(maison, { recursive: true, force: true });
    },
  };
}
