// Projection dans la vraie fenêtre (WebKitGTK) : après les exemples, la carte du tableau de bord
// dessine son graphique (toile peinte), comme l'écran de la projection.
import { attendre, verifier } from './fenetre.mjs';
import { chargerExemples, mettreEnRoute, NAV } from './parcours.mjs';
import { test } from './test.mjs';

/** Pixels peints (non transparents) des toiles sous `css`, 0 sans toile. */
const pixelsPeints = (f, css) =>
  f.executer(
    `let n = 0;
     for (const toile of document.querySelectorAll(arguments[0])) {
       if (!toile.width || !toile.height) continue;
       const donnees = toile.getContext('2d').getImageData(0, 0, toile.width, toile.height).data;
       for (let i = 3; i < donnees.length; i += 4) if (donnees[i] !== 0) n++;
     }
     return n;`,
    css,
  );

test('carte de la projection : graphique dessiné après les exemples ; écran de la projection aussi', async (ctx) => {
  const f = await ctx.ouvrir();
  await mettreEnRoute(f);
  await chargerExemples(f);
  await f.attendreDansPage('Au rythme actuel, vous atteindrez', 30000);
  await attendre(async () => (await pixelsPeints(f, '[data-testid="carte-projection"] canvas')) > 500, 'graphique de la carte peint', 6000);

  await f.bouton('Projection retraite', { dans: NAV });
  await f.attendreDansPage('Plan, hypothèses et graphiques', 20000);
  await attendre(async () => (await f.executer("return document.querySelectorAll('.ecran-projection .graphique-zone canvas').length")) === 4, 'quatre graphiques', 10000);
  const peints = await f.executer(
    `return [...document.querySelectorAll('.ecran-projection .graphique-zone canvas')].map((t) => {
       const d = t.getContext('2d').getImageData(0, 0, t.width, t.height).data;
       let n = 0; for (let i = 3; i < d.length; i += 4) if (d[i] !== 0) n++; return n; });`,
  );
  verifier(peints.every((n) => n > 500), `graphiques de l'écran peints : ${peints.join(', ')}`);
}, { delaiMs: 120000 });
