// Contrôleur de la liste : chargement, recherche, filtre, tri, indicateurs, sélection, mémoire.

import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import { evaluerIndicateurs } from '../../modules/evaluation';
import type { DefinitionModule, Fiche, SensTri } from '../../modules/types';
import { abonnerTablesModifiees } from '../../stockage/changements';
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
  // tables du dernier rendu : un `recharger` gardé depuis un rendu plus ancien (enregistrement
  // attendu) ne remet pas à l'écran des tables dépassées
  const tablesCourantes = useRef(tablesPrincipal);
  tablesCourantes.current = tablesPrincipal;

  // seule la dernière lecture lancée est montrée (une lecture lente ne remplace pas une plus récente)
  const lectures = useRef(0);
  const lire = useCallback(
    /** `null` : lecture ratée ou dépassée par une plus récente. */
    async (signalerChargement: boolean): Promise<Chargement | null> => {
      const numero = ++lectures.current;
      if (signalerChargement) setChargement(true);
      try {
        const resultat = secondaire
          ? chargerDepuisTables(module, tablesCourantes.current ?? {})
          : await chargerDepuisBase(module, modeFormation);
        if (numero !== lectures.current) return null;
        setDonnees(resultat);
        return resultat;
      } catch {
        return null;
      } finally {
        if (signalerChargement) setChargement(false);
      }
    },
    [module, modeFormation, secondaire, tablesPrincipal],
  );
  const recharger = useCallback(async (): Promise<Chargement> => (await lire(true)) ?? { fiches: [] }, [lire]);

  // Lecture lancée dès le premier rendu, sans attendre qu'il soit peint.
  useLayoutEffect(() => {
    void recharger();
  }, [recharger]);

  // Fiches changées hors de cet écran (téléphone, paquet, conflit réglé) : relecture discrète, le
  // tableau reste en place (défilement gardé) ; la sélection perd seulement les fiches disparues.
  useEffect(() => {
    if (secondaire) return undefined;
    return abonnerTablesModifiees((tables) => {
      if (!tables.has(module.table)) return;
      void lire(false).then((lue) => {
        if (!lue) return;
        const ids = new Set(lue.fiches.map((f) => String(f.id)));
        setSelection((s) => (s.every((id) => ids.has(id)) ? s : s.filter((id) => ids.has(id))));
      });
    });
  }, [module.table, secondaire, lire]);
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
