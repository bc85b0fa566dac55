import { useLayoutEffect } from 'preact/hooks';
import { marquerPeint } from '../hote/marques';

/** Repère de mesure posé à l'image qui montre l'écran (premier rendu validé, pas un de plus). */
export function useMarquePeinte(nom: string): void {
  useLayoutEffect(() => marquerPeint(nom), []);
}
