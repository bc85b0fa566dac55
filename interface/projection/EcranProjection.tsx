// Écran « Projection retraite » : plan, hypothèses, chiffres, phrase de synthèse, graphiques, PDF.
import { useMemo, useRef, useState } from 'preact/hooks';
import { formaterMontant } from '../espace/format/montants';
import type { ProprietesEcran } from '../shell/ecrans';
import { ChiffresProjection } from './ChiffresProjection';
import { contenuPdfProjection } from './contenu-pdf';
import { exporterProjectionPdf, imageGraphique } from './export-projection';
import { GraphiquesProjection } from './GraphiquesProjection';
import { PanneauHypotheses } from './PanneauHypotheses';
import { phraseProjection } from './phrase';
import { useProjection } from './use-projection';
import './projection.css';

export function EcranProjection({ racine }: ProprietesEcran) {
  const p = useProjection(racine);
  const devise = racine.structure.devise;
  const formater = useMemo(() => (v: number) => formaterMontant(v, devise), [devise]);
  const zone = useRef<HTMLElement>(null);
  const [message, setMessage] = useState('');
  const [export_, setExport] = useState(false);
  const { resultat: r, donnees: d } = p;
  const phrase = r && d ? phraseProjection(r, d.texteDateCible, formater) : '';

  const exporter = async () => {
    if (!r || !d || !zone.current) return;
    setExport(true);
    const doc = contenuPdfProjection({ r, d, h: p.hypotheses, epargne: p.epargne, phrase, formater, organisme: racine.structure.nomOrganisme, aujourdhui: p.aujourdhui });
    const image = imageGraphique(zone.current, 'graphique-capital');
    const res = await exporterProjectionPdf({ ...doc, ...(image ? { image } : {}) }, `Projection-retraite-${d.code}.pdf`);
    setMessage(res.message);
    setExport(false);
  };

  return (
    <section ref={zone} class="ecran-projection" aria-labelledby="projection-titre">
      <h2 id="projection-titre">Plan, hypothèses et graphiques</h2>
      {racine.modeFormation && <p class="note-projection">Mode formation : projection calculée sur les fiches d'entraînement.</p>}
      {p.erreur && (
        <p class="ligne-erreur" role="alert">
          {p.erreur}
        </p>
      )}
      {p.chargement && <p>Calcul de la projection…</p>}
      {!p.chargement && !p.erreur && p.plans.length === 0 && (
        <div class="projection-vide">
          <p>Aucun plan retraite : créez d'abord un objectif dans le module « Objectifs et plans retraite ».</p>
          <button type="button" class="bouton bouton-primaire" onClick={() => racine.ouvrirModule('module1')}>
            Ouvrir les objectifs
          </button>
        </div>
      )}
      {p.plans.length > 0 && (
        <label class="choix-plan">
          <span>Plan retraite</span>
          <select value={p.code} onChange={(e) => p.choisirPlan(e.currentTarget.value)}>
            {p.plans.map((pl) => (
              <option key={pl.code} value={pl.code}>
                {pl.code} — {pl.intitule}
              </option>
            ))}
          </select>
        </label>
      )}
      {r && d && (
        <>
          <p class="phrase-projection" data-testid="phrase-projection" aria-live="polite">
            {phrase}
          </p>
          {!d.dateCible && <p class="note-projection">Date cible absente ou illisible : projection à la date du jour.</p>}
          <div class="disposition-projection">
            <PanneauHypotheses
              h={p.hypotheses}
              epargneFiches={d.epargneMensuelle}
              changer={p.changerHypotheses}
              retablir={p.retablirHypotheses}
              formater={formater}
            />
            <ChiffresProjection r={r} epargne={p.epargne} formater={formater} />
          </div>
          <GraphiquesProjection r={r} d={d} anneeDepart={p.aujourdhui.annee} theme={racine.theme} formater={formater} />
          <div class="rangee-boutons">
            <button type="button" class="bouton bouton-primaire" disabled={export_} onClick={() => void exporter()}>
              Exporter en PDF
            </button>
            <button type="button" class="bouton" onClick={() => window.print()}>
              Imprimer
            </button>
          </div>
          <p class={message ? 'note-projection' : 'note-projection-vide'} role="status">
            {message}
          </p>
        </>
      )}
    </section>
  );
}
