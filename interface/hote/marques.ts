// Repères de mesure du démarrage : posés une fois, à la première image peinte après l'appel.
const poses = new Set<string>();

export function marquerPeint(nom: string): void {
  if (poses.has(nom) || typeof performance === 'undefined' || typeof requestAnimationFrame === 'undefined') return;
  poses.add(nom);
  // la frame suivante est celle qui montre l'écran
  requestAnimationFrame(() => setTimeout(() => performance.mark(nom), 0));
}
