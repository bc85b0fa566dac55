// Mesures du moteur (Node + IndexedDB simulé) : npx vitest run --config bench/engine/vitest.config.ts
import { defineConfig } from 'vitest/config';
import { resolve } from 'node:path';

const racine = resolve(import.meta.dirname, '../..');

export default defineConfig({
  root: racine,
  resolve: { alias: { '@interface': resolve(racine, 'interface') } },
  test: {
    include: ['bench/engine/**/*.bench-run.ts'],
    environment: 'node',
    setupFiles: ['interface/test-setup.ts'],
    testTimeout: 600_000,
    hookTimeout: 600_000,
    fileParallelism: false,
  },
});
