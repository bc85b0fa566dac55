// Boîte d'information en haut d'un écran, avec « Fermer ». La zone vivante reste en place,
// vide quand il n'y a rien à dire : un lecteur d'écran annonce chaque nouveau texte.
// `id` : la boîte remplie peut recevoir le focus (résultat amené sous les yeux).
export function ZoneMessage({ texte, surFermer, id }: { texte: string; surFermer: () => void; id?: string }) {
  return (
    <div class={texte ? 'zone-message' : 'zone-message-vide'} id={id} tabIndex={texte && id ? -1 : undefined}>
      <span role="status">{texte}</span>
      {texte && (
        <button type="button" class="bouton bouton-discret" onClick={surFermer}>
          Fermer
        </button>
      )}
    </div>
  );
}
