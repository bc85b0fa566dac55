// Famille de caractères de l'interface selon la plateforme.
// Sous Linux de bureau, WebKitGTK résout `system-ui` et chaque famille nommée absente par une
// recherche fontconfig complète, pour chaque taille et graisse du premier écran (≈ 10 ms chacune) ;
// la famille générique `sans-serif`, qui y désigne la police du bureau, se résout une fois.
export function policeGenerique(agent: string): boolean {
  return /\b(X11|Linux)\b/.test(agent) && !/Android|CrOS/.test(agent);
}
