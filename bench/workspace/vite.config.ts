import { defineConfig } from 'vite';
import { resolve } from 'node:path';

const racine = resolve(import.meta.dirname, '../..');

// Page du banc construite à part (dist-banc/), avec le même code d'interface.
export default defineConfig({
  root: import.meta.dirname,
  base: './',
  publicDir: false,
  logLevel: 'warn',
  oxc: { jsx: { runtime: 'automatic', importSource: 'preact' } },
  resolve: { alias: { '@interface': resolve(racine, 'interface') } },
  server: { fs: { allow: [racine] } },
  build: { outDir: resolve(import.meta.dirname, 'dist-banc'), emptyOutDir: true, target: 'es2022' },
});
