// Lignes hors de l'écran d'un tableau fenêtré : une rangée vide de leur hauteur, rien si nulle.
export function LigneEspace({ hauteur, colonnes }: { hauteur: number; colonnes: number }) {
  if (hauteur <= 0) return null;
  return (
    <tr class="nk-espaceur" aria-hidden="true">
      <td colSpan={colonnes} style={{ height: `${hauteur}px` }} />
    </tr>
  );
}
