// Hypothèses réglables : curseurs et épargne mensuelle saisie.
import { BORNES, type Hypotheses } from './hypotheses';

interface Proprietes {
  h: Hypotheses;
  epargneFiches: number;
  changer: (h: Partial<Hypotheses>) => void;
  retablir: () => void;
  formater: (v: number) => string;
}

const CURSEURS: [keyof typeof BORNES, string, (v: number) => string][] = [
  ['rendement', 'Rendement annuel', (v) => `${String(v).replace('.', ',')} %`],
  ['inflation', 'Inflation annuelle', (v) => `${String(v).replace('.', ',')} %`],
  ['volatilite', 'Volatilité annuelle', (v) => `${v} %`],
  ['dureeRetraite', 'Durée de la retraite', (v) => `${v} ans`],
];

export function PanneauHypotheses({ h, epargneFiches, changer, retablir, formater }: Proprietes) {
  return (
    <fieldset class="hypotheses-projection">
      <legend>Hypothèses (gardées sur cet appareil)</legend>
      {CURSEURS.map(([cle, libelle, afficher]) => {
        const [min, max, pas] = BORNES[cle];
        return (
          <label key={cle} class="curseur-hypothese">
            <span>
              {libelle} : <output data-hypothese={cle}>{afficher(h[cle])}</output>
            </span>
            <input
              type="range"
              name={cle}
              min={min}
              max={max}
              step={pas}
              value={h[cle]}
              onInput={(e) => changer({ [cle]: Number(e.currentTarget.value) })}
            />
          </label>
        );
      })}
      <label class="curseur-hypothese">
        <span>Épargne mensuelle (vide : moyenne des 12 derniers mois, {formater(epargneFiches)})</span>
        <input
          type="text"
          inputMode="numeric"
          name="epargneSaisie"
          value={h.epargneSaisie ?? ''}
          placeholder={String(epargneFiches)}
          onInput={(e) => {
            const t = e.currentTarget.value.replace(/\s/g, '');
            changer({ epargneSaisie: /^\d+$/.test(t) ? Number(t) : null });
          }}
        />
      </label>
      <button type="button" class="bouton" onClick={retablir}>
        Rétablir les valeurs par défaut
      </button>
    </fieldset>
  );
}
