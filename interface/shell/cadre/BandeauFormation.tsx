// Bandeau du mode formation. Sa zone vivante reste en place, vide hors du mode formation :
// l'entrée dans le mode est annoncée par le changement de son texte.
export function BandeauFormation({ actif, surQuitter }: { actif: boolean; surQuitter: () => void }) {
  return (
    <div class={actif ? 'bandeau bandeau-formation' : undefined}>
      <span role="status">{actif ? 'Mode formation — Données fictives isolées' : ''}</span>
      {actif && (
        <button type="button" class="bouton bouton-discret" onClick={surQuitter}>
          Revenir au mode opérationnel
        </button>
      )}
    </div>
  );
}
