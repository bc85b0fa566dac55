// Mesure du rendu PDF (Node) : npx vitest run --config bench/documents/vitest.config.ts
import { defineConfig } from 'vitest/config';
import { resolve } from 'node:path';

const racine = resolve(import.meta.dirname, '../..');

export default defineConfig({
  root: racine,
  oxc: { jsx: { runtime: 'automatic', importSource: 'preact' } },
  resolve: { alias: { '@interface': resolve(racine, 'interface') } },
  test: {
    include: ['bench/documents/**/*.bench-run.ts'],
    environment: 'node',
    testTimeout: 600_000,
    fileParallelism: false,
  },
});
