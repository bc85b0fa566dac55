// Contrôleur de la liste : chargement, recherche, filtre, tri, indicateurs, sélection, mémoire.

import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import { evaluerIndicateurs } from '../../modules/evaluation';
import type { DefinitionModule, Fiche, SensTri } from '../../modules/types';
import { chargerDepuisBase, chargerDepuisTables, type Chargement, type TablesRecues } from '../chargement';
import {
  basculerTout,
  fichesIndicateurs,
  filtrerListe,
  FILTRE_TOUS,
  ligneCompte,
  toutEstSelectionne,
  trierListe,
  triApresClic,
} from './liste-affichee';
import { ecrireMemoireListe, lireMemoireListe } from './memoire-liste';
import { preparerTextesRecherche } from './recherche';

export interface EtatTri {
  triColonne: string | null;
  triSens: SensTri;
}

function triInitial(module: DefinitionModule): EtatTri {
  const memoire = lireMemoireListe(module.id);
  if (memoire) return { triColonne: memoire.triColonne, triSens: memoire.triSens };
  if (module.triDefaut) return { triColonne: module.triDefaut.colonne, triSens: module.triDefaut.sens };
  return { triColonne: null, triSens: 'desc' };
}

export function useListeModule(
  module: DefinitionModule,
  modeFormation: boolean,
  tablesPrincipal: TablesRecues | null,
  peutEcrire: boolean,
) {
  const memoire = lireMemoireListe(module.id);
  const [donnees, setDonnees] = useState<Chargement>({ fiches: [] });
  const [chargement, setChargement] = useState(true);
  const [recherche, setRecherche] = useState(memoire?.recherche ?? '');
  const [filtreStatut, setFiltreStatut] = useState(memoire?.filtreStatut ?? FILTRE_TOUS);
  const [tri, setTri] = useState<EtatTri>(() => triInitial(module));
  const [selection, setSelection] = useState<string[]>([]);
  const scrollMemorise = useRef(memoire?.scrollY ?? 0);

  const secondaire = tablesPrincipal !== null && !modeFormation;

  const recharger = useCallback(async (): Promise<Chargement> => {
    setChargement(true);
    try {
      const resultat = secondaire
        ? chargerDepuisTables(module, tablesPrincipal ?? {})
        : await chargerDepuisBase(module, modeFormation);
      setDonnees(resultat);
      return resultat;
    } catch {
      return { fiches: [] };
    } finally {
      setChargement(false);
    }
  }, [module, modeFormation, secondaire, tablesPrincipal]);

  // Lecture lancée dès le premier rendu, sans attendre qu'il soit peint.
  useLayoutEffect(() => {
    void recharger();
  }, [recharger]);
  // textes de recherche préparés quand la recherche est visée : une liste seulement consultée
  // n'en garde pas la mémoire
  const [rechercheVisee, setRechercheVisee] = useState(false);
  const viserRecherche = useCallback(() => setRechercheVisee(true), []);
  useEffect(() => (rechercheVisee ? preparerTextesRecherche(donnees.fiches) : undefined), [donnees.fiches, rechercheVisee]);

  // Mémoire de la liste : écrite à chaque changement de recherche, de filtre ou de tri.
  const memoriser = useCallback(
    (scrollY?: number) => {
      if (scrollY !== undefined) scrollMemorise.current = scrollY;
      ecrireMemoireListe(module.id, {
        recherche,
        filtreStatut,
        triColonne: tri.triColonne,
        triSens: tri.triSens,
        scrollY: scrollMemorise.current,
      });
    },
    [module.id, recherche, filtreStatut, tri],
  );
  useEffect(() => memoriser(), [memoriser]);

  const triees = useMemo(
    () => trierListe(module, donnees.fiches, tri.triColonne, tri.triSens),
    [module, donnees.fiches, tri],
  );
  const affichees = useMemo(
    () => filtrerListe(module, triees, recherche, filtreStatut),
    [module, triees, recherche, filtreStatut],
  );
  const indicateurs = useMemo(() => evaluerIndicateurs(module, fichesIndicateurs(affichees)), [module, affichees]);

  const trierPar = useCallback((cle: string) => setTri((t) => triApresClic(t, cle)), []);
  const basculerSelection = useCallback((id: string) => {
    setSelection((s) => (s.includes(id) ? s.filter((x) => x !== id) : [...s, id]));
  }, []);
  const basculerToutSelectionner = useCallback(() => setSelection((s) => basculerTout(s, affichees)), [affichees]);
  const effacerFiltres = useCallback(() => {
    setRecherche('');
    setFiltreStatut(FILTRE_TOUS);
  }, []);

  return {
    fiches: donnees.fiches,
    chargement,
    recharger,
    recherche,
    setRecherche,
    viserRecherche,
    filtreStatut,
    setFiltreStatut,
    tri,
    trierPar,
    affichees: affichees as Fiche[],
    indicateurs,
    ligneCompte: ligneCompte(affichees, peutEcrire),
    selection,
    setSelection,
    basculerSelection,
    toutSelectionne: toutEstSelectionne(selection, affichees),
    basculerToutSelectionner,
    effacerFiltres,
    memoriser,
    scrollMemorise,
  };
}

export type ListeModule = ReturnType<typeof useListeModule>;
