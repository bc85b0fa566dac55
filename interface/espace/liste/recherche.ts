// Recherche instantanée : texte normalisé (sans accents, minuscules) de chaque fiche.

const NON_ASCII = /[^\x00-\x7f]/;

/** Sans rogner : un texte ASCII n'a que ses majuscules à changer (pas de copie s'il n'en a pas). */
function replier(texte: string): string {
  return NON_ASCII.test(texte) ? texte.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase() : texte.toLowerCase();
}

/** Décompose les lettres accentuées, retire les diacritiques, met en minuscules, rogne. */
export function normaliserRecherche(texte: string): string {
  return replier(texte).trim();
}

/** Valeur en texte : nombre en écriture décimale, booléen « true »/« false », absent vide. */
export function valeurEnTexte(valeur: unknown): string {
  if (valeur === undefined || valeur === null) return '';
  if (typeof valeur === 'string') return valeur;
  if (typeof valeur === 'number' || typeof valeur === 'boolean' || typeof valeur === 'bigint') return String(valeur);
  try {
    return JSON.stringify(valeur) ?? '';
  } catch {
    return '';
  }
}

// Une fiche chargée n'est jamais modifiée : son texte est calculé une seule fois.
const cache = new WeakMap<object, string>();

/** Toutes les valeurs de la fiche (champs et champs système), jointes et normalisées. */
export function texteRechercheFiche(fiche: Record<string, unknown>): string {
  const connu = cache.get(fiche);
  if (connu !== undefined) return connu;
  // valeur par valeur : peu de copies, et un texte ASCII reste compact
  const morceaux: string[] = [];
  for (const cle of Object.keys(fiche)) morceaux.push(replier(valeurEnTexte(fiche[cle])));
  const texte = morceaux.join(' ').trim();
  cache.set(fiche, texte);
  return texte;
}

/** Fiches dont le texte contient la recherche normalisée ; toutes si elle est vide. */
export function filtrerParRecherche<T extends Record<string, unknown>>(fiches: readonly T[], recherche: string): T[] {
  const cherche = normaliserRecherche(recherche);
  if (cherche === '') return fiches.slice();
  return fiches.filter((f) => texteRechercheFiche(f).includes(cherche));
}

/**
 * Prépare le texte de recherche des fiches par petites tranches, dès que la recherche prend le
 * focus, pour que la première frappe ne le calcule pas d'un coup. Renvoie l'annulation.
 */
export function preparerTextesRecherche(fiches: readonly Record<string, unknown>[], tranche = 500): () => void {
  let i = 0;
  let minuteur: ReturnType<typeof setTimeout> | undefined;
  const etape = () => {
    const fin = Math.min(fiches.length, i + tranche);
    for (; i < fin; i++) texteRechercheFiche(fiches[i]!);
    if (i < fiches.length) minuteur = setTimeout(etape, 0);
  };
  minuteur = setTimeout(etape, 0);
  return () => clearTimeout(minuteur);
}
