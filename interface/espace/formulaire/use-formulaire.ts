// Contrôleur du formulaire : ouverture, changements, brouillon, validation, enregistrement,
// dialogue de sortie, création rapide d'une fiche référencée, saisie gardée au verrouillage.

import { useCallback, useLayoutEffect, useMemo, useRef, useState } from 'preact/hooks';
import { calculerChamps } from '../../modules/evaluation';
import { cleAffichageFiche } from '../../modules/cle-affichage';
import { moduleParTable } from '../../modules/registre';
import type { DefinitionModule, Fiche, ValeursFiche } from '../../modules/types';
import { ecrireBrouillon, effacerBrouillon, lireBrouillon } from './brouillons';
import { MESSAGES_ESPACE } from '../droits-espace';
import { lireFicheStockee } from '../chargement';
import { ecrireFiche, type ContexteEcriture } from '../ecriture-fiche';
import { memeVersion } from './changement-exterieur';
import { garderSaisie, reprendreSaisie } from './saisies-gardees';
import { sessionFermee } from '../../session/session-fermee';
import { validerCreationRapide, validerFiche, type ErreursChamps } from './validation-formulaire';
import { valeursFicheExistante, valeursNouvelleFiche, valeursParDefaut, versionDeBase } from './valeurs-formulaire';

export interface CreationRapide {
  cleChamp: string;
  module: DefinitionModule;
  valeurs: ValeursFiche;
  erreur: string;
}

export interface ParametresFormulaire {
  module: DefinitionModule;
  modeFormation: boolean;
  peutEcrire: boolean;
  contexte: ContexteEcriture;
  afficherMessage: (texte: string) => void;
  /** Avant d'ouvrir : mémoire de la liste et position de défilement. */
  quitterListe: () => void;
  ouvrirVue: (vue: 'formulaire') => void;
  /** Après un enregistrement réussi ou abandonné : retour à la liste. */
  revenirListe: (fiche?: Fiche) => void;
  recharger: () => Promise<unknown>;
  donneesModifiees: () => void;
  /** Vue formulaire affichée. */
  formulaireAffiche: boolean;
  /** Compte pour lequel une modification est gardée au verrouillage ; null : jamais (appareil secondaire). */
  compteGarde: string | null;
}

