// Part de chaque champ dans sa ligne de formulaire, en pourcentages entiers.

export const POURCENTAGE_MIN = 10;
const PASSES_MAX = 4;

/** Pourcentages entiers d'une ligne à partir des poids de ses champs. */
export function pourcentagesLigne(poids: readonly number[]): number[] {
  const n = poids.length;
  if (n === 0) return [];
  if (n === 1) return [100];
  const total = poids.reduce((s, p) => s + p, 0);
  if (total === 0) {
    const part = Math.floor(100 / n);
    return poids.map((_, i) => (i === 0 ? 100 - part * (n - 1) : part));
  }
  if (total === 100) return [...poids];

  const exactes = poids.map((p) => (p * 100) / total);
  const parts = exactes.map((e) => Math.max(POURCENTAGE_MIN, Math.floor(e)));
  let somme = parts.reduce((s, p) => s + p, 0);

  if (somme < 100) {
    // Points manquants : plus grande partie fractionnaire, puis plus gros poids, puis position.
    const ordre = poids
      .map((_, i) => i)
      .sort((a, b) => {
        const fa = exactes[a]! - Math.floor(exactes[a]!);
        const fb = exactes[b]! - Math.floor(exactes[b]!);
        return fb - fa || poids[b]! - poids[a]! || a - b;
      });
    for (let k = 0; somme < 100; k++) {
      const i = ordre[k % n]!;
      parts[i]! += 1;
      somme++;
    }
  } else if (somme > 100) {
    // Points en trop : repris aux plus grandes parts, sans descendre sous le minimum.
    for (let passe = 0; passe < PASSES_MAX && somme > 100; passe++) {
      const ordre = parts.map((_, i) => i).sort((a, b) => parts[b]! - parts[a]! || a - b);
      for (const i of ordre) {
        if (somme <= 100) break;
        if (parts[i]! > POURCENTAGE_MIN) {
          parts[i]! -= 1;
          somme--;
        }
      }
    }
  }
  return parts;
}
