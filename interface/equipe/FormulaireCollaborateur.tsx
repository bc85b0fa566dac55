// Création d'un collaborateur et de son invitation de 15 minutes.
import { filtrerPin } from '../securite/pin';
import type { SaisieCollaborateur } from './operations-equipe';
import type { Equipe } from './use-equipe';

const ROLES = [
  ['gestionnaire', 'Gestionnaire (écriture + suppression + audit)'],
  ['operateur', 'Opérateur (saisie, sans suppression)'],
  ['lecteur', 'Lecteur (consultation seule)'],
] as const;

export function FormulaireCollaborateur({ equipe }: { equipe: Equipe }) {
  const s = equipe.saisie;
  const champ = (cle: keyof SaisieCollaborateur, libelle: string, type = 'text', extra: Record<string, unknown> = {}) => (
    <div class="champ">
      <label for={`equipe-${cle}`}>{libelle}</label>
      <input
        id={`equipe-${cle}`}
        type={type}
        value={s[cle]}
        autoComplete="off"
        onInput={(e) => equipe.changerSaisie(cle, e.currentTarget.value)}
        {...extra}
      />
    </div>
  );
  return (
    <form
      class="carte equipe-carte"
      aria-labelledby="equipe-titre-creation"
      noValidate
      onSubmit={(e) => {
        e.preventDefault();
        void equipe.creer();
      }}
    >
      <h2 id="equipe-titre-creation">Créer un collaborateur &amp; générer son invitation (15 min)</h2>
      <div class="grille-champs">
        {champ('nomComplet', 'Nom complet *')}
        {champ('identifiant', 'Identifiant *', 'text', { autoCapitalize: 'none', spellcheck: false })}
        {champ('motDePasse', 'Mot de passe *', 'password', { placeholder: '6 caractères min.' })}
        <div class="champ">
          <label for="equipe-pin">PIN (6 chiffres) *</label>
          <input
            id="equipe-pin"
            type="password"
            inputMode="numeric"
            autoComplete="off"
            maxLength={6}
            value={s.pin}
            onInput={(e) => {
              const el = e.currentTarget;
              const pin = filtrerPin(el.value);
              if (el.value !== pin) el.value = pin;
              equipe.changerSaisie('pin', pin);
            }}
          />
        </div>
        <div class="champ equipe-champ-role">
          <label for="equipe-role">Rôle</label>
          <select id="equipe-role" value={s.role} onChange={(e) => equipe.changerSaisie('role', e.currentTarget.value)}>
            {ROLES.map(([v, l]) => (
              <option key={v} value={v}>
                {l}
              </option>
            ))}
          </select>
        </div>
        {champ('whatsapp', 'N° WhatsApp', 'tel')}
        <div class="champ">
          <label for="equipe-wifi">Nom Wi-Fi</label>
          <input id="equipe-wifi" type="text" value={equipe.nomWifi} onInput={(e) => equipe.setNomWifi(e.currentTarget.value)} />
        </div>
      </div>
      <div class="rangee-boutons">
        <button type="submit" class="bouton bouton-primaire" disabled={equipe.enCours}>
          Créer collaborateur &amp; invitation 15 min
        </button>
        {/* la zone vivante de l'écran est sa boîte de message : ici, une simple mention */}
        {equipe.enCours && <span class="ligne-statut">Protection des identifiants en cours…</span>}
      </div>
    </form>
  );
}