export function useFormulaire(p: ParametresFormulaire) {
  const { module, modeFormation } = p;
  const [valeurs, setValeurs] = useState<ValeursFiche>({});
  const [idEdite, setIdEdite] = useState<string | null>(null);
  const [versionBase, setVersionBase] = useState<number | null>(null);
  const [erreurs, setErreurs] = useState<ErreursChamps>({});
  /** Compte les enregistrements refusés : la vue place alors le focus sur le premier champ fautif. */
  const [refus, setRefus] = useState(0);
  const [nonEnregistre, setNonEnregistre] = useState(false);
  const [dialogueOuvert, setDialogueOuvert] = useState(false);
  const [enCours, setEnCours] = useState(false);
  const [creationRapide, setCreationRapide] = useState<CreationRapide | null>(null);
  // fiche modifiée telle qu'ouverte (ou rechargée) ; changement fait ailleurs depuis : sa version
  // enregistrée (null : supprimée), annoncée avant qu'un enregistrement ne la remplace
  const ficheDeBase = useRef<Fiche | null>(null);
  const [exterieur, setExterieur] = useState<{ fiche: Fiche | null } | null>(null);

  const calculees = useMemo(() => calculerChamps(module, valeurs), [module, valeurs]);

  // Modification laissée par un verrouillage : rouverte, toujours non enregistrée, quand ce compte
  // revient dans le module ; gardée pour lui quand le verrouillage démonte l'espace.
  const aGarder = useRef({ affiche: false, nonEnregistre, idEdite, valeurs, versionBase });
  aGarder.current = { affiche: p.formulaireAffiche, nonEnregistre, idEdite, valeurs, versionBase };
  useLayoutEffect(() => {
    const compte = p.compteGarde;
    if (compte === null) return;
    const reprise = reprendreSaisie(compte, module.id, modeFormation);
    if (reprise && !p.peutEcrire) p.afficherMessage(MESSAGES_ESPACE.modificationInterdite);
    else if (reprise) {
      setValeurs(reprise.valeurs);
      setIdEdite(reprise.id);
      setVersionBase(reprise.versionBase);
      // l'annonce d'un changement fait ailleurs compare à la copie d'avant le verrouillage
      ficheDeBase.current = reprise.ficheDeBase;
      setNonEnregistre(true);
      p.ouvrirVue('formulaire');
      p.afficherMessage(MESSAGES_ESPACE.saisieReprise);
    }
    return () => {
      const g = aGarder.current;
      if (!g.affiche || !g.nonEnregistre || g.idEdite === null || !sessionFermee(compte)) return;
      garderSaisie(compte, module.id, modeFormation, {
        id: g.idEdite,
        valeurs: g.valeurs,
        ficheDeBase: ficheDeBase.current,
        versionBase: g.versionBase ?? 1,
      });
    };
  }, []);

  const reinitialiser = useCallback(() => {
    setErreurs({});
    setNonEnregistre(false);
    setDialogueOuvert(false);
    setCreationRapide(null);
    setExterieur(null);
  }, []);

  const ouvrirNouveau = useCallback(() => {
    if (!p.peutEcrire) return p.afficherMessage(MESSAGES_ESPACE.creationInterdite);
    p.quitterListe();
    setValeurs(valeursNouvelleFiche(module, lireBrouillon(module.id, modeFormation, undefined, p.compteGarde)));
    setIdEdite(null);
    setVersionBase(null);
    reinitialiser();
    p.ouvrirVue('formulaire');
  }, [p, module, modeFormation, reinitialiser]);

  const ouvrirExistant = useCallback(
    (fiche: Fiche) => {
      if (!p.peutEcrire) return p.afficherMessage(MESSAGES_ESPACE.modificationInterdite);
      p.quitterListe();
      setValeurs(valeursFicheExistante(module, fiche));
      setIdEdite(String(fiche.id));
      setVersionBase(versionDeBase(fiche));
      ficheDeBase.current = fiche;
      reinitialiser();
      p.ouvrirVue('formulaire');
    },
    [p, module, reinitialiser],
  );

  const changer = useCallback(
    (cle: string, valeur: unknown) => {
      setValeurs((anciennes) => {
        const nouvelles = { ...anciennes, [cle]: valeur };
        if (idEdite === null) ecrireBrouillon(module.id, modeFormation, nouvelles, undefined, p.compteGarde);
        return nouvelles;
      });
      setNonEnregistre(true);
      // L'erreur d'un champ corrigé disparaît ; les autres restent jusqu'au prochain essai.
      setErreurs((e) => {
        if (!(cle in e)) return e;
        const { [cle]: _retiree, ...reste } = e;
        return reste;
      });
    },
    [idEdite, module.id, modeFormation],
  );

  /** Version enregistrée de la fiche modifiée, vue après une relecture ou avant d'enregistrer. */
  const constater = useCallback((stockee: Fiche | null) => {
    if (memeVersion(stockee, ficheDeBase.current)) return setExterieur(null);
    setExterieur((e) => (e && memeVersion(e.fiche, stockee) ? e : { fiche: stockee }));
  }, []);

  /** Liste relue : la fiche modifiée a-t-elle changé ailleurs ? */
  const surFichesRelues = useCallback(
    (fiches: readonly Fiche[]) => {
      if (idEdite !== null) constater(fiches.find((f) => String(f.id) === idEdite) ?? null);
    },
    [idEdite, constater],
  );

  /** Reprend la version enregistrée ailleurs ; la saisie en cours est abandonnée. */
  const reprendreFiche = useCallback(() => {
    const f = exterieur?.fiche;
    if (!f) return;
    ficheDeBase.current = f;
    setValeurs(valeursFicheExistante(module, f));
    setVersionBase(versionDeBase(f));
    setErreurs({});
    setNonEnregistre(false);
    setExterieur(null);
  }, [exterieur, module]);

  const enregistrer = useCallback(async () => {
    if (!p.peutEcrire) return p.afficherMessage(MESSAGES_ESPACE.enregistrementInterdit);
    const trouvees = validerFiche(module, calculees);
    setErreurs(trouvees);
    if (Object.keys(trouvees).length > 0) {
      setDialogueOuvert(false);
      setRefus((n) => n + 1);
      return;
    }
    // base locale : une version arrivée pendant la saisie est annoncée avant d'être remplacée
    if (idEdite !== null && !(p.contexte.envoyerMutation && !p.contexte.modeFormation)) {
      const stockee = await lireFicheStockee(p.contexte.table, idEdite);
      const annoncee = exterieur !== null && memeVersion(exterieur.fiche, stockee);
      if (!memeVersion(stockee, ficheDeBase.current) && !annoncee) {
        setExterieur({ fiche: stockee });
        setDialogueOuvert(false);
        return;
      }
    }
    const fiche: ValeursFiche = { ...calculees, est_exemple: false };
    if (idEdite !== null) fiche.id = idEdite;
    else delete fiche.id;
    setEnCours(true);
    const r = await ecrireFiche(p.contexte, fiche, idEdite !== null ? (versionBase ?? 1) : undefined);
    setEnCours(false);
    setDialogueOuvert(false);
    if (!r.accepte) {
      p.afficherMessage(r.message || MESSAGES_ESPACE.nonApplique);
      if (r.conflit) {
        setNonEnregistre(false);
        setIdEdite(null);
        p.revenirListe();
      }
      return;
    }
    if (idEdite === null) effacerBrouillon(module.id, modeFormation, undefined, p.compteGarde);
    p.afficherMessage(r.message || (idEdite !== null ? MESSAGES_ESPACE.modifiee : MESSAGES_ESPACE.creee));
    setNonEnregistre(false);
    setIdEdite(null);
    setExterieur(null);
    await p.recharger();
    p.donneesModifiees();
    p.revenirListe(r.fiche as Fiche);
  }, [p, module, calculees, idEdite, versionBase, modeFormation, exterieur]);

  /** Sortie du formulaire : dialogue quand la saisie n'est pas enregistrée. */
  const quitter = useCallback(() => {
    if (nonEnregistre) setDialogueOuvert(true);
    else p.revenirListe();
  }, [nonEnregistre, p]);

  const abandonner = useCallback(() => {
    setDialogueOuvert(false);
    setNonEnregistre(false);
    setExterieur(null);
    p.revenirListe();
  }, [p]);

  const ouvrirCreationRapide = useCallback(
    (cleChamp: string) => {
      if (!p.peutEcrire) return;
      const champ = module.champs.find((c) => c.cle === cleChamp);
      const cible = champ?.reference ? moduleParTable(champ.reference) : undefined;
      if (!cible) return;
      setCreationRapide({ cleChamp, module: cible, valeurs: valeursParDefaut(cible), erreur: '' });
    },
    [p.peutEcrire, module],
  );

  const changerCreationRapide = useCallback((cle: string, valeur: unknown) => {
    setCreationRapide((c) => (c ? { ...c, valeurs: { ...c.valeurs, [cle]: valeur } } : c));
  }, []);

  const soumettreCreationRapide = useCallback(async () => {
    const c = creationRapide;
    if (!c) return;
    if (!p.peutEcrire) return setCreationRapide({ ...c, erreur: MESSAGES_ESPACE.creationRapideInterdite });
    const { valeurs: calculeesCible, erreur } = validerCreationRapide(c.module, c.valeurs);
    if (erreur) return setCreationRapide({ ...c, erreur });
    const r = await ecrireFiche(
      { ...p.contexte, table: c.module.table },
      { ...calculeesCible, est_exemple: false },
    );
    if (!r.accepte || !r.fiche) {
      return setCreationRapide({ ...c, erreur: r.message || MESSAGES_ESPACE.creationRapideRefusee });
    }
    await p.recharger();
    const cle = cleAffichageFiche(c.module, r.fiche);
    changer(c.cleChamp, cle);
    setCreationRapide(null);
    p.donneesModifiees();
    p.afficherMessage(r.message || MESSAGES_ESPACE.creeEtSelectionne(c.module.objetCentral, cle));
  }, [creationRapide, p, changer]);

  return {
    valeurs,
    calculees,
    idEdite,
    erreurs,
    refus,
    nonEnregistre,
    dialogueOuvert,
    setDialogueOuvert,
    enCours,
    ouvrirNouveau,
    ouvrirExistant,
    changer,
    enregistrer,
    quitter,
    abandonner,
    creationRapide,
    ouvrirCreationRapide,
    changerCreationRapide,
    fermerCreationRapide: useCallback(() => setCreationRapide(null), []),
    soumettreCreationRapide,
    /** Version enregistrée ailleurs pendant la saisie (`fiche` null : supprimée), sinon null. */
    exterieur,
    surFichesRelues,
    reprendreFiche,
  };
}

export type Formulaire = ReturnType<typeof useFormulaire>;
