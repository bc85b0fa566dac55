import { useMemo, useState } from 'preact/hooks';
import { NOM_PRODUIT } from '../../hote/configuration';
import { texteErreur } from '../../hote/pont-hote';
import type { Compte } from '../../securite/compte';
import { deriverEmpreinte } from '../../securite/empreinte';
import { ChampPin } from './ChampPin';
import { champCompte, libelleOptionCompte, statutPin, verifierConnexion } from './connexion';
import { Icone } from '../../ui/Icone';
import { TitreAjuste } from '../../ui/TitreAjuste';
import { useMarquePeinte } from '../../ui/use-marque-peinte';

// Connexion et déverrouillage : un compte et son PIN à 6 chiffres, vérifiés sur l'appareil.
export function EcranConnexion({
  comptes,
  raison,
  surConnexion,
}: {
  comptes: readonly Compte[];
  raison: string;
  surConnexion: (compte: Compte) => void;
}) {
  const champ = useMemo(() => champCompte(comptes), [comptes]);
  const [identifiant, setIdentifiant] = useState(champ.initial);
  const [pin, setPin] = useState('');
  const [erreur, setErreur] = useState('');
  const [enCours, setEnCours] = useState(false);
  useMarquePeinte('nakori:premier-ecran');

  const soumettre = async (e: Event) => {
    e.preventDefault();
    if (enCours) return;
    setEnCours(true);
    try {
      const r = await verifierConnexion(identifiant, pin, comptes, (s, sel) => deriverEmpreinte(s, sel));
      if (r.ok) {
        setErreur('');
        surConnexion(r.compte);
        return;
      }
      setErreur(r.message);
      if (r.viderPin) setPin('');
      // le champ fautif reprend le focus une fois réactivé
      setTimeout(() => document.getElementById(r.message.includes('PIN') ? 'connexion-pin' : 'connexion-compte')?.focus(), 0);
    } catch (err) {
      setErreur(`Vérification impossible sur cet appareil : ${texteErreur(err)}`);
    }
    setEnCours(false);
  };

  const changerCompte = (e: Event) => {
    setIdentifiant((e.currentTarget as HTMLInputElement | HTMLSelectElement).value);
    setErreur('');
  };

  return (
    <main class="page-carte">
      <form class="carte carte-accueil" aria-labelledby="connexion-titre" onSubmit={soumettre} noValidate>
        <div class="carte-logos">
          <img class="carte-icone" src="./medias/logos/icone-application.svg" alt="" width={56} height={56} />
          <img class="carte-logo-marque" src="./medias/logos/logo-marque.svg" alt="NAKORI" height={28} />
        </div>
        <TitreAjuste id="connexion-titre" texte={NOM_PRODUIT} min={14} max={20} />
        <p class="carte-sous-titre">{raison || 'Session verrouillée — Déverrouillage local par PIN'}</p>

        <div class="champ">
          <label for="connexion-compte">Compte *</label>
          {champ.liste ? (
            <select id="connexion-compte" value={identifiant} onChange={changerCompte} disabled={enCours}>
              {champ.options.map((c) => (
                <option key={c.id} value={c.identifiant}>
                  {libelleOptionCompte(c)}
                </option>
              ))}
            </select>
          ) : (
            <input id="connexion-compte" type="text" autoComplete="username" value={identifiant} onInput={changerCompte} disabled={enCours} />
          )}
        </div>
        <ChampPin
          id="connexion-pin"
          libelle="Code PIN (6 chiffres) *"
          placeholder="••••••"
          valeur={pin}
          desactive={enCours}
          decritPar="connexion-pin-statut"
          surChangement={(p) => {
            setPin(p);
            setErreur('');
          }}
        />
        <div class="points-pin" aria-hidden="true">
          {[0, 1, 2, 3, 4, 5].map((i) => (
            <span key={i} class={i < pin.length ? 'point-pin rempli' : 'point-pin'} />
          ))}
        </div>
        <p id="connexion-pin-statut" class="ligne-statut" role="status">
          {statutPin(pin.length, enCours)}
        </p>
        {erreur && (
          <p class="ligne-erreur" role="alert">
            {erreur}
          </p>
        )}
        <button type="submit" class="bouton bouton-primaire bouton-large" disabled={enCours}>
          <Icone nom="cadenas" taille={16} /> {enCours ? 'Vérification...' : "Déverrouiller l'application"}
        </button>
      </form>
    </main>
  );
}
