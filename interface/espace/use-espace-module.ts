// Contrôleur de l'espace de travail d'un module : vues, messages, suppression, retour,
// liste et formulaire réunis. Les composants ne font qu'afficher ce qu'il calcule.

import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import type { Fiche } from '../modules/types';
import { cleAffichageFiche } from '../modules/cle-affichage';
import { MESSAGES_ESPACE } from './droits-espace';
import { supprimerFichesEspace, type ContexteEcriture } from './ecriture-fiche';
import type { EntreesEspace } from './entrees-espace';
import { MESSAGE_WHATSAPP, resumeWhatsApp } from './fiche/resume-fiche';
import { useAlignement } from './liste/use-alignement';
import { useFormulaire } from './formulaire/use-formulaire';
import { memeVersion } from './formulaire/changement-exterieur';
import { useListeModule } from './liste/use-liste-module';
import { useOrientations } from './liste/use-orientations';
import { useDocuments } from './documents/use-documents';
import { ouvrirLienWhatsApp } from '../hote/whatsapp';
import { exporterCsv, importerFichierCsv } from './csv/echanges-csv';
import { MESSAGE_IMPORT_REFUSE } from './csv/import-csv';
import { useGardeFermeture } from '../ui/use-garde-fermeture';

export type VueEspace = 'liste' | 'fiche' | 'formulaire';

export interface SuppressionEnAttente {
  ids: string[];
  libelle: string;
}

export const EVENEMENT_RETOUR_MODULE = 'nakori-back-module';

const defilementFenetre = () => (typeof window === 'undefined' ? 0 : window.scrollY);

/** Haut de la liste du module dans la page (sous la zone des messages), ou null. */
function hautListe(): number | null {
  if (typeof document === 'undefined') return null;
  const suivant = document.querySelector('.nk-espace .nk-zone-message')?.nextElementSibling;
  return suivant ? suivant.getBoundingClientRect().top + window.scrollY : null;
}

