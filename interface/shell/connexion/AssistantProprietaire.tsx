import { useEffect, useRef, useState } from 'preact/hooks';
import { stockageLocal } from '../../stockage/cle-valeur';
import { PAYS } from '../../espace/format/pays';
import { NOM_PRODUIT } from '../../hote/configuration';
import { texteErreur } from '../../hote/pont-hote';
import { useMarquePeinte } from '../../ui/use-marque-peinte';
import type { Compte } from '../../securite/compte';
import {
  construireStructureAssistant,
  ecrireBrouillonAssistant,
  effacerBrouillonAssistant,
  libelleOptionPays,
  lireBrouillonAssistant,
  verifierAssistant,
  type ChampsAssistant,
} from './assistant';
import { ChampPin } from './ChampPin';
import { compteurCaracteres } from '../../ui/compteur-caracteres';
import { CompteurCaracteres } from '../../ui/CompteurCaracteres';
import { LIMITES_IDENTITE, type TexteIdentite } from '../../identite/limites-identite';
import { creerProprietaire, ErreurCreation } from './creation-proprietaire';
import type { Structure } from '../../identite/structure';

type Texte = Exclude<keyof ChampsAssistant, 'etape'>;

// Mise en route : compte Propriétaire protégé par PIN et identité de la structure.
export function AssistantProprietaire({ surCreation }: { surCreation: (compte: Compte, structure: Structure) => void }) {
  const [champs, setChampsEtat] = useState<ChampsAssistant>(() => lireBrouillonAssistant(stockageLocal()));
  const courants = useRef(champs);
  // le brouillon est écrit à chaque frappe, sans attendre le rendu : un rechargement immédiat ne perd rien
  const setChamps = (f: (c: ChampsAssistant) => ChampsAssistant) => {
    courants.current = f(courants.current);
    ecrireBrouillonAssistant(stockageLocal(), courants.current);
    setChampsEtat(courants.current);
  };
  const [pin, setPin] = useState('');
  const [erreur, setErreur] = useState('');
  /** Champ à rendre focalisé après un refus (il peut être à l'étape 1). */
  const [champFautif, setChampFautif] = useState<string | null>(null);
  const [enCours, setEnCours] = useState(false);
  useMarquePeinte('nakori:premier-ecran');

  useEffect(() => {
    if (!champFautif) return;
    document.getElementById(champFautif)?.focus();
    setChampFautif(null);
  }, [champFautif, champs.etape]);

  // une erreur ne reste affichée que tant que ce qu'elle vise n'a pas changé
  const changerPin = (valeur: string) => {
    setPin(valeur);
    setErreur('');
  };
  const allerA = (etape: 1 | 2) => {
    setErreur('');
    setChamps((c) => ({ ...c, etape }));
  };


  const changer = (cle: Texte) => (e: Event) => {
    const valeur = (e.currentTarget as HTMLInputElement | HTMLSelectElement).value;
    setChamps((c) => ({ ...c, [cle]: valeur }));
    if (cle === 'identifiant') setErreur('');
  };

  const soumettre = async (e?: Event) => {
    e?.preventDefault();
    if (enCours) return;
    const message = verifierAssistant(champs.identifiant, pin);
    if (message) {
      setErreur(message);
      // identifiant et PIN sont à l'étape 1 : y revenir et y placer le focus
      setChamps((c) => ({ ...c, etape: 1 }));
      setChampFautif(champs.identifiant.trim() === '' ? 'assistant-identifiant' : 'assistant-pin');
      return;
    }
    setErreur('');
    setEnCours(true);
    const structure = construireStructureAssistant(champs);
    try {
      const compte = await creerProprietaire(champs.identifiant, pin, structure);
      effacerBrouillonAssistant(stockageLocal());
      surCreation(compte, structure);
    } catch (err) {
      setErreur(err instanceof ErreurCreation ? err.message : `Création du compte impossible : ${texteErreur(err)}. Réessayez.`);
      setEnCours(false);
    }
  };

  const texte = (cle: Texte, id: string, libelle: string, style?: string) => {
    // textes de l'identité : compteur près de la limite (la création refuse un texte trop long)
    const c = cle in LIMITES_IDENTITE ? compteurCaracteres(champs[cle], LIMITES_IDENTITE[cle as TexteIdentite]) : null;
    return (
      <div class="champ" style={style}>
        <label for={id}>{libelle}</label>
        <input
          id={id}
          type="text"
          value={champs[cle]}
          onInput={changer(cle)}
          disabled={enCours}
          aria-describedby={c ? `${id}-compteur` : undefined}
          aria-invalid={c?.depasse === true ? true : undefined}
        />
        <CompteurCaracteres id={`${id}-compteur`} compteur={c} />
      </div>
    );
  };

  return (
    <main class="page-carte">
      <form class="carte carte-accueil" aria-labelledby="assistant-titre" onSubmit={soumettre} noValidate>
        <img class="carte-icone" src="./medias/logos/icone-application.svg" alt="" width={56} height={56} />
        <h1 id="assistant-titre">{NOM_PRODUIT}</h1>
        <p class="carte-sous-titre">Initialisation de l'appareil maître</p>

        {champs.etape === 1 ? (
          <>
            {texte('identifiant', 'assistant-identifiant', 'Identifiant du Propriétaire *')}
            <ChampPin
              id="assistant-pin"
              libelle="Code PIN personnel (6 chiffres) *"
              valeur={pin}
              surChangement={changerPin}
              desactive={enCours}
              decritPar={erreur ? 'assistant-erreur' : undefined}
            />
            <div class="champ">
              <label for="assistant-pays">Pays et devise (CFA / RDC hors ligne) *</label>
              <select id="assistant-pays" value={champs.paysCode} onChange={changer('paysCode')} disabled={enCours}>
                {PAYS.map((p) => (
                  <option key={p.code} value={p.code}>
                    {libelleOptionPays(p)}
                  </option>
                ))}
              </select>
            </div>
          </>
        ) : (
          <>
            <div class="rangee-champs">
              {texte('nomOrganisme', 'assistant-structure', 'Nom de votre structure', 'flex: 65 1 0')}
              {texte('villeSignature', 'assistant-ville', 'Ville de signature', 'flex: 35 1 0')}
            </div>
            <div class="rangee-champs">
              {texte('signataireNom', 'assistant-signataire', 'Nom complet du signataire', 'flex: 60 1 0')}
              {texte('signataireFonction', 'assistant-fonction', 'Fonction du signataire', 'flex: 40 1 0')}
            </div>
          </>
        )}

        {erreur && (
          <p class="ligne-erreur" id="assistant-erreur" role="alert">
            {erreur}
          </p>
        )}
        <p class={enCours ? 'ligne-statut' : 'ligne-statut-vide'} role="status">
          {enCours ? 'Création sécurisée du compte…' : ''}
        </p>
        <div class="rangee-boutons">
          {champs.etape === 1 ? (
            <button type="button" class="bouton" disabled={enCours} onClick={() => allerA(2)}>
              Configurer ma structure
            </button>
          ) : (
            <button type="button" class="bouton" disabled={enCours} onClick={() => allerA(1)}>
              Précédent
            </button>
          )}
          <button type="submit" class="bouton bouton-primaire" disabled={enCours}>
            Créer le compte et démarrer
          </button>
        </div>
      </form>
    </main>
  );
}
