// Hypothèses réglables : curseurs, âge, épargne saisie, monnaie d'affichage.
import { useState } from 'preact/hooks';
import { AGE_MAX, AGE_MIN, BORNES, type Hypotheses } from './hypotheses';
import { lireEpargneSaisie } from './saisie-epargne';

interface Proprietes {
  h: Hypotheses;
  effortContrats: number;
  changer: (h: Partial<Hypotheses>) => void;
  retablir: () => void;
  formater: (v: number) => string;
}

const pourcent = (v: number) => `${String(v).replace('.', ',')} %`;

const CURSEURS: [keyof typeof BORNES, string, (v: number) => string][] = [
  ['rendement', 'Rendement annuel', pourcent],
  ['inflation', 'Inflation annuelle', pourcent],
  ['volatilite', 'Volatilité annuelle', (v) => `${v} %`],
  ['dureeRetraite', 'Durée de la retraite (sans âge)', (v) => `${v} ans`],
  ['ageFin', "L'argent doit durer jusqu'à", (v) => `${v} ans`],
];

const entier = (t: string): number | null => {
  const s = t.replace(/\s/g, '');
  return /^\d+$/.test(s) ? Number(s) : null;
};

export function PanneauHypotheses({ h, effortContrats, changer, retablir, formater }: Proprietes) {
  const avecAge = h.ageActuel !== null;
  // texte tapé gardé tel quel : « 4 » en route vers « 45 » n'est pas effacé
  const [texteAge, setTexteAge] = useState(h.ageActuel === null ? '' : String(h.ageActuel));
  const ageRefuse = texteAge.trim() !== '' && h.ageActuel === null;
  const [texteEpargne, setTexteEpargne] = useState(h.epargneSaisie === null ? '' : String(h.epargneSaisie));
  const devise = formater(0).replace(/^0\s*/, '');
  const refusEpargne = lireEpargneSaisie(texteEpargne, devise).erreur;
  return (
    <fieldset class="hypotheses-projection">
      <legend>Hypothèses (gardées sur cet appareil)</legend>
      <label class="curseur-hypothese">
        <span>Votre âge aujourd'hui (vide : durée de retraite choisie)</span>
        <input
          type="text"
          inputMode="numeric"
          name="ageActuel"
          value={texteAge}
          aria-describedby="aide-age"
          aria-invalid={ageRefuse}
          onInput={(e) => {
            setTexteAge(e.currentTarget.value);
            const a = entier(e.currentTarget.value);
            changer({ ageActuel: a !== null && a >= AGE_MIN && a <= AGE_MAX ? a : null });
          }}
        />
        <small id="aide-age" class="indicateur-note">
          {ageRefuse ? `Âge non pris en compte : tapez un nombre entier de ${AGE_MIN} à ${AGE_MAX}.` : `De ${AGE_MIN} à ${AGE_MAX} ans.`}
        </small>
      </label>
      {CURSEURS.filter(([cle]) => (avecAge ? cle !== 'dureeRetraite' : cle !== 'ageFin')).map(([cle, libelle, afficher]) => {
        const [min, max, pas] = BORNES[cle];
        return (
          <label key={cle} class="curseur-hypothese">
            <span>
              {libelle} : <output data-hypothese={cle}>{afficher(h[cle])}</output>
            </span>
            <input type="range" name={cle} min={min} max={max} step={pas} value={h[cle]} onInput={(e) => changer({ [cle]: Number(e.currentTarget.value) })} />
          </label>
        );
      })}
      <label class="curseur-hypothese">
        <span>Épargne mensuelle (vide : versements prévus des contrats, effort actuel {formater(effortContrats)})</span>
        <input
          type="text"
          inputMode="numeric"
          name="epargneSaisie"
          value={texteEpargne}
          placeholder="versements des contrats"
          aria-describedby={refusEpargne ? 'aide-epargne' : undefined}
          aria-invalid={refusEpargne !== null}
          onInput={(e) => {
            setTexteEpargne(e.currentTarget.value);
            changer({ epargneSaisie: lireEpargneSaisie(e.currentTarget.value, devise).valeur });
          }}
        />
        {refusEpargne && (
          <small id="aide-epargne" class="ligne-erreur" role="alert">
            {refusEpargne}
          </small>
        )}
      </label>
      <label class="case-hypothese">
        <input type="checkbox" name="nominal" checked={h.nominal} onChange={(e) => changer({ nominal: e.currentTarget.checked })} />
        <span>Montrer le capital et la rente en monnaie de chaque année (sinon : monnaie d'aujourd'hui)</span>
      </label>
      <button
        type="button"
        class="bouton"
        onClick={() => {
          setTexteAge('');
          setTexteEpargne('');
          retablir();
        }}
      >
        Rétablir les valeurs par défaut
      </button>
    </fieldset>
  );
}
