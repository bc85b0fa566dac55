import { rolldown } from 'rolldown';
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

// Amorce placée en ligne avant le paquet principal : la base est lue pendant qu'il se charge.
function amorceEnLigne(): Plugin {
  return {
    name: 'nakori-amorce-en-ligne',
    apply: 'build',
    transformIndexHtml: {
      order: 'post',
      async handler(html) {
        const paquet = await rolldown({ input: resolve(racine, 'interface/amorce.ts'), platform: 'browser' });
        const { output } = await paquet.generate({ format: 'iife', minify: true });
        await paquet.close();
        const code = output[0].code.trim().replace(/<\/script/gi, '<\\/script');
        const marque = '<script type="module"';
        if (!html.includes(marque)) throw new Error('index.html : script principal introuvable pour l’amorce');
        return html.replace(marque, `<script>${code}</script>\n    ${marque}`);
      },
    },
  };
}

export default defineConfig({
  root: contenu,
  base: './',
  publicDir: false,
  plugins: [amorceEnLigne(), copierContenuStatique(), visuelsOfficiels()],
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