export function useEspaceModule(e: EntreesEspace) {
  const { module, droits, modeFormation } = e;
  const liste = useListeModule(module, modeFormation, e.tablesPrincipal, droits.ecrire);
  const alignement = useAlignement(module.id);
  const orientations = useOrientations();

  const [vue, setVue] = useState<VueEspace>('liste');
  const [ficheOuverte, setFicheOuverte] = useState<Fiche | null>(null);
  const [message, setMessage] = useState('');
  const [suppression, setSuppression] = useState<SuppressionEnAttente | null>(null);
  const [tiroirOuvert, setTiroirOuvert] = useState(false);
  const [feuille, setFeuille] = useState<Fiche | null>(null);
  // Position de défilement à rétablir au prochain affichage de la liste.
  const defilementARetablir = useRef<number | null>(liste.scrollMemorise.current || null);

  const contexte: ContexteEcriture = {
    table: module.table,
    utilisateur: e.utilisateur,
    modeFormation,
    envoyerMutation: e.envoyerMutation ?? undefined,
  };

  // Haut de la liste dans la page à la sortie : un message fermé entre-temps au-dessus d'elle
  // la fait remonter, le défilement rétabli en tient compte.
  const hautListeSortie = useRef<number | null>(null);
  const quitterListe = () => {
    if (vue !== 'liste') return;
    liste.memoriser(defilementFenetre());
    hautListeSortie.current = hautListe();
  };

  const revenirListe = useCallback(
    (fiche?: Fiche) => {
      if (fiche) setFicheOuverte(fiche);
      defilementARetablir.current = liste.scrollMemorise.current;
      setVue('liste');
    },
    [liste.scrollMemorise],
  );

  const formulaire = useFormulaire({
    module,
    modeFormation,
    peutEcrire: droits.ecrire,
    contexte,
    afficherMessage: setMessage,
    quitterListe,
    // un message de la liste (« créé avec succès »…) ne suit pas dans un nouveau formulaire
    ouvrirVue: (v) => {
      setMessage('');
      setVue(v);
    },
    revenirListe,
    recharger: liste.recharger,
    donneesModifiees: e.donneesModifiees,
    formulaireAffiche: vue === 'formulaire',
    // appareil secondaire : pas de verrouillage, la session Wi-Fi fermée se rejoint ailleurs
    compteGarde: e.compteId !== undefined && !e.tablesPrincipal && !e.envoyerMutation ? e.compteId : null,
  });

  // Page fiche et formulaire s'ouvrent par le haut (barre contextuelle et titre en vue).
  useLayoutEffect(() => {
    if (vue !== 'liste') window.scrollTo({ top: 0, left: 0, behavior: 'instant' as ScrollBehavior });
  }, [vue, formulaire.idEdite]);

  // Retour immédiat à la position mémorisée, sans animation.
  useLayoutEffect(() => {
    if (vue !== 'liste' || liste.chargement) return;
    const y = defilementARetablir.current;
    if (y === null) return;
    defilementARetablir.current = null;
    const avant = hautListeSortie.current;
    const apres = hautListe();
    hautListeSortie.current = null;
    const decalage = avant !== null && apres !== null ? apres - avant : 0;
    window.scrollTo({ top: y + decalage, left: 0, behavior: 'instant' as ScrollBehavior });
  }, [vue, liste.chargement]);

  const ouvrirFiche = useCallback(
    (fiche: Fiche) => {
      quitterListe();
      setFeuille(null);
      setMessage('');
      setFicheOuverte(fiche);
      setVue('fiche');
    },
    [vue, liste.memoriser],
  );

  // Liste relue (changement ici, reçu de l'appareil maître, ou fait ailleurs : téléphone, paquet) :
  // la page fiche montre la version enregistrée, ou revient à la liste si la fiche n'existe plus ;
  // le formulaire annonce une version arrivée pendant la saisie.
  useEffect(() => {
    if (liste.chargement) return;
    formulaire.surFichesRelues(liste.fiches);
    if (!ficheOuverte) return;
    const relue = liste.fiches.find((f) => String(f.id) === String(ficheOuverte.id));
    if (relue) {
      if (!memeVersion(relue, ficheOuverte)) setFicheOuverte(relue);
    } else if (vue === 'fiche') {
      setFicheOuverte(null);
      revenirListe();
      setMessage(MESSAGES_ESPACE.ficheSupprimeeAilleurs);
    }
  }, [liste.fiches]);

  // Vue et titre signalés à la racine ; saisie non enregistrée signalée pendant le formulaire.
  useEffect(() => {
    if (vue === 'liste') e.signalerVue('liste', module.nom);
    else if (vue === 'fiche') e.signalerVue('fiche', `Fiche — ${module.objetCentral}`);
    else e.signalerVue('formulaire', `${formulaire.idEdite ? 'Modifier' : 'Nouveau'} — ${module.objetCentral}`);
  }, [vue, formulaire.idEdite, module]);
  const nonEnregistre = vue === 'formulaire' && formulaire.nonEnregistre;
  // fermer ou recharger la page pendant une saisie : le navigateur demande confirmation
  useGardeFermeture(nonEnregistre);
  useEffect(() => {
    e.definirNonEnregistre(nonEnregistre);
  }, [nonEnregistre]);
  useEffect(() => () => e.definirNonEnregistre(false), []);

  // Suppression : demande (avec contrôle du droit), confirmation.
  const demanderSuppression = useCallback(
    (ids: string[], libelle: string) => {
      setTiroirOuvert(false);
      setFeuille(null);
      if (!droits.supprimer) return setMessage(MESSAGES_ESPACE.suppressionInterdite);
      if (ids.length > 0) setSuppression({ ids, libelle });
    },
    [droits.supprimer],
  );
  const supprimerSelection = () =>
    demanderSuppression(liste.selection, `${liste.selection.length} élément(s) sélectionné(s)`);
  const supprimerFicheOuverte = () => {
    if (ficheOuverte) demanderSuppression([String(ficheOuverte.id)], `cette fiche (${module.objetCentral})`);
  };
  const supprimerDepuisFeuille = (fiche: Fiche) => demanderSuppression([String(fiche.id)], cleAffichageFiche(module, fiche));

  const confirmerSuppression = useCallback(async () => {
    const s = suppression;
    if (!s) return;
    const r = await supprimerFichesEspace(contexte, s.ids);
    setSuppression(null);
    if (!r.ok) {
      setMessage(r.message);
      if (e.tablesPrincipal) {
        await liste.recharger();
        e.donneesModifiees();
      }
      return;
    }
    liste.setSelection((sel) => sel.filter((id) => !s.ids.includes(id)));
    if (ficheOuverte && s.ids.includes(String(ficheOuverte.id))) {
      setFicheOuverte(null);
      revenirListe();
    }
    await liste.recharger();
    e.donneesModifiees();
    setMessage(MESSAGES_ESPACE.supprimees(s.ids.length));
  }, [suppression, ficheOuverte, liste, revenirListe]);

  const partagerFiche = useCallback(
    async (fiche: Fiche) => {
      await ouvrirLienWhatsApp(resumeWhatsApp(module, fiche, e.nomOrganisme, e.devise));
      setMessage(MESSAGE_WHATSAPP);
    },
    [module, e.nomOrganisme, e.devise],
  );
  const partagerWhatsApp = useCallback(async () => {
    if (ficheOuverte) await partagerFiche(ficheOuverte);
  }, [ficheOuverte, partagerFiche]);

  const documents = useDocuments({
    module,
    structure: e.structure,
    orientations,
    preferencesTableau: alignement.preferences,
    afficherMessage: setMessage,
    partagerFiche: (fiche) => void partagerFiche(fiche),
  });

  const exporter = useCallback(async () => {
    setTiroirOuvert(false);
    setMessage(await exporterCsv(module, liste.affichees));
  }, [module, liste.affichees]);

  const importer = useCallback(
    async (fichier: File) => {
      setTiroirOuvert(false);
      if (!droits.ecrire) return setMessage(MESSAGE_IMPORT_REFUSE);
      let octets: Uint8Array;
      try {
        octets = new Uint8Array(await fichier.arrayBuffer());
      } catch {
        octets = new Uint8Array(0);
      }
      const r = await importerFichierCsv(module, octets, contexte);
      if (r.importees > 0) {
        await liste.recharger();
        e.donneesModifiees();
      }
      setMessage(r.message);
    },
    [module, droits.ecrire, liste, contexte],
  );

  /** Quitter la vue courante pour la liste (« Retour », « Annuler », « Fermer »). */
  const quitterVue = useCallback(() => {
    if (vue === 'formulaire') formulaire.quitter();
    else if (vue !== 'liste') revenirListe();
  }, [vue, formulaire, revenirListe]);

  // Pas de retour de la racine : le premier pas applicable est fait ici et l'événement annulé.
  const pasRetour = useRef<() => boolean>(() => false);
  pasRetour.current = () => {
    if (formulaire.dialogueOuvert) formulaire.setDialogueOuvert(false);
    else if (tiroirOuvert) setTiroirOuvert(false);
    else if (suppression) setSuppression(null);
    else if (formulaire.creationRapide) formulaire.fermerCreationRapide();
    else if (feuille) setFeuille(null);
    else if (documents.apercu) documents.fermerApercu();
    else if (vue !== 'liste') quitterVue();
    else return false;
    return true;
  };
  useEffect(() => {
    const ecouter = (ev: Event) => {
      if (pasRetour.current()) ev.preventDefault();
    };
    window.addEventListener(EVENEMENT_RETOUR_MODULE, ecouter);
    return () => window.removeEventListener(EVENEMENT_RETOUR_MODULE, ecouter);
  }, []);

  const selectionAffichee = useMemo(
    () => liste.affichees.filter((f) => liste.selection.includes(String(f.id))),
    [liste.affichees, liste.selection],
  );

  return {
    entrees: e,
    liste,
    formulaire,
    alignement,
    orientations,
    documents,
    vue,
    ficheOuverte,
    ouvrirFiche,
    quitterVue,
    message,
    setMessage,
    suppression,
    annulerSuppression: () => setSuppression(null),
    confirmerSuppression,
    supprimerSelection,
    supprimerFicheOuverte,
    supprimerDepuisFeuille,
    partagerWhatsApp,
    tiroirOuvert,
    setTiroirOuvert,
    feuille,
    setFeuille,
    selectionAffichee,
    contexte,
    exporter,
    importer,
  };
}

export type EspaceModuleEtat = ReturnType<typeof useEspaceModule>;
