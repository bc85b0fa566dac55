// Mesure du code QR : npx vitest run --config bench/sharing/qr.vitest.config.ts
import { defineConfig } from 'vitest/config';
import { resolve } from 'node:path';

const racine = resolve(import.meta.dirname, '../..');

export default defineConfig({
  root: racine,
  test: {
    include: ['bench/sharing/qr.bench-run.ts'],
    environment: 'node',
    testTimeout: 600_000,
  },
});
