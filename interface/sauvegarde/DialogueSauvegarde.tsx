// Dialogue « Sauvegarde chiffrée AES-256-GCM » : export ou restauration, monté une fois par le cadre.
import { useRacine } from '../shell/contexte-racine';
import { Dialogue } from '../shell/Dialogue';
import { abonnerDialogueSauvegarde, dialogueSauvegarde, type DemandeSauvegarde } from './dialogue-sauvegarde';
import { useDialogueSauvegarde } from './use-dialogue-sauvegarde';
import { useSignal } from './use-signal';
import './sauvegarde.css';

export function DialogueSauvegarde() {
  const demande = useSignal(dialogueSauvegarde, abonnerDialogueSauvegarde);
  return demande ? <ContenuSauvegarde key={demande.mode} demande={demande} /> : null;
}

function ContenuSauvegarde({ demande }: { demande: DemandeSauvegarde }) {
  const d = useDialogueSauvegarde(demande, useRacine());
  const exporter = demande.mode === 'export';
  return (
    <Dialogue
      libelle="Sauvegarde chiffrée AES-256-GCM"
      titre={exporter ? 'Exporter une sauvegarde chiffrée' : 'Restaurer une sauvegarde chiffrée'}
      surFermer={d.annuler}
    >
      <form
        class="formulaire-sauvegarde"
        aria-busy={d.enCours}
        onSubmit={(e) => {
          e.preventDefault();
          void d.valider();
        }}
      >
        <p>Chiffrement local AES-256-GCM (PBKDF2 600 000 itérations). Conservez soigneusement cette phrase secrète.</p>
        <div class="champ">
          <label for="phrase-sauvegarde">Phrase secrète *</label>
          <input
            id="phrase-sauvegarde"
            type="password"
            autoComplete="off"
            placeholder="6 caractères minimum"
            value={d.phrase}
            disabled={d.enCours}
            aria-invalid={d.erreur ? true : undefined}
            aria-describedby={d.erreur ? 'erreur-sauvegarde' : undefined}
            onInput={(e) => d.changerPhrase(e.currentTarget.value)}
          />
        </div>
        {d.erreur && (
          <p id="erreur-sauvegarde" class="ligne-erreur" role="alert">
            {d.erreur}
          </p>
        )}
        <p class="ligne-statut" role="status">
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
