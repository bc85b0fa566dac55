// Dialogue « Sauvegarde chiffrée AES-256-GCM » : export (phrase tapée deux fois, force affichée),
// restauration (remplacement confirmé) ou fichier refusé, monté une fois par le cadre.
import { useEffect, useLayoutEffect, useRef } from 'preact/hooks';
import { useRacine } from '../ecrans/contexte-racine';
import { Dialogue } from '../ui/Dialogue';
import {
  abonnerDialogueSauvegarde,
  dialogueSauvegarde,
  fermerDialogueSauvegarde,
  marquerTravailSauvegarde,
  type DemandeSauvegarde,
} from './dialogue-sauvegarde';
import { MESSAGE_IDENTITE_REMPLACEE_AVANT, MESSAGE_PHRASE_IRRECUPERABLE, MESSAGE_REMPLACEMENT } from './messages';
import { useDialogueSauvegarde } from './use-dialogue-sauvegarde';
import { useSignal } from '../ui/use-signal';
import '../ui/dialogue-defilant.css';
import './sauvegarde.css';

const TEXTE_CHIFFREMENT = 'Chiffrement local AES-256-GCM (PBKDF2 600 000 itérations). Conservez soigneusement cette phrase secrète.';

export function DialogueSauvegarde() {
  const demande = useSignal(dialogueSauvegarde, abonnerDialogueSauvegarde);
  // cadre démonté (verrouillage) : la demande ne revient pas après le PIN
  useEffect(
    () => () => {
      marquerTravailSauvegarde(false);
      fermerDialogueSauvegarde();
    },
    [],
  );
  return demande ? <ContenuSauvegarde key={demande.mode} demande={demande} /> : null;
}

function ChampPhrase(p: {
  id: string;
  libelle: string;
  valeur: string;
  desactive: boolean;
  invalide: boolean;
  decrit: string;
  surSaisie: (v: string) => void;
}) {
  return (
    <div class="champ">
      <label for={p.id}>{p.libelle}</label>
      <input
        id={p.id}
        type="password"
        autoComplete="off"
        placeholder="6 caractères minimum"
        value={p.valeur}
        disabled={p.desactive}
        aria-invalid={p.invalide ? true : undefined}
        aria-describedby={p.decrit || undefined}
        onInput={(e) => p.surSaisie(e.currentTarget.value)}
      />
    </div>
  );
}

function ContenuSauvegarde({ demande }: { demande: DemandeSauvegarde }) {
  const d = useDialogueSauvegarde(demande, useRacine());
  const exporter = demande.mode === 'export';
  // pendant le travail les champs sont désactivés et le focus part : un échec le rend à la phrase
  const formulaire = useRef<HTMLFormElement>(null);
  // pendant la dérivation, le focus va à la ligne d'état (jamais à la page derrière), dès le rendu
  useLayoutEffect(() => {
    if (d.enCours) formulaire.current?.querySelector<HTMLElement>('.ligne-statut')?.focus();
    else if (d.erreur) formulaire.current?.querySelector<HTMLInputElement>('#phrase-sauvegarde')?.focus();
  }, [d.enCours, d.erreur]);
  const titre = exporter ? 'Exporter une sauvegarde chiffrée' : 'Restaurer une sauvegarde chiffrée';
  if (demande.mode === 'refus') {
    return (
      <Dialogue libelle="Sauvegarde chiffrée AES-256-GCM" titre={titre} surFermer={d.annuler} classe="dialogue-defilant">
        <p id="erreur-sauvegarde" class="ligne-erreur" role="alert">
          {d.erreur}
        </p>
        <div class="rangee-boutons">
          <button type="button" class="bouton bouton-primaire" onClick={d.annuler}>
            Fermer
          </button>
        </div>
      </Dialogue>
    );
  }
  const idErreur = d.erreur ? 'erreur-sauvegarde' : '';
  return (
    <Dialogue libelle="Sauvegarde chiffrée AES-256-GCM" titre={titre} surFermer={d.annuler} classe="dialogue-defilant">
      <form
        ref={formulaire}
        class="formulaire-sauvegarde"
        aria-busy={d.enCours}
        onSubmit={(e) => {
          e.preventDefault();
          void d.valider();
        }}
      >
        <p>{TEXTE_CHIFFREMENT}</p>
        <p class="avertissement-sauvegarde" id="avertissement-sauvegarde">
          {exporter ? MESSAGE_PHRASE_IRRECUPERABLE : MESSAGE_REMPLACEMENT}
        </p>
        {!exporter && <p>{MESSAGE_IDENTITE_REMPLACEE_AVANT}</p>}
        <ChampPhrase
          id="phrase-sauvegarde"
          libelle="Phrase secrète *"
          valeur={d.phrase}
          desactive={d.enCours}
          invalide={!!d.erreur}
          decrit={[exporter ? 'force-phrase-sauvegarde' : '', idErreur].filter(Boolean).join(' ')}
          surSaisie={d.changerPhrase}
        />
        {exporter && (
          <>
            <p class="force-phrase" id="force-phrase-sauvegarde" data-niveau={d.force.niveau}>
              <span class="jauge-force" aria-hidden="true">
                <span />
              </span>
              <span>
                Force de la phrase : <strong>{d.force.libelle}</strong>
              </span>
            </p>
            <ChampPhrase
              id="confirmation-sauvegarde"
              libelle="Confirmez la phrase secrète *"
              valeur={d.confirmation}
              desactive={d.enCours}
              invalide={!!d.erreur}
              decrit={idErreur}
              surSaisie={d.changerConfirmation}
            />
          </>
        )}
        {!exporter && (
          <label class="case-sauvegarde">
            <input
              type="checkbox"
              checked={d.remplacementConfirme}
              disabled={d.enCours}
              aria-describedby="avertissement-sauvegarde"
              onChange={(e) => d.changerRemplacement(e.currentTarget.checked)}
            />
            Je remplace les fiches actuelles
          </label>
        )}
        {d.erreur && (
          <p id="erreur-sauvegarde" class="ligne-erreur" role="alert">
            {d.erreur}
          </p>
        )}
        <p class="ligne-statut" role="status" tabIndex={-1}>
          {d.enCours ? 'Dérivation sécurisée de la clé en cours… (quelques secondes)' : ''}
        </p>
        <div class="rangee-boutons">
          <button type="button" class="bouton" disabled={d.enCours} onClick={d.annuler}>
            Annuler
          </button>
          <button type="submit" class="bouton bouton-primaire" disabled={d.enCours}>
            {exporter ? 'Chiffrer et enregistrer' : 'Déchiffrer et restaurer'}
          </button>
        </div>
      </form>
    </Dialogue>
  );
}
