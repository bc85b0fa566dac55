// Vérification d'un code d'invitation sur l'appareil maître.
import type { Equipe } from './use-equipe';

export function VerificationCode({ equipe }: { equipe: Equipe }) {
  return (
    <form
      class="carte equipe-carte"
      aria-labelledby="equipe-titre-verification"
      noValidate
      onSubmit={(e) => {
        e.preventDefault();
        void equipe.verifier();
      }}
    >
      <h2 id="equipe-titre-verification">Vérifier un code d'invitation (15 minutes)</h2>
      <div class="equipe-verification">
        <label class="sr-seulement" for="equipe-code">
          Code d'invitation
        </label>
        <input
          id="equipe-code"
          type="text"
          inputMode="numeric"
          autoComplete="off"
          maxLength={6}
          placeholder="Code à 6 chiffres"
          value={equipe.code}
          onInput={(e) => {
            const el = e.currentTarget;
            const chiffres = el.value.replace(/\D/g, '').slice(0, 6);
            if (el.value !== chiffres) el.value = chiffres;
            equipe.setCode(chiffres);
          }}
        />
        <button type="submit" class="bouton bouton-primaire" disabled={equipe.enCours}>
          Valider l'invitation
        </button>
      </div>
    </form>
  );
}
