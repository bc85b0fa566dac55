// Documents du module : aperçu ouvert, exports PDF, impressions, fiche vierge.
// Chaque résultat part vers la zone de message du module ; un seul document à la fois.

import { useCallback, useMemo, useRef, useState } from 'preact/hooks';
import type { ContexteDocuments, StructureDocument } from '../../documents';
import { erreurExport, erreurImpression } from '../../documents/messages';
import type { PreferencesTableau } from '../../documents/preferences-tableau';
import type { DefinitionModule, Fiche } from '../../modules/types';
import type { OrientationsEspace } from '../liste/use-orientations';
import { contexteDocuments } from './contexte-documents';

export interface ActionsDocuments {
  apercuListe: (fiches: readonly Fiche[]) => void;
  ficheVierge: () => void;
  exporterSelection: (fiches: readonly Fiche[]) => void;
  apercuFiche: (fiche: Fiche) => void;
  imprimerFiche: (fiche: Fiche) => void;
  exporterFiche: (fiche: Fiche) => void;
}

/** Aperçu ouvert : fiches capturées à l'ouverture et sorte du document. */
export interface DemandeApercu {
  sorte: 'fiche' | 'liste';
  fiches: readonly Fiche[];
}

export const MESSAGE_PREPARATION_PDF = 'Préparation du PDF A4…';
export const MESSAGE_PREPARATION_IMPRESSION = "Préparation de l'impression A4…";

export interface ParametresDocuments {
  module: DefinitionModule;
  structure: StructureDocument;
  orientations: OrientationsEspace;
  preferencesTableau: PreferencesTableau;
  afficherMessage: (message: string) => void;
  /** Résumé WhatsApp d'une fiche (partage d'un document d'une seule fiche). */
  partagerFiche: (fiche: Fiche) => void;
}

type Resultat = { message: string };
type ApiDocuments = typeof import('../../documents');

// API des documents chargée au premier usage (hors du morceau de démarrage), puis gardée.
let api: ApiDocuments | undefined;
const chargerApi = async () => (api ??= await import('../../documents'));

export function useDocuments(p: ParametresDocuments) {
  const { module, orientations } = p;
  const [apercu, setApercu] = useState<DemandeApercu | null>(null);
  const [occupe, setOccupe] = useState(false);
  const enCours = useRef(false);
  const contexte = useMemo(
    () => contexteDocuments(p.structure, orientations.prefs, p.preferencesTableau),
    [p.structure, orientations.prefs, p.preferencesTableau],
  );
  const ctx = useRef<ContexteDocuments>(contexte);
  ctx.current = contexte;
  const afficher = useRef(p.afficherMessage);
  afficher.current = p.afficherMessage;

  /** Un document à la fois : message d'attente, puis le message du résultat. */
  const lancer = useCallback(
    async (attente: string, travail: (c: ContexteDocuments) => Promise<Resultat>, erreur: (e: unknown) => string) => {
      if (enCours.current) return;
      enCours.current = true;
      setOccupe(true);
      afficher.current(attente);
      try {
        afficher.current((await travail(ctx.current)).message);
      } catch (e) {
        afficher.current(erreur(e));
      } finally {
        enCours.current = false;
        setOccupe(false);
      }
    },
    [],
  );

  const ouvrirApercu = useCallback(async (demande: DemandeApercu) => {
    try {
      await chargerApi();
    } catch (e) {
      afficher.current(erreurExport(e));
      return;
    }
    setApercu(demande);
  }, []);

  const actions: ActionsDocuments = useMemo(
    () => ({
      apercuListe: (fiches) => void ouvrirApercu({ sorte: 'liste', fiches: [...fiches] }),
      apercuFiche: (fiche) => void ouvrirApercu({ sorte: 'fiche', fiches: [fiche] }),
      exporterFiche: (fiche) =>
        void lancer(MESSAGE_PREPARATION_PDF, async (c) => (await chargerApi()).exporterFichePdf(module, fiche, c), erreurExport),
      imprimerFiche: (fiche) =>
        void lancer(
          MESSAGE_PREPARATION_IMPRESSION,
          async (c) => (await chargerApi()).imprimerFiche(module, fiche, c),
          erreurImpression,
        ),
      exporterSelection: (fiches) =>
        void lancer(
          MESSAGE_PREPARATION_PDF,
          async (c) => (await chargerApi()).exporterSelectionPdf(module, fiches, c),
          erreurExport,
        ),
      ficheVierge: () =>
        void lancer(
          MESSAGE_PREPARATION_PDF,
          // Liste réorientée pendant la visite : la fiche vierge suit la liste.
          async (c) =>
            (await chargerApi()).exporterFicheViergePdf(module, c, orientations.listeChoisie ? c.orientations?.liste : undefined),
          () => 'Échec fiche vierge.',
        ),
    }),
    [module, lancer, ouvrirApercu, orientations.listeChoisie],
  );

  // Document de l'aperçu reconstruit à chaque rendu : orientation et alignements suivent.
  const a = apercu ? api : undefined;
  const requete = a
    ? apercu!.sorte === 'fiche'
      ? a.requeteFiche(module, apercu!.fiches[0]!, orientations.fiche)
      : a.requeteEtat(module, apercu!.fiches, orientations.liste)
    : null;
  const documentApercu = a && requete ? a.construireDocumentFiches(requete, contexte) : null;

  const rapporter = async (r: Promise<Resultat>) => {
    const fin = await r;
    afficher.current(fin.message);
    return fin;
  };
  const actionsApercu = a && requete && {
    imprimer: () => rapporter(a.imprimerFiches(requete, contexte)),
    enregistrer: () => rapporter(a.exporterFichesPdf(requete, contexte)),
    externe: () => rapporter(a.exporterFichesPdf(requete, contexte, true)),
  };
  const ficheUnique = apercu?.fiches.length === 1 ? apercu.fiches[0] : undefined;

  return {
    actions,
    occupe,
    contexte,
    apercu,
    documentApercu,
    actionsApercu,
    /** Visionneuse, disponible une fois l'API chargée. */
    Visionneuse: a?.VisionneuseA4,
    fermerApercu: useCallback(() => setApercu(null), []),
    orienterApercu: (o: 'portrait' | 'landscape') => apercu && orientations.choisir(apercu.sorte, o),
    partagerApercu: ficheUnique ? () => p.partagerFiche(ficheUnique) : undefined,
  };
}

export type DocumentsEspace = ReturnType<typeof useDocuments>;
