// Paquets de synchronisation hors réseau, en bas de l'écran Équipe.
import type { ContexteRacine } from '../ecrans/ecrans';
import { usePaquets } from './use-paquets';
import '../sauvegarde/sauvegarde.css';

export function BoutonsPaquets({ racine }: { racine: ContexteRacine }) {
  const p = usePaquets(racine);
  return (
    <section class="carte paquets-carte" aria-labelledby="titre-paquets">
      <h2 id="titre-paquets">Synchronisation par fichier</h2>
      <div class="rangee-boutons">
        <button type="button" class="bouton" disabled={p.enCours} onClick={() => void p.exporter()}>
          Exporter paquet sync (.json)
        </button>
        <label class={`bouton champ-fichier${p.enCours ? ' champ-fichier-inactif' : ''}`}>
          Importer paquet sync (.json)
          <input
            type="file"
            accept="application/json,.json"
            class="sr-seulement"
            disabled={p.enCours}
            onChange={(e) => void p.importer(e.currentTarget)}
          />
        </label>
      </div>
    </section>
  );
}
