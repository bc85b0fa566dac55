// Mesures de l'espace de travail à 5 000 fiches, dans Chromium, à partir de marques de
// performance posées dans la page : frappe dans la recherche → tableau repeint, clic de tri →
// tableau repeint, ouverture du module → tableau repeint. Affiche médiane, p95 et maximum.
import { chromium } from 'playwright-core';
import { servir } from './serveur-statique.mjs';

const N = Number(process.env.NB_FICHES ?? 5000);
const FRAPPES = 40;
const TRIS = 12;
const OUVERTURES = Number(process.env.OUVERTURES ?? 8);

// Dans la page : marque de début à l'événement (keydown, mousedown), marque de fin à la
// première image peinte après le rendu qui suit l'événement de l'application (input, click).
const ARMER = ([debut, declencheur]) => {
  window.__mesure = new Promise((ok) => {
    window.addEventListener(debut, () => performance.mark('m-debut'), { once: true, capture: true });
    window.addEventListener(
      declencheur,
      () =>
        // Le rendu de Preact passe en microtâche : setTimeout vient après lui.
        setTimeout(() =>
          requestAnimationFrame(() => {
            const canal = new MessageChannel();
            canal.port1.onmessage = () => {
              performance.mark('m-fin');
              ok(performance.measure('m', 'm-debut', 'm-fin').duration);
            };
            canal.port2.postMessage(0);
          }),
        ),
      { once: true },
    );
  });
};

const stats = (nom, valeurs) => {
  const t = [...valeurs].sort((a, b) => a - b);
  const q = (p) => t[Math.min(t.length - 1, Math.ceil(p * t.length) - 1)];
  console.log(`${nom.padEnd(28)} n=${String(t.length).padStart(3)}  médiane ${q(0.5).toFixed(1)} ms  p95 ${q(0.95).toFixed(1)} ms  max ${t[t.length - 1].toFixed(1)} ms`);
  return q(0.95);
};

const { serveur, port } = await servir(new URL('./dist-banc/', import.meta.url).pathname);
const nav = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'],
});
try {
  const page = await nav.newPage({ viewport: { width: 1280, height: 900 } });
  page.on('pageerror', (e) => console.error('erreur de la page :', e.message));
  page.on('crash', () => console.error('la page a planté'));
  const adresse = `http://127.0.0.1:${port}/index.html?module=module1&n=${N}`;

  const ouvertures = [];
  for (let i = 0; i < OUVERTURES; i++) {
    await page.goto(adresse);
    await page.waitForSelector('body[data-pret="1"] #ouvrir', { timeout: 120000 });
    await page.evaluate(() => {
      window.__mesure = new Promise((ok) => {
        const obs = new MutationObserver(() => {
          if (!document.querySelector('.nk-tableau tbody tr')) return;
          obs.disconnect();
          requestAnimationFrame(() => {
            const canal = new MessageChannel();
            canal.port1.onmessage = () => {
              performance.mark('ouverture-fin');
              ok(performance.measure('ouverture', 'ouverture-debut', 'ouverture-fin').duration);
            };
            canal.port2.postMessage(0);
          });
        });
        obs.observe(document.body, { childList: true, subtree: true });
      });
    });
    await page.click('#ouvrir');
    ouvertures.push(await page.evaluate(() => window.__mesure));
  }
  const compte = await page.textContent('[data-testid="ligne-compte"]');
  console.log(`Module 1, ${compte?.trim()} (liste rendue progressivement, totaux et indicateurs sur toute la liste)`);

  const recherche = page.getByRole('searchbox');
  await recherche.click();
  const frappes = [];
  const textes = ['1', 'e', '2', 'm', '3'];
  for (let i = 0; i < FRAPPES; i++) {
    const touche = i % 2 === 0 ? textes[(i / 2) % textes.length] : 'Backspace';
    await page.evaluate(ARMER, ['keydown', 'input']);
    await page.keyboard.press(touche);
    frappes.push(await page.evaluate(() => window.__mesure));
  }

  const tris = [];
  const entetes = ['Intitulé du plan', 'Capital cible', 'Date cible', 'Horizon visé'];
  for (let i = 0; i < TRIS; i++) {
    const entete = page.locator('.nk-tableau th', { hasText: entetes[i % entetes.length] });
    await page.evaluate(ARMER, ['mousedown', 'click']);
    await entete.click();
    tris.push(await page.evaluate(() => window.__mesure));
    await page.waitForTimeout(350); // pas de double clic
  }

  const p95Ouverture = stats('Ouverture du module', ouvertures);
  const p95Frappe = stats('Frappe → tableau repeint', frappes);
  const p95Tri = stats('Clic de tri → tableau repeint', tris);
  const ok = p95Frappe <= 50 && p95Tri <= 100 && p95Ouverture <= 400;
  console.log(`Cibles (p95) : frappe ≤ 50 ms, tri ≤ 100 ms, ouverture ≤ 400 ms → ${ok ? 'tenues' : 'NON tenues'}`);
} catch (e) {
  console.error(e);
  process.exitCode = 1;
} finally {
  await nav.close();
  serveur.close();
}
