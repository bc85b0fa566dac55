// Dialogue « Résolution de conflit de synchronisation », monté une fois par le cadre : en-tête et
// choix toujours visibles, seul le tableau défile.
import { useRacine } from '../ecrans/contexte-racine';
import { Dialogue } from '../ui/Dialogue';
import { Icone } from '../ui/Icone';
import { presenterConflit, titreConflits } from './comparaison-conflit';
import { useConflits } from './use-conflits';
import '../sauvegarde/sauvegarde.css';

export function DialogueConflits() {
  const racine = useRacine();
  const c = useConflits(racine);
  const conflit = c.premier;
  if (!conflit) return null;
  const p = presenterConflit(conflit, racine.structure.devise);
  return (
    <Dialogue libelle="Résolution de conflit de synchronisation" titre={titreConflits(c.nombre)} surFermer={c.reporter} classe="dialogue-conflit">
      <div class="conflit-tete">
        <p class="conflit-ligne">
          Module : {p.module} · Fiche <strong class="conflit-fiche">{p.fiche}</strong>{' '}
          <span class={`conflit-badge conflit-badge-${conflit.source}`}>{p.badge}</span>
        </p>
        <button type="button" class="bouton bouton-discret" disabled={c.enCours} onClick={c.reporter}>
          <Icone nom="fermer" taille={16} />
          Reporter
        </button>
      </div>
      <div class="conflit-corps" tabIndex={0} aria-label="Comparaison des versions">
        <p class="conflit-texte">{p.texte}</p>
        <table class={`conflit-tableau conflit-colonnes-${p.colonnes.length}`}>
          <thead>
            <tr>
              <th scope="col">Champ</th>
              {p.colonnes.map((col) => (
                <th scope="col" key={col.cote}>
                  {col.titre}
                  {col.auteur && <span class="conflit-auteur">{col.auteur}</span>}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {p.lignes.map((l) => (
              <tr key={l.cle} class={l.differe ? 'conflit-differe' : undefined}>
                <th scope="row">{l.libelle}</th>
                {p.colonnes.map((col) => (
                  <td key={col.cote} class={l.insecable[col.cote] ? 'conflit-insecable' : undefined}>
                    {l[col.cote]}
                  </td>
                ))}
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      <div class="conflit-pied">
        {c.erreur && (
          <p class="ligne-erreur" role="alert">
            {c.erreur}
          </p>
        )}
        <div class="rangee-boutons">
          {p.boutons.map((b) => (
            <button
              type="button"
              key={b.choix}
              class={b.primaire ? 'bouton bouton-primaire' : 'bouton'}
              disabled={c.enCours}
              onClick={() => void c.repondre(b.choix)}
            >
              {b.libelle}
            </button>
          ))}
        </div>
      </div>
    </Dialogue>
  );
}
