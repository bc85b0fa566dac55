// Écran « Rejoindre l'équipe » d'un appareil secondaire : code d'invitation ou connexion directe.
import { Fragment } from 'preact';
import { NOM_PRODUIT } from '../../hote/configuration';
import { NonEnvoyesDesSessions } from './ChangementsNonEnvoyes';
import type { ClientSecondaire } from './client-secondaire';
import type { SaisieConnexion } from './rejoindre';
import { useRejoindre, type ConnexionReussie } from './use-rejoindre';

export interface ProprietesRejoindre {
  inviteParam: string;
  structureNom: string;
  message: string;
  surConnexion: (c: ConnexionReussie) => void;
  client: ClientSecondaire;
}

export function EcranRejoindre(p: ProprietesRejoindre) {
  const r = useRejoindre(p);
  const direct = r.onglet === 'direct';
  const champ = (cle: keyof SaisieConnexion, libelle: string, options: { type?: string; pin?: boolean; lectureSeule?: boolean } = {}) => (
    <div class="champ" key={cle}>
      <label for={`rejoindre-${cle}`}>{libelle}</label>
      <input
        id={`rejoindre-${cle}`}
        type={options.type ?? 'text'}
        // bornes posées seulement sur les champs PIN : un `maxLength` indéfini vaudrait 0
        {...(options.pin ? { inputMode: 'numeric' as const, maxLength: 6, placeholder: '••••••' } : {})}
        autoComplete="off"
        autoCapitalize="none"
        readOnly={options.lectureSeule}
        value={r.saisie[cle]}
        disabled={r.enCours}
        onInput={(e) => {
          const el = e.currentTarget;
          const v = options.pin ? el.value.replace(/\D/g, '').slice(0, 6) : el.value;
          if (v !== el.value) el.value = v;
          r.changer(cle, v);
        }}
      />
    </div>
  );
  return (
    <main class="page-carte">
      <form
        class="carte carte-accueil"
        aria-labelledby="rejoindre-titre"
        noValidate
        aria-busy={r.enCours}
        onSubmit={(e) => {
          e.preventDefault();
          void (direct ? r.seConnecter() : r.validerCode());
        }}
      >
        <div class="carte-logos">
          <img class="carte-icone" src="./medias/logos/icone-application.svg" alt="" width={56} height={56} />
          <img class="carte-logo-marque" src="./medias/logos/logo-marque.svg" alt="NAKORI" height={28} />
        </div>
        <h1 id="rejoindre-titre">{direct ? 'Connexion collaborateur' : "Rejoindre l'équipe"}</h1>
        <p class="carte-sous-titre">
          {NOM_PRODUIT} · {p.structureNom || "Réseau Wi-Fi local de l'équipe"}
        </p>
        <div class="rangee-boutons" role="group" aria-label="Mode de connexion">
          <button type="button" class={direct ? 'bouton' : 'bouton bouton-primaire'} aria-pressed={!direct} onClick={r.allerCode}>
            Code d'invitation (15 min)
          </button>
          <button type="button" class={direct ? 'bouton bouton-primaire' : 'bouton'} aria-pressed={direct} onClick={r.allerDirect}>
            Connexion directe
          </button>
        </div>
        {r.info && (
          <p class="ligne-info" role="status">
            {r.info}
          </p>
        )}
        {r.erreur && (
          <p class="ligne-erreur" role="alert">
            {r.erreur}
          </p>
        )}
        <NonEnvoyesDesSessions client={p.client} />
        {!direct ? (
          <Fragment key="code">
            <p>Saisissez le code d'invitation à 6 chiffres (valable 15 minutes) communiqué par le Propriétaire de l'appareil maître.</p>
            <div class="champ">
              <label for="rejoindre-code">Code d'invitation à 6 chiffres *</label>
              <input
                id="rejoindre-code"
                type="text"
                inputMode="numeric"
                maxLength={6}
                placeholder="000000"
                autoComplete="one-time-code"
                value={r.code}
                disabled={r.enCours}
                onInput={(e) => {
                  const el = e.currentTarget;
                  r.setCode(el.value);
                  if (el.value !== r.code) el.value = el.value.replace(/\D/g, '').slice(0, 6);
                }}
              />
            </div>
            <button type="submit" class="bouton bouton-primaire bouton-large" disabled={r.enCours}>
              {r.enCours ? 'Vérification en cours...' : 'Valider le code d\'invitation'}
            </button>
          </Fragment>
        ) : (
          <Fragment key="direct">
            {r.nom && (
              <p>
                Collaborateur : <strong>{r.nom}</strong>
              </p>
            )}
            {champ('identifiant', 'Identifiant collaborateur *', { lectureSeule: r.codeValide !== '' })}
            {r.aMotDePasse &&
              champ('motDePasse', r.premierAcces ? 'Mot de passe initial (remis par le Propriétaire) *' : 'Mot de passe personnel *', {
                type: 'password',
              })}
            {champ('pin', r.premierAcces ? 'Code PIN initial à 6 chiffres *' : 'Code PIN personnel à 6 chiffres *', {
              type: 'password',
              pin: true,
            })}
            {r.premierAcces && (
              <fieldset class="bloc-premier-acces">
                <legend>Premier accès — Personnalisation obligatoire</legend>
                {champ('nouveauMotDePasse', 'Nouveau mot de passe personnel (6+ car.) *', { type: 'password' })}
                {champ('confirmationMotDePasse', 'Confirmer le nouveau mot de passe *', { type: 'password' })}
                {champ('nouveauPin', 'Nouveau PIN (6 chiffres) *', { type: 'password', pin: true })}
                {champ('confirmationPin', 'Confirmer le nouveau PIN *', { type: 'password', pin: true })}
              </fieldset>
            )}
            <button type="submit" class="bouton bouton-primaire bouton-large" disabled={r.enCours}>
              {r.enCours
                ? 'Authentification sécurisée...'
                : r.premierAcces
                  ? "Enregistrer mes accès et ouvrir l'application"
                  : "Se connecter à l'équipe"}
            </button>
          </Fragment>
        )}
      </form>
    </main>
  );
}
