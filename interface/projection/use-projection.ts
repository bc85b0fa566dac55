// État de l'écran « Projection retraite » et de la carte : fiches, plan choisi, hypothèses,
// résultat du moteur calculé hors du fil (fil-projection.ts), sensibilités. Pendant un calcul,
// le résultat précédent reste affiché avec « Calcul… » ; le dernier changement gagne.
import { useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { stockageLocal } from '../documents/stockage-cle-valeur';
import type { ContexteRacine } from '../ecrans/ecrans';
import { donneesPlan, plansDisponibles, type TablesProjection } from './donnees-plan';
import type { CalculProjection } from './calcul-projection';
import { ouvrirFilProjection, type FilProjection } from './fil-projection';
import { ecrireHypotheses, HYPOTHESES_DEFAUT, lireHypotheses, type Hypotheses } from './hypotheses';
import { lireTablesProjection } from './lecture-tables';
import type { DateCivile } from './noyau';
import { refusDateCible } from './synthese';

export const CHEMINS = 10_000;
export const GRAINE = 20_260_101;

/** Durée d'une étape, relevée par bench/projection (lecture des fiches, calcul). */
function mesurer(nom: string, debut: number): void {
  try {
    performance.measure(nom, { start: debut, end: performance.now() });
  } catch {
    // mesures indisponibles : rien à relever
  }
}

export const dateDuJour = (d = new Date()): DateCivile => ({ jour: d.getDate(), mois: d.getMonth() + 1, annee: d.getFullYear() });

/**
 * `pourCarte` : carte du tableau de bord, premier plan seulement, sans sensibilités ; même
 * simulation que l'écran (même phrase, probabilité comprise).
 */
export function useProjection(racine: Pick<ContexteRacine, 'modeFormation' | 'tablesPrincipal'>, pourCarte = false) {
  const [tables, setTables] = useState<TablesProjection | null>(null);
  const [erreur, setErreur] = useState('');
  const fil = useRef<FilProjection | null>(null);
  const [calcul, setCalcul] = useState<{ code: string; c: CalculProjection | null } | null>(null);
  const [enCours, setEnCours] = useState(false);
  const [code, setCode] = useState('');
  const [hypotheses, setHypotheses] = useState<Hypotheses>(() => lireHypotheses(stockageLocal()));
  const aujourdhui = useMemo(() => dateDuJour(), []);

  useEffect(() => {
    let actif = true;
    const debut = performance.now();
    lireTablesProjection(racine.modeFormation, racine.tablesPrincipal, pourCarte).then(
      (t) => {
        mesurer(`projection:${pourCarte ? 'carte' : 'ecran'}:lecture`, debut);
        if (actif) setTables(t);
      },
      (e: unknown) => actif && setErreur(`Projection impossible : ${e instanceof Error ? e.message : String(e)}`),
    );
    return () => {
      actif = false;
    };
  }, [racine.modeFormation, racine.tablesPrincipal, pourCarte]);

  const plans = useMemo(() => (tables ? plansDisponibles(tables.plans) : []), [tables]);
  const codeEffectif = plans.some((p) => p.code === code) ? code : (plans[0]?.code ?? '');
  const donnees = useMemo(
    () => (tables && codeEffectif ? donneesPlan(tables, codeEffectif, aujourdhui) : null),
    [tables, codeEffectif, aujourdhui],
  );
  useEffect(() => {
    const f = ouvrirFilProjection(pourCarte ? 'carte' : 'ecran');
    fil.current = f;
    return () => f.fermer();
  }, []);
  const refus = donnees ? refusDateCible(donnees) : null;
  useEffect(() => {
    const f = fil.current;
    if (!f || !donnees) return;
    setEnCours(true);
    const debut = performance.now();
    f.calculer({ donnees, hypotheses, aujourdhui, chemins: CHEMINS, graine: GRAINE, avecSensibilites: !pourCarte }).then(
      (c) => {
        if (c === undefined) return;  // remplacé par une demande plus récente
        mesurer(`projection:${pourCarte ? 'carte' : 'ecran'}:calcul`, debut);
        setCalcul({ code: donnees.code, c });
        setEnCours(false);
      },
      (e: unknown) => {
        setErreur(`Projection impossible : ${e instanceof Error ? e.message : String(e)}`);
        setEnCours(false);
      },
    );
  }, [donnees, hypotheses, aujourdhui, pourCarte]);
  // le calcul d'un autre plan n'est jamais montré pour celui-ci
  const courant = calcul && donnees && calcul.code === donnees.code ? calcul : null;
  const c = courant?.c ?? null;

  const changerHypotheses = (h: Partial<Hypotheses>) => {
    setHypotheses((avant) => {
      const apres = { ...avant, ...h };
      ecrireHypotheses(stockageLocal(), apres);
      return apres;
    });
  };

  return {
    /** Fiches pas encore lues, ou premier calcul du plan pas encore rendu. */
    chargement: !erreur && (!tables || (donnees !== null && courant === null)),
    /** Un calcul est en route : le résultat montré est celui d'avant. */
    calculEnCours: enCours,
    erreur: erreur || c?.erreur || '',
    refus,
    plans,
    code: codeEffectif,
    choisirPlan: setCode,
    donnees,
    hypotheses,
    cadrage: c?.cadrage ?? null,
    entrees: c?.entrees ?? null,
    changerHypotheses,
    retablirHypotheses: () => changerHypotheses({ ...HYPOTHESES_DEFAUT, actifs: hypotheses.actifs, revenusArretes: hypotheses.revenusArretes }),
    resultat: c?.resultat ?? null,
    departRepousse: c?.departRepousse ?? null,
    sensibilites: c?.sensibilites ?? [],
    aujourdhui,
  };
}
