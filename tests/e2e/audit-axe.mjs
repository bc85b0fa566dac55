// Audit d'accessibilité axe-core d'une page : règles WCAG A et AA, violations rendues lisibles.
import { createRequire } from 'node:module';

const chemin = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

/** Violations axe de la page (ou de `selecteur`) ; liste vide quand tout passe. */
export async function violationsAxe(page, selecteur = null) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.addScriptTag({ path: chemin });
  const violations = await page.evaluate(async (selecteur) => {
    const r = await window.axe.run(selecteur ?? document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] },
      resultTypes: ['violations'],
    });
    return r.violations.map((v) => ({ regle: v.id, noeuds: v.nodes.map((n) => `${n.target.join(' ')} — ${n.failureSummary?.split('\n')[1]?.trim() ?? ''}`) }));
  }, selecteur);
  return violations;
}

/** Texte d'échec : une ligne par règle, trois éléments au plus par règle. */
export const decrireViolations = (violations) =>
  violations.map((v) => `${v.regle} (${v.noeuds.length}) : ${v.noeuds.slice(0, 3).join(' | ')}`).join('\n');
