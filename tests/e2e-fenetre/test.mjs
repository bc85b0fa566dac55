// Enregistrement des parcours : test(nom, fn(ctx), { delaiMs }).
export const tests = [];

export function test(nom, fn, options = {}) {
  tests.push({ nom, fn, fichier: process.env.NAKORI_E2E_FICHIER ?? '', delaiMs: options.delaiMs ?? 120000 });
}
