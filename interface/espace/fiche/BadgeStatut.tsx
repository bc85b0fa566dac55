// Badge coloré d'un statut (texte blanc).
import { teinteStatut } from '../format/couleurs-statut';

export function BadgeStatut({ statut }: { statut: unknown }) {
  const texte = statut === undefined || statut === null ? '' : String(statut);
  if (texte === '') return null;
  return (
    <span class="nk-badge" style={{ background: teinteStatut(texte) }}>
      {texte}
    </span>
  );
}
