// Rendu fenêtré des tableaux de la liste : seules les lignes proches de l'écran existent (un écran
// de marge de chaque côté, au moins un écran de lignes), les autres sont deux espaces de leur
// hauteur. La page garde ainsi la même mémoire quel que soit le défilement.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import { couvre, fenetreVisible, HAUTEUR_ESTIMEE, sommesHauteurs, type Fenetre } from './fenetre-lignes';

/** Hauteurs mesurées, gardées par liste (module) le temps de la session : le retour à la liste
 * retrouve la même géométrie, donc la même position. */
interface Geometrie {
  hauteurs: Map<string, number>;
  /** Estimation des lignes jamais vues, fixée aux premières mesures : la changer déplacerait tout. */
  estimee: number;
}
const geometries = new Map<string, Geometrie>();

function geometrie(cle: string): Geometrie {
  let g = geometries.get(cle);
  if (!g) {
    g = { hauteurs: new Map(), estimee: 0 };
    geometries.set(cle, g);
  }
  return g;
}

const hauteurEcran = () => (typeof window !== 'undefined' && window.innerHeight > 0 ? window.innerHeight : 800);

/** `cle` : la liste (un module, une disposition) dont les hauteurs sont gardées. */
export function useFenetreLignes(fiches: readonly { id: unknown }[], cle: string) {
  const ids = useMemo(() => fiches.map((f) => String(f.id)), [fiches]);
  const corps = useRef<HTMLTableSectionElement | null>(null);
  // une ligne déjà vue garde sa place exacte dans les espaces
  const geo = useMemo(() => geometrie(cle), [cle]);
  const rendues = useRef(new Set<string>());
  // position de la page quand la fenêtre a été déplacée : WebKit peut la ramener pendant le rendu
  const defilementVoulu = useRef<number | null>(null);
  const [mesures, setMesures] = useState(0);
  const [fenetre, setFenetre] = useState<Fenetre>({ debut: 0, fin: 0 });
  const fenetreRendue = useRef(fenetre);
  fenetreRendue.current = fenetre;

  const hauteur = (id: string) => geo.hauteurs.get(id) ?? (geo.estimee || HAUTEUR_ESTIMEE);
  const sommes = useMemo(() => sommesHauteurs(ids.length, (i) => hauteur(ids[i]!)), [ids, mesures, geo]);

  const recalculer = useCallback(() => {
    const el = corps.current;
    if (!el) return;
    const haut = -el.getBoundingClientRect().top;
    const ecran = hauteurEcran();
    // nouvelle fenêtre seulement quand l'écran (± une demi-hauteur) sort de celle rendue
    const besoin = fenetreVisible(sommes, haut - ecran / 2, haut + ecran * 1.5);
    if (couvre(fenetreRendue.current, besoin)) return;
    defilementVoulu.current = window.scrollY;
    setFenetre(fenetreVisible(sommes, haut - ecran, haut + ecran * 2));
  }, [sommes]);

  useEffect(() => {
    let image = 0;
    const planifier = () => {
      if (!image) image = requestAnimationFrame(() => {
        image = 0;
        recalculer();
      });
    };
    planifier();
    window.addEventListener('scroll', planifier, { passive: true });
    window.addEventListener('resize', planifier);
    return () => {
      cancelAnimationFrame(image);
      window.removeEventListener('scroll', planifier);
      window.removeEventListener('resize', planifier);
    };
  }, [recalculer]);

  // Après chaque rendu : mesure des lignes ; les lignes apparues au-dessus de l'écran prennent
  // leur vraie hauteur à la place de l'estimation, le défilement compense l'écart (pas de saut).
  useLayoutEffect(() => {
    const el = corps.current;
    if (!el) return;
    const avant = rendues.current;
    const maintenant = new Set<string>();
    let suite = false;
    let decalage = 0;
    let change = false;
    let total = 0;
    for (const tr of Array.from(el.children)) {
      if (!(tr instanceof HTMLElement)) continue;
      const id = tr.dataset.ligne;
      if (!id) continue;
      maintenant.add(id);
      if (avant.has(id)) suite = true;
      const r = tr.getBoundingClientRect();
      total += r.height;
      const connue = hauteur(id);
      if (r.height > 0 && Math.abs(connue - r.height) > 0.5) {
        if (!avant.has(id) && r.bottom <= 0) decalage += r.height - connue;
        geo.hauteurs.set(id, r.height);
        change = true;
      }
    }
    rendues.current = maintenant;
    if (!geo.estimee && maintenant.size > 0 && total > 0) geo.estimee = total / maintenant.size;
    const voulu = defilementVoulu.current;
    defilementVoulu.current = null;
    const cible = (voulu ?? window.scrollY) + (suite ? decalage : 0);
    if (Math.abs(window.scrollY - cible) > 0.5) window.scrollTo(0, cible);
    if (change) setMesures((m) => m + 1);
  });

  const n = ids.length;
  const debut = Math.min(fenetre.debut, Math.max(0, n - 1));
  // au moins un écran de lignes à la hauteur connue (ou supposée), même avant toute mesure
  const initiales = Math.ceil(hauteurEcran() / (geo.estimee || HAUTEUR_ESTIMEE));
  const fin = Math.min(n, Math.max(fenetre.fin, debut + initiales));
  return { corps, debut, fin, avant: sommes[debut] ?? 0, apres: (sommes[n] ?? 0) - (sommes[fin] ?? 0) };
}
