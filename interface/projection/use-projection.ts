// État de l'écran « Projection retraite » : fiches, plan choisi, hypothèses, résultat du moteur.
import { useEffect, useMemo, useState } from 'preact/hooks';
import { stockageLocal } from '../documents/stockage-cle-valeur';
import type { ContexteRacine } from '../shell/ecrans';
import { donneesPlan, plansDisponibles, type TablesProjection } from './donnees-plan';
import { ecrireHypotheses, HYPOTHESES_DEFAUT, lireHypotheses, type Hypotheses } from './hypotheses';
import { lireTablesProjection } from './lecture-tables';
import { chargerMoteurProjection, type DateCivile, type MoteurProjection } from './noyau';

export const CHEMINS = 10_000;
export const GRAINE = 20_260_101;

export const dateDuJour = (d = new Date()): DateCivile => ({ jour: d.getDate(), mois: d.getMonth() + 1, annee: d.getFullYear() });

/**
 * `pourCarte` : carte du tableau de bord, premier plan seulement, sans Monte Carlo (un chemin :
 * la phrase et la courbe sont des formes fermées).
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
  const epargne = hypotheses.epargneSaisie ?? donnees?.epargneMensuelle ?? 0;
  const resultat = useMemo(() => {
    if (!moteur || !donnees) return null;
    return moteur.projeter({
      capitalCible: donnees.capitalCible,
      capitalActuel: donnees.capitalActuel,
      epargneMensuelle: epargne,
      revenusPassifsMensuels: donnees.revenusPassifsMensuels,
      budgetMensuel: donnees.budgetMensuel,
      mois: donnees.dateCible ? moteur.moisEntre(aujourdhui, donnees.dateCible) : 0,
      rendementAnnuel: hypotheses.rendement / 100,
      inflationAnnuelle: hypotheses.inflation / 100,
      volatiliteAnnuelle: hypotheses.volatilite / 100,
      dureeRetraiteAnnees: hypotheses.dureeRetraite,
      chemins,
      graine: GRAINE,
    });
  }, [moteur, donnees, epargne, hypotheses, aujourdhui, chemins]);

  const changerHypotheses = (h: Partial<Hypotheses>) => {
    setHypotheses((avant) => {
      const apres = { ...avant, ...h };
      ecrireHypotheses(stockageLocal(), apres);
      return apres;
    });
  };

  return {
    chargement: !erreur && (!tables || !moteur),
    erreur,
    plans,
    code: codeEffectif,
    choisirPlan: setCode,
    donnees,
    hypotheses,
    epargne,
    changerHypotheses,
    retablirHypotheses: () => changerHypotheses({ ...HYPOTHESES_DEFAUT }),
    resultat,
    aujourdhui,
  };
}
