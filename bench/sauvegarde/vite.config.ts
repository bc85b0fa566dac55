// Construction de la page du banc des sauvegardes, dans un dossier à part.
import { defineConfig } from 'vite';
import { resolve } from 'node:path';

const racine = resolve(import.meta.dirname, '../..');

export default defineConfig({
  root: import.meta.dirname,
  base: './',
  publicDir: false,
  resolve: { alias: { '@interface': resolve(racine, 'interface') } },
  server: { fs: { allow: [racine] } },
  build: {
    outDir: process.env.SORTIE_BANC_SAUVEGARDE ?? resolve(racine, 'build/banc-sauvegarde'),
    emptyOutDir: true,
    target: 'es2022',
    rollupOptions: { input: resolve(import.meta.dirname, 'cablage.html') },
  },
});
