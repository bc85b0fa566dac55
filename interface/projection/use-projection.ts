// État de l'écran « Projection retraite » et de la carte : fiches, plan choisi, hypothèses,
// résultat du moteur calculé hors du fil (fil-projection.ts), sensibilités. Pendant un calcul,
// le résultat précédent reste affiché avec « Calcul… » ; le dernier changement gagne.
// Lecture et calcul lancés dès le rendu (effets de mise en page), sans attendre une image par
// étape : la carte d'un tableau de bord revisité sans changement s'affiche à l'image suivante.
import { useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import { stockageLocal } from '../stockage/cle-valeur';
import type { ContexteRacine } from '../ecrans/ecrans';
import { donneesPlan, plansDisponibles, type DonneesPlan, type TablesProjection } from './donnees-plan';
import type { CalculProjection, DemandeCalcul } from './calcul-projection';
import { calculGarde, ouvrirFilProjection, type FilProjection } from './fil-projection';
import { ecrireHypotheses, HYPOTHESES_DEFAUT, lireHypotheses, type Hypotheses } from './hypotheses';
import { lireTablesProjection } from './lecture-tables';
import type { DateCivile } from './noyau';
import { refusDateCible } from './synthese';
import { lireTablesCarte, tablesCarteGardees } from './tables-carte';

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

/** Données d'un plan gardées avec les tables lues : la carte qui reprend ses fiches gardées ne les relit pas. */
const donneesParTables = new WeakMap<TablesProjection, Map<string, DonneesPlan | null>>();

function donneesGardees(tables: TablesProjection, code: string, aujourdhui: DateCivile): DonneesPlan | null {
  let parCle = donneesParTables.get(tables);
  if (!parCle) donneesParTables.set(tables, (parCle = new Map()));
  const cle = `${code}|${aujourdhui.jour}/${aujourdhui.mois}/${aujourdhui.annee}`;
  if (!parCle.has(cle)) parCle.set(cle, donneesPlan(tables, code, aujourdhui));
  return parCle.get(cle) ?? null;
}

export const dateDuJour = (d = new Date()): DateCivile => ({ jour: d.getDate(), mois: d.getMonth() + 1, annee: d.getFullYear() });

/**
 * `pourCarte` : carte du tableau de bord, premier plan seulement, sans sensibilités ; même
 * simulation que l'écran (même phrase, probabilité comprise).
 */
export function useProjection(racine: Pick<ContexteRacine, 'modeFormation' | 'tablesPrincipal'>, pourCarte = false) {
  // carte : fiches gardées depuis la dernière visite, si rien n'a changé (premier rendu complet)
  const [tables, setTables] = useState<TablesProjection | null>(() => (pourCarte ? tablesCarteGardees(racine.modeFormation, racine.tablesPrincipal) : null));
  const [erreur, setErreur] = useState('');
  const fil = useRef<FilProjection | null>(null);
  const [enCours, setEnCours] = useState(false);
  const [code, setCode] = useState('');
  const [hypotheses, setHypotheses] = useState<Hypotheses>(() => lireHypotheses(stockageLocal()));
  const aujourdhui = useMemo(() => dateDuJour(), []);

  useLayoutEffect(() => {
    let actif = true;
    const debut = performance.now();
    const lecture = pourCarte ? lireTablesCarte(racine.modeFormation, racine.tablesPrincipal) : lireTablesProjection(racine.modeFormation, racine.tablesPrincipal);
    lecture.then(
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
    () => (tables && codeEffectif ? donneesGardees(tables, codeEffectif, aujourdhui) : null),
    [tables, codeEffectif, aujourdhui],
  );
  useLayoutEffect(() => {
    const f = ouvrirFilProjection(pourCarte ? 'carte' : 'ecran');
    fil.current = f;
    return () => f.fermer();
  }, []);
  const refus = donnees ? refusDateCible(donnees) : null;
  const usage = pourCarte ? 'carte' : 'ecran';
  const demande: DemandeCalcul | null = useMemo(
    () => (donnees ? { donnees, hypotheses, aujourdhui, chemins: CHEMINS, graine: GRAINE, avecSensibilites: !pourCarte } : null),
    [donnees, hypotheses, aujourdhui, pourCarte],
  );
  // calcul déjà rendu pour la même demande (carte revisitée) : montré dès le premier rendu
  const garde = (q: DemandeCalcul | null) => {
    const c = q ? calculGarde(usage, q) : undefined;
    return q && c !== undefined ? { code: q.donnees.code, c } : null;
  };
  const [calcul, setCalcul] = useState<{ code: string; c: CalculProjection | null } | null>(() => garde(demande));
  useLayoutEffect(() => {
    const f = fil.current;
    if (!f || !demande) return;
    const deja = garde(demande);
    // demandé quand même : une réponse plus ancienne encore en route ne la remplacera pas
    if (deja) setCalcul((avant) => (avant?.c === deja.c ? avant : deja));
    else setEnCours(true);
    const debut = performance.now();
    f.calculer(demande).then(
      (c) => {
        if (c === undefined) return;  // remplacé par une demande plus récente
        mesurer(`projection:${usage}:calcul`, debut);
        setCalcul((avant) => (avant?.c === c && avant.code === demande.donnees.code ? avant : { code: demande.donnees.code, c }));
        setEnCours(false);
      },
      (e: unknown) => {
        setErreur(`Projection impossible : ${e instanceof Error ? e.message : String(e)}`);
        setEnCours(false);
      },
    );
  }, [demande]);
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
