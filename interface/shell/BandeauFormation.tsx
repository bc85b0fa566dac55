// Bandeau du mode formation.
export function BandeauFormation({ surQuitter }: { surQuitter: () => void }) {
  return (
    <div class="bandeau bandeau-formation" role="status">
      <span>Mode formation — Données fictives isolées</span>
      <button type="button" class="bouton bouton-discret" onClick={surQuitter}>
        Revenir au mode opérationnel
      </button>
    </div>
  );
}
