// Construction de l'interface avec l'API des documents branchée, dans un dossier à part.
import { defineConfig } from 'vite';
import { resolve } from 'node:path';

const racine = resolve(import.meta.dirname, '../..');

export default defineConfig({
  root: import.meta.dirname,
  base: './',
  publicDir: false,
  oxc: { jsx: { runtime: 'automatic', importSource: 'preact' } },
  resolve: { alias: { '@interface': resolve(racine, 'interface') } },
  server: { fs: { allow: [racine] } },
  build: {
    outDir: process.env.SORTIE_BANC_DOCUMENTS ?? resolve(racine, 'build/banc-documents'),
    emptyOutDir: true,
    target: 'es2022',
    chunkSizeWarningLimit: 5000,
    rollupOptions: { input: resolve(import.meta.dirname, 'cablage.html') },
  },
});
