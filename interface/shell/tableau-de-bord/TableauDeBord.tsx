import { lazy, Suspense } from 'preact/compat';
import { useState } from 'preact/hooks';
import { paysDuCode } from '../../espace/format/pays';
import { texteErreur } from '../../hote/pont-hote';
import { MODULES } from '../../modules/registre';
import { libelleRole } from '../../securite/roles';
import { genererExemples } from '../../stockage/exemples';
import { totalFiches } from './compter-fiches';
import { useMarquePeinte } from '../../ui/use-marque-peinte';
import type { ProprietesEcran } from '../../ecrans/ecrans';
import { Icone } from '../../ui/Icone';

// Carte de la projection retraite, chargée à part (moteur wasm et graphiques).
const CarteProjection = lazy(() => import('../../projection/CarteProjection').then((m) => ({ default: m.CarteProjection })));

// Tableau de bord : identité, exemples, chiffres clés et accès rapide aux modules.
export function TableauDeBord({ racine }: ProprietesEcran) {
  const { structure, compte, nombresFiches, estTelephone } = racine;
  const [enCours, setEnCours] = useState(false);
  const [erreur, setErreur] = useState('');
  const total = totalFiches(nombresFiches);
  const comptes = Object.keys(nombresFiches).length > 0;
  useMarquePeinte('nakori:tableau-de-bord');
  const faits = [paysDuCode(structure.paysCode).nom, structure.devise];
  const role = `(${libelleRole(compte.role)})`;

  const chargerExemples = async () => {
    setEnCours(true);
    setErreur('');
    try {
      await genererExemples(racine.utilisateur);
    } catch (e) {
      setErreur(`Chargement des exemples impossible : ${texteErreur(e)}`);
    }
    setEnCours(false);
    racine.donneesModifiees();
  };

  return (
    <section class="tableau-de-bord" aria-labelledby="tdb-titre">
      <h1 id="tdb-titre" class="titre-tableau-de-bord">
        Tableau de bord — {structure.nomOrganisme}
      </h1>
      {estTelephone ? (
        <ul class="puces-faits">
          {faits.map((f) => (
            <li key={f} class="puce">
              {f}
            </li>
          ))}
          <li class="puce">
            <strong>{compte.nom_complet}</strong> {role}
          </li>
        </ul>
      ) : (
        <p class="ligne-faits">
          {faits.join(' · ')} · <strong>{compte.nom_complet}</strong> {role}
        </p>
      )}

      <div class="rangee-boutons">
        {comptes && total === 0 && racine.droits.peutEcrire && !racine.estSecondaire && (
          <button type="button" class="bouton bouton-primaire" disabled={enCours} onClick={chargerExemples}>
            Charger des exemples (5 modules)
          </button>
        )}
        {racine.ecranExiste('aide') && (
          <button type="button" class="bouton" onClick={() => racine.ouvrirEcran('aide')}>
            <Icone nom="aide" taille={16} /> Guide interactif
          </button>
        )}
      </div>
      {erreur && (
        <p class="ligne-erreur" role="alert">
          {erreur}
        </p>
      )}

      <div class="cartes-indicateurs">
        <div class="carte-indicateur">
          <span class="indicateur-libelle">Total enregistrements</span>
          <strong class="indicateur-valeur" data-testid="total-enregistrements">
            {comptes ? total : '…'}
          </strong>
        </div>
        <div class="carte-indicateur">
          <span class="indicateur-libelle">Modules intégrés</span>
          <strong class="indicateur-valeur">{MODULES.length}</strong>
        </div>
        {racine.estSecondaire && (
          <div class="carte-indicateur">
            <span class="indicateur-libelle">Mode collaborateur</span>
            <strong class="indicateur-valeur">{racine.enLigne ? 'Wi-Fi synchronisé' : 'Hors ligne'}</strong>
          </div>
        )}
      </div>

      <h2>Accès rapide aux cinq modules</h2>
      <div class="acces-rapide">
        {MODULES.map((m) => (
          <button key={m.id} type="button" class="bouton-module" data-module={m.id} onClick={() => racine.ouvrirModule(m.id)}>
            <Icone nom={m.icone} taille={24} />
            <span class="bouton-module-nom">{estTelephone ? m.nomCourt : m.nom}</span>
            <span
              class="pastille-nombre"
              aria-label={nombresFiches[m.id] === undefined ? 'fiches en cours de comptage' : `${nombresFiches[m.id]} fiches`}
            >
              {nombresFiches[m.id] ?? '…'}
            </span>
          </button>
        ))}
      </div>

      {comptes && total > 0 && (
        <Suspense fallback={null}>
          <CarteProjection racine={racine} />
        </Suspense>
      )}
    </section>
  );
}
