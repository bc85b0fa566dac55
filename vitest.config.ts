import { defineConfig } from 'vitest/config';
import { resolve } from 'node:path';

export default defineConfig({
  oxc: { jsx: { runtime: 'automatic', importSource: 'preact' } },
  resolve: { alias: { '@interface': resolve(import.meta.dirname, 'interface') } },
  test: {
    include: ['interface/**/*.test.ts', 'interface/**/*.test.tsx'],
    environment: 'node',
    setupFiles: ['interface/test-setup.ts'],
  },
});
