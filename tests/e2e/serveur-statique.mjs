// Petit serveur HTTP de fichiers statiques pour les tests (dist/ seulement, sans sortie du dossier).
import { createReadStream, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.webp': 'image/webp',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.ttf': 'font/ttf',
  '.woff2': 'font/woff2',
};

export function demarrerServeur(dossier) {
  const racine = normalize(dossier + sep);
  const serveur = createServer((req, rep) => {
    const chemin = decodeURIComponent(new URL(req.url ?? '/', 'http://x').pathname);
    const fichier = normalize(join(racine, chemin === '/' ? 'index.html' : chemin));
    let info;
    try {
      info = fichier.startsWith(racine) ? statSync(fichier) : null;
    } catch {
      info = null;
    }
    if (!info?.isFile()) {
      rep.writeHead(404, { 'content-type': 'text/plain; charset=utf-8' }).end('introuvable');
      return;
    }
    rep.writeHead(200, { 'content-type': TYPES[extname(fichier)] ?? 'application/octet-stream', 'cache-control': 'no-store' });
    createReadStream(fichier).pipe(rep);
  });
  return new Promise((ok) => {
    serveur.listen(0, '127.0.0.1', () => {
      const { port } = serveur.address();
      ok({ url: `http://127.0.0.1:${port}`, fermer: () => new Promise((f) => serveur.close(f)) });
    });
  });
}
