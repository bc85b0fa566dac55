// État de la visionneuse A4 : pages, zoom, plein écran, actions et ligne d'état.

import { useCallback, useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { nomFichierPdf, nomPartagePdf } from '../actions-fiches';
import { texteErreur } from '../../hote/pont-hote';
import type { DependancesDocuments } from '../dependances';
import type { DocumentA4 } from '../document-a4';
import { orientationSure } from '../geometrie';
import { imprimerDocument } from '../impression/imprimer-document';
import { mettreEnPages } from '../pages/pagination';
import { LIBELLES_COURTS_ORIENTATION, type Orientation } from '../orientations';
import { exporterDocumentPdf, genererPdfApercu, MESSAGE_PARTAGE_IMPOSSIBLE, partagerPdf } from '../pdf/export-pdf';
import { useZoomApercu } from './use-zoom-apercu';

export interface ActionsVisionneuse {
  imprimer(): Promise<{ message: string }>;
  enregistrer(): Promise<{ message: string }>;
  externe(): Promise<{ message: string }>;
  /** PDF base64 du document, pour le partage. */
  genererPdf(): Promise<string>;
}

export interface ProprietesVisionneuse {
  /** Document reconstruit par l'appelant dans l'orientation courante. */
  document: DocumentA4;
  /** Identifiant du module, pour les noms de fichiers. */
  idModule: string;
  onFermer(): void;
  /** L'appelant mémorise l'orientation pour la sorte du document et reconstruit le document. */
  onOrientation(orientation: Orientation): void;
  /** Résumé WhatsApp, donné seulement pour un document d'une seule fiche. */
  onPartagerFiche?: () => void;
  /** Message courant du module. */
  messageModule?: string;
  /** Actions remplaçant celles par défaut (export, impression, génération du PDF). */
  actions?: Partial<ActionsVisionneuse>;
  dependances?: DependancesDocuments;
}

function actionsParDefaut(p: ProprietesVisionneuse): ActionsVisionneuse {
  const d = p.dependances ?? {};
  const o = orientationSure(p.document.orientation);
  const nom = () => nomFichierPdf(p.idModule, o, (d.maintenant ?? (() => new Date()))());
  return {
    imprimer: () => imprimerDocument(p.document, d),
    enregistrer: () => exporterDocumentPdf(p.document, nom(), false, d),
    externe: () => exporterDocumentPdf(p.document, nom(), true, d),
    async genererPdf() {
      const r = await genererPdfApercu(p.document, d);
      if (!r.ok) throw new Error(r.message);
      return r.base64;
    },
  };
}

export function useVisionneuse(p: ProprietesVisionneuse) {
  const doc = p.document;
  const orientation = orientationSure(doc.orientation);
  // Les pages du PDF et de la page imprimée, rangées trop hautes coupées comme eux.
  const enPages = useMemo(() => mettreEnPages(doc), [doc]);
  const pages = enPages.pages;
  const [indexPage, setIndexPage] = useState(0);
  const [pleinEcran, setPleinEcran] = useState(false);
  const [operation, setOperation] = useState('');
  const [messageAction, setMessageAction] = useState('');
  // Le message du module à l'ouverture parle d'une opération d'avant (un autre fichier) : il n'est pas repris.
  const messageOuverture = useRef(p.messageModule);
  const pdfGarde = useRef<{ document: DocumentA4; base64: string } | undefined>(undefined);
  const page = Math.min(indexPage, pages.length - 1);
  const zoom = useZoomApercu(orientation, [page, pleinEcran, doc, doc.lignes.length]);

  // Nombre de pages en baisse : l'index revient sur la dernière page.
  useEffect(() => {
    if (indexPage > pages.length - 1) setIndexPage(pages.length - 1);
  }, [indexPage, pages.length]);

  // Changement d'orientation ou de titre : première page, ajustement à la largeur.
  const premier = useRef(true);
  useEffect(() => {
    if (premier.current) {
      premier.current = false;
      return;
    }
    setIndexPage(0);
    zoom.setMode('width');
    // Les messages d'avant parlaient de l'autre orientation ou d'un autre document.
    setMessageAction('');
    messageOuverture.current = p.messageModule;
  }, [orientation, doc.titre]);

  const actions = { ...actionsParDefaut(p), ...p.actions };
  const libelle = LIBELLES_COURTS_ORIENTATION[orientation];

  const executer = useCallback(async (enCours: string, action: () => Promise<{ message: string }>) => {
    setOperation(enCours);
    try {
      const r = await action();
      setMessageAction(r.message);
    } catch (e) {
      setMessageAction(texteErreur(e));
    } finally {
      setOperation('');
    }
  }, []);

  const imprimer = () => executer(`Ouverture de la boîte d'impression A4 ${libelle}…`, actions.imprimer);
  const enregistrer = () => executer(`Enregistrement du PDF A4 ${libelle}…`, actions.enregistrer);
  const externe = () => executer('', actions.externe);

  const partager = async () => {
    if (p.onPartagerFiche) {
      p.onPartagerFiche();
      return;
    }
    setOperation('Préparation du partage PDF…');
    try {
      let base64 = pdfGarde.current?.document === doc ? pdfGarde.current.base64 : undefined;
      if (base64 === undefined) {
        base64 = await actions.genererPdf();
        pdfGarde.current = { document: doc, base64 };
      }
      const r = await partagerPdf(base64, nomPartagePdf(p.idModule, orientation), doc.titre, p.dependances);
      setOperation(r.message || MESSAGE_PARTAGE_IMPOSSIBLE);
    } catch {
      setOperation(MESSAGE_PARTAGE_IMPOSSIBLE);
    }
  };

  const messageModule = p.messageModule !== messageOuverture.current ? p.messageModule : '';
  const statut = operation || messageAction || messageModule || '';

  return {
    orientation,
    documentPagine: enPages.document,
    pages,
    page,
    pageCourante: pages[page]!,
    precedente: () => setIndexPage(Math.max(0, page - 1)),
    suivante: () => setIndexPage(Math.min(pages.length - 1, page + 1)),
    pleinEcran,
    basculerPleinEcran: () => setPleinEcran((v) => !v),
    zoom,
    statut,
    imprimer,
    enregistrer,
    externe,
    partager,
  };
}
