// Écran « Projection retraite » : plan, phrase de synthèse, hypothèses, chiffres, ce qui change
// la réponse, revenus et actifs, graphiques, PDF.
import { useMemo, useRef, useState } from 'preact/hooks';
import { formaterMontant } from '../espace/format/montants';
import type { ProprietesEcran } from '../ecrans/ecrans';
import { chiffresProjection } from './chiffres';
import { ChiffresProjection } from './ChiffresProjection';
import { contenuPdfProjection } from './contenu-pdf';
import { exporterProjectionPdf } from './export-projection';
import { GraphiquesProjection } from './GraphiquesProjection';
import { svgGraphique } from './graphiques/graphique-pdf';
import { graphiqueCapital, type OptionsCapital } from './graphiques/series';
import { PanneauHypotheses } from './PanneauHypotheses';
import { debutRetraite, phraseProjection } from './phrase';
import { contextePhrase } from './synthese';
import { TableauSensibilites } from './TableauSensibilites';
import { TablesPlan } from './TablesPlan';
import { useProjection } from './use-projection';
import './projection.css';

export function EcranProjection({ racine }: ProprietesEcran) {
  const p = useProjection(racine);
  const devise = racine.structure.devise;
  const formater = useMemo(() => (v: number) => formaterMontant(v, devise), [devise]);
  const zone = useRef<HTMLElement>(null);
  const [message, setMessage] = useState('');
  const [export_, setExport] = useState(false);
  const { resultat: r, donnees: d, cadrage: c, hypotheses: h } = p;

  const contexte = useMemo(
    () => (r && d && c ? contextePhrase({ r, d, cadrage: c, h, aujourdhui: p.aujourdhui, departRepousse: p.departRepousse, formater }) : null),
    [r, d, c, h, p.aujourdhui, p.departRepousse, formater],
  );
  const phrase = r && contexte ? phraseProjection(r, contexte) : '';
  const chiffres = useMemo(
    () =>
      r && d && c && contexte
        ? chiffresProjection({ r, d, cadrage: c, epargneSaisie: h.epargneSaisie, nominal: h.nominal, formater, contexte, avecSimulation: true })
        : [],
    [r, d, c, contexte, h.epargneSaisie, h.nominal, formater],
  );
  const options: OptionsCapital | null = useMemo(
    () =>
      d && c
        ? { cible: d.capitalCible, aujourdhui: p.aujourdhui, inflation: h.inflation / 100, nominal: h.nominal, avecBande: true, depart: debutRetraite({ dateCible: d.dateCible, aujourdhui: p.aujourdhui, cadrage: c }) }
        : null,
    [d, c, p.aujourdhui, h.inflation, h.nominal],
  );

  const exporter = async () => {
    if (!r || !d || !c || !options || !zone.current) return;
    setExport(true);
    const doc = contenuPdfProjection({ r, d, h, chiffres, sensibilites: p.sensibilites, phrase, formater, organisme: racine.structure.nomOrganisme, aujourdhui: p.aujourdhui, options });
    // dessin vectoriel aux couleurs du papier (l'image de l'écran garderait celles du thème, sans dates ni légende)
    const graphique = svgGraphique(graphiqueCapital(r, options, formater));
    const res = await exporterProjectionPdf({ ...doc, graphique }, `Projection-retraite-${d.code}.pdf`);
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
      {p.chargement && <p role="status">Calcul de la projection…</p>}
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
      {d && p.refus && (
        <p class="ligne-erreur" role="alert" data-testid="refus-date-cible">
          {p.refus}
        </p>
      )}
      {r && d && c && options && p.entrees && !p.refus && (
        <div class="resultats-projection" aria-busy={p.calculEnCours}>
          <p class="note-projection calcul-en-cours" role="status">
            {p.calculEnCours ? 'Calcul… (les chiffres ci-dessous sont ceux d’avant le dernier changement)' : ''}
          </p>
          <p class="phrase-projection" data-testid="phrase-projection" aria-live="polite">
            {phrase}
          </p>
          <p class="note-projection">
            Montants en monnaie d'aujourd'hui (inflation de {String(h.inflation).replace('.', ',')} % par an déduite)
            {h.nominal ? ', sauf le capital et la rente, montrés en monnaie de chaque année' : ''}.
          </p>
          <div class="disposition-projection">
            <PanneauHypotheses h={h} effortContrats={d.effortMensuelContrats} changer={p.changerHypotheses} retablir={p.retablirHypotheses} formater={formater} />
            <ChiffresProjection chiffres={chiffres} />
          </div>
          <TableauSensibilites lignes={p.sensibilites} chemins={r.chemins} formater={formater} />
          <TablesPlan d={d} h={h} changer={p.changerHypotheses} formater={formater} />
          <GraphiquesProjection r={r} d={d} versements={p.entrees.versements} options={options} theme={racine.theme} formater={formater} devise={devise} garantisArretes={c.garantisArretes} />
          <div class="rangee-boutons">
            <button type="button" class="bouton bouton-primaire" disabled={export_ || p.calculEnCours} onClick={() => void exporter()}>
              Exporter en PDF
            </button>
            <button type="button" class="bouton" onClick={() => window.print()}>
              Imprimer
            </button>
          </div>
          <p class={message ? 'note-projection' : 'note-projection-vide'} role="status">
            {message}
          </p>
        </div>
      )}
    </section>
  );
}
