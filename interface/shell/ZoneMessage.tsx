// Boîte d'information en haut d'un écran, avec « Fermer ».
export function ZoneMessage({ texte, surFermer }: { texte: string; surFermer: () => void }) {
  if (!texte) return null;
  return (
    <div class="zone-message" role="status">
      <span>{texte}</span>
      <button type="button" class="bouton bouton-discret" onClick={surFermer}>
        Fermer
      </button>
    </div>
  );
}
