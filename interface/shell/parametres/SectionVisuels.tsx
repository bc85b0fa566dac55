import { champsVisuel, type Visuel } from './identite';
import type { Structure } from '../../identite/structure';

const LIGNES: ReadonlyArray<{ visuel: Visuel; importer: string; case: string; apercu: string }> = [
  { visuel: 'logo', importer: 'Importer mon logo', case: 'Afficher mon logo sur les PDF', apercu: 'Logo importé' },
  { visuel: 'signature', importer: 'Importer ma signature', case: 'Apposer ma signature', apercu: 'Signature importée' },
  { visuel: 'cachet', importer: 'Importer mon cachet', case: 'Apposer mon cachet', apercu: 'Cachet importé' },
];

// Logo, signature et cachet des documents A4.
export function SectionVisuels({
  structure,
  surImport,
  surDrapeau,
  surManuscrit,
}: {
  structure: Structure;
  surImport: (visuel: Visuel, fichier: File) => void;
  surDrapeau: (visuel: Visuel, actif: boolean) => void;
  surManuscrit: () => void;
}) {
  return (
    <section id="section-visuels" class="section-parametres" aria-labelledby="titre-visuels">
      <h2 id="titre-visuels">Logo, signature et cachet client sur vos documents A4 (UNI-17)</h2>
      {LIGNES.map((l) => {
        const { image, drapeau } = champsVisuel(l.visuel);
        const src = structure[image];
        const idFichier = `param-fichier-${l.visuel}`;
        return (
          <div key={l.visuel} class="ligne-visuel">
            <label class="bouton" for={idFichier} tabIndex={0} onKeyDown={(e) => {
              if (e.key === 'Enter' || e.key === ' ') {
                e.preventDefault();
                document.getElementById(idFichier)?.click();
              }
            }}>
              {l.importer}
            </label>
            <input
              id={idFichier}
              class="fichier-cache"
              type="file"
              accept="image/png,image/jpeg,image/webp"
              tabIndex={-1}
              onChange={(e) => {
                const champ = e.currentTarget;
                const fichier = champ.files?.[0];
                champ.value = ''; // le même fichier pourra être choisi de nouveau
                if (fichier) surImport(l.visuel, fichier);
              }}
            />
            <label class="case">
              <input type="checkbox" checked={structure[drapeau]} onChange={(e) => surDrapeau(l.visuel, e.currentTarget.checked)} />
              {l.case}
            </label>
            {src && <img class="vignette" src={src} alt={l.apercu} height={34} />}
          </div>
        );
      })}
      <div class="rangee-boutons">
        <button type="button" class="bouton" onClick={surManuscrit}>
          Retour au manuscrit
        </button>
      </div>
    </section>
  );
}
