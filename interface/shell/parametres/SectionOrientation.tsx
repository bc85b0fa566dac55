import { useState } from 'preact/hooks';
import {
  definirOrientation,
  LIBELLES_COURTS_ORIENTATION,
  lireOrientations,
  reinitialiserOrientations,
  type Orientation,
} from '../../documents/orientations';
import { SelecteurOrientation } from '../../documents/SelecteurOrientation';

const CLASSES = { groupe: 'selecteur-orientation', legende: 'selecteur-legende', recommande: 'selecteur-recommande', bouton: 'bouton', choisi: 'bouton-primaire' };

const LIGNES = [
  { sorte: 'fiche', libelle: 'Fiches individuelles', message: 'Orientation des fiches individuelles enregistrée' },
  { sorte: 'liste', libelle: 'États récapitulatifs & tableaux', message: 'Orientation des états récapitulatifs enregistrée' },
  { sorte: 'vierge', libelle: 'Fiches vierges terrain (PDF)', message: 'Orientation des fiches vierges enregistrée' },
] as const;

// Orientation par défaut des impressions et des PDF (mémorisée sur l'appareil).
export function SectionOrientation({ surMessage }: { surMessage: (texte: string) => void }) {
  const [prefs, setPrefs] = useState(() => lireOrientations());
  const choisir = (ligne: (typeof LIGNES)[number], o: Orientation) => {
    setPrefs(definirOrientation(ligne.sorte, o));
    surMessage(`${ligne.message} : ${LIBELLES_COURTS_ORIENTATION[o]}.`);
  };
  return (
    <section id="section-orientation" class="section-parametres" aria-labelledby="titre-orientation">
      <h2 id="titre-orientation">Orientation par défaut des impressions et exports PDF</h2>
      <p>
        Choisissez l'orientation mémorisée (Portrait ou Paysage) pour vos impressions directes et fichiers PDF. Vous pouvez aussi la
        modifier à tout moment juste avant d'imprimer ou d'exporter.
      </p>
      {LIGNES.map((l) => (
        <div key={l.sorte} class="ligne-orientation">
          <span class="ligne-orientation-libelle" id={`param-orientation-${l.sorte}-libelle`}>
            {l.libelle}
          </span>
          <SelecteurOrientation
            classes={CLASSES}
            sorteRecommandee={l.sorte}
            valeur={prefs[l.sorte]}
            prefixe={`param-orientation-${l.sorte}`}
            idLibelle={`param-orientation-${l.sorte}-libelle`}
            surChoix={(o) => choisir(l, o)}
          />
        </div>
      ))}
      <div class="rangee-boutons">
        <button
          type="button"
          class="bouton"
          onClick={() => {
            setPrefs(reinitialiserOrientations());
            surMessage('Orientations recommandées rétablies (Portrait pour fiches, Paysage pour états et fiches vierges).');
          }}
        >
          Rétablir les recommandations (Portrait / Paysage)
        </button>
      </div>
    </section>
  );
}
