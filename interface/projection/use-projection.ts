// État de l'écran « Projection retraite » : fiches, plan choisi, hypothèses, résultat du moteur,
// sensibilités.
import { useEffect, useMemo, useState } from 'preact/hooks';
import { stockageLocal } from '../documents/stockage-cle-valeur';
import type { ContexteRacine } from '../shell/ecrans';
import { donneesPlan, plansDisponibles, type TablesProjection } from './donnees-plan';
import { entreesProjection } from './entrees-projection';
import { ecrireHypotheses, HYPOTHESES_DEFAUT, lireHypotheses, type Hypotheses } from './hypotheses';
import { lireTablesProjection } from './lecture-tables';
import { chargerMoteurProjection, type DateCivile, type MoteurProjection } from './noyau';
import { sensibilites } from './sensibilites';

export const CHEMINS = 10_000;
export const GRAINE = 20_260_101;

export const dateDuJour = (d = new Date()): DateCivile => ({ jour: d.getDate(), mois: d.getMonth() + 1, annee: d.getFullYear() });

/**
 * `pourCarte` : carte du tableau de bord, premier plan seulement, sans Monte Carlo (un chemin :
 * la phrase et la courbe sont des formes déterministes) ni sensibilités.
 */
export function useProjection(racine: Pick<ContexteRacine, 'modeFormation' | 'tablesPrincipal'>, pourCarte = false) {
  const chemins = pourCarte ? 1 : CHEMINS;
  const [tables, setTables] = useState<TablesProjection | null>(null);
  const [moteur, setMoteur] = useState<MoteurProjection | null>(null);
  const [erreur, setErreur] = useState('');
  const [code, setCode] = useState('');
  const [hypotheses, setHypotheses] = useState<Hypotheses>(() => lireHypotheses(stockageLocal()));
  const aujourdhui = useMemo(() => dateDuJour(), []);

  useEffect(() => {
    let actif = true;
    Promise.all([lireTablesProjection(racine.modeFormation, racine.tablesPrincipal, pourCarte), chargerMoteurProjection()]).then(
      ([t, m]) => {
        if (!actif) return;
        setTables(t);
        setMoteur(m);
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
  const calcul = useMemo(() => {
    if (!moteur || !donnees) return null;
    const { entrees, cadrage } = entreesProjection(donnees, hypotheses, aujourdhui, chemins, GRAINE);
    return { entrees, cadrage, resultat: moteur.projeter(entrees) };
  }, [moteur, donnees, hypotheses, aujourdhui, chemins]);
  const sens = useMemo(
    () => (pourCarte || !moteur || !donnees ? [] : sensibilites(moteur, donnees, hypotheses, aujourdhui, GRAINE)),
    [pourCarte, moteur, donnees, hypotheses, aujourdhui],
  );

  const changerHypotheses = (h: Partial<Hypotheses>) => {
    setHypotheses((avant) => {
      const apres = { ...avant, ...h };
      ecrireHypotheses(stockageLocal(), apres);
      return apres;
    });
  };

  const resultat = calcul && typeof calcul.resultat !== 'string' ? calcul.resultat : null;
  return {
    chargement: !erreur && (!tables || !moteur),
    erreur: erreur || (calcul && typeof calcul.resultat === 'string' ? calcul.resultat : ''),
    plans,
    code: codeEffectif,
    choisirPlan: setCode,
    donnees,
    hypotheses,
    cadrage: calcul?.cadrage ?? null,
    entrees: calcul?.entrees ?? null,
    changerHypotheses,
    retablirHypotheses: () => changerHypotheses({ ...HYPOTHESES_DEFAUT, actifs: hypotheses.actifs }),
    resultat,
    sensibilites: sens,
    aujourdhui,
  };
}
