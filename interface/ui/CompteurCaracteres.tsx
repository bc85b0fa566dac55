// Compteur affiché sous une saisie de texte bornée ; rien tant que la limite est loin.
import './compteur.css';
import type { Compteur } from './compteur-caracteres';

export function CompteurCaracteres({ id, compteur }: { id: string; compteur: Compteur | null }) {
  if (!compteur) return null;
  return (
    <p id={id} class={compteur.depasse ? 'nk-compteur nk-compteur-depasse' : 'nk-compteur'}>
      {compteur.texte}
    </p>
  );
}
