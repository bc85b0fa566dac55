import { defineConfig, type Plugin } from 'vite';
import { cpSync, readdirSync } from 'node:fs';
import { resolve } from 'node:path';
import { convertirVisuels } from './outils/visuels-officiels';

const racine = import.meta.dirname;
const contenu = resolve(racine, 'content');
const sortie = resolve(racine, 'dist');

// Copie telle quelle du contenu statique (icônes, logos, polices, favicon) à côté du bundle.
function copierContenuStatique(): Plugin {
  return {
    name: 'nakori-contenu-statique',
    apply: 'build',
    closeBundle() {
      for (const nom of readdirSync(contenu)) {
        if (nom === 'index.html' || nom.endsWith('.css')) continue;
        cpSync(resolve(contenu, nom), resolve(sortie, nom), { recursive: true });
      }
    },
  };
}

// Visuels officiels : PNG produits depuis leurs SVG, à côté des sources copiées.
function visuelsOfficiels(): Plugin {
  return {
    name: 'nakori-visuels-officiels',
    apply: 'build',
    closeBundle() {
      convertirVisuels(resolve(contenu, 'medias/officiels'), resolve(sortie, 'medias/officiels'));
    },
  };
}

export default defineConfig({
  root: contenu,
  base: './',
  publicDir: false,
  plugins: [copierContenuStatique(), visuelsOfficiels()],
  oxc: { jsx: { runtime: 'automatic', importSource: 'preact' } },
  resolve: { alias: { '@interface': resolve(racine, 'interface') } },
  server: { fs: { allow: [racine] } },
  build: {
    outDir: sortie,
    emptyOutDir: true,
    target: 'es2022',
    chunkSizeWarningLimit: 1500,
  },
});
