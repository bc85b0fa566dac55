// Dialogue « Résolution de conflit de synchronisation », monté une fois par le cadre.
import { useRacine } from '../shell/contexte-racine';
import { Dialogue } from '../shell/Dialogue';
import { Icone } from '../shell/Icone';
import { badgeSource, lignesComparaison, nomModuleConflit, titreConflits, versionAffichee } from './comparaison-conflit';
import { useConflits } from './use-conflits';
import './sauvegarde.css';

export function DialogueConflits() {
  const c = useConflits(useRacine());
  const conflit = c.premier;
  if (!conflit) return null;
  const lignes = lignesComparaison(conflit);
  return (
    <Dialogue libelle="Résolution de conflit de synchronisation" titre={titreConflits(c.nombre)} surFermer={c.reporter}>
      <div class="conflit-tete">
        <p class="conflit-ligne">
          Module : {nomModuleConflit(conflit)} · Fiche {conflit.id.slice(0, 12)}{' '}
          <span class={`conflit-badge conflit-badge-${conflit.source}`}>{badgeSource(conflit)}</span>
        </p>
        <button type="button" class="bouton bouton-discret" disabled={c.enCours} onClick={c.reporter}>
          <Icone nom="fermer" taille={16} />
          Reporter
        </button>
      </div>
      <p>
        Cette fiche a été modifiée en parallèle sur deux appareils. Comparez les champs ci-dessous et choisissez la version à
        conserver : aucune donnée n'est écrasée silencieusement.
      </p>
      <div class="conflit-cadre-tableau">
        <table class="conflit-tableau">
          <thead>
            <tr>
              <th scope="col">Champ</th>
              <th scope="col">Ma version locale (v{versionAffichee(conflit.local)})</th>
              <th scope="col">Version distante / Maître (v{versionAffichee(conflit.distant)})</th>
            </tr>
          </thead>
          <tbody>
            {lignes.map((l) => (
              <tr key={l.cle} class={l.differe ? 'conflit-differe' : undefined}>
                <th scope="row">{l.libelle}</th>
                <td>{l.local}</td>
                <td>{l.distant}</td>
              </tr>
            ))}
          </tbody>
        </table>
      </div>
      {c.erreur && (
        <p class="ligne-erreur" role="alert">
          {c.erreur}
        </p>
      )}
      <div class="rangee-boutons">
        <button type="button" class="bouton" disabled={c.enCours} onClick={() => void c.repondre('distant')}>
          Prendre la version distante
        </button>
        <button type="button" class="bouton bouton-primaire" disabled={c.enCours} onClick={() => void c.repondre('local')}>
          Garder ma version locale
        </button>
      </div>
    </Dialogue>
  );
}
