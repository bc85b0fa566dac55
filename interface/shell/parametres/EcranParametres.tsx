import { useEffect, useRef, useState } from 'preact/hooks';
import { abonnerIdentiteRestauree } from '../../sauvegarde/dialogue-sauvegarde';
import { texteErreur } from '../../hote/pont-hote';
import { effacerExemples, genererExemples } from '../../stockage/exemples';
import { useGardeFermeture } from '../../ui/use-garde-fermeture';
import {
  champsIdentite,
  garderBrouillonIdentite,
  MESSAGE_BROUILLON_REPRIS,
  reprendreBrouillonIdentite,
} from './brouillon-identite';
import { sessionFermee } from '../../session/session-fermee';
import type { ProprietesEcran } from '../../ecrans/ecrans';
import {
  avecVisuel,
  champsVisuel,
  enregistrerIdentite,
  identiteModifiee,
  lireImage,
  MESSAGE_IDENTITE_ENREGISTREE,
  MESSAGE_RETOUR_MANUSCRIT,
  MESSAGE_VISUEL_IMPORTE,
  retourAuManuscrit,
} from './identite';
import { SectionAffichage } from './SectionAffichage';
import { SectionIdentite } from './SectionIdentite';
import { SectionOrientation } from './SectionOrientation';
import { SectionVisuels } from './SectionVisuels';
import type { Structure } from '../../identite/structure';
import { ZoneMessage } from '../../ui/ZoneMessage';

const ANCRES = [
  ['section-identite', 'Identité'],
  ['section-visuels', 'Visuels A4'],
  ['section-orientation', 'Orientation'],
  ['section-affichage', 'Affichage'],
] as const;

// Paramètres : identité, visuels, orientations, affichage des formulaires, exemples.
export function EcranParametres({ racine }: ProprietesEcran) {
  const { structure } = racine;
  const [enCours, setEnCours] = useState(false);
  // identité enregistrée : celle de l'entrée, puis de chaque enregistrement ou restauration
  const [enregistree, setEnregistree] = useState<Structure>(structure);
  const modifiee = identiteModifiee(enregistree, structure);
  // saisie non enregistrée : la racine garde la navigation derrière le dialogue (redit à chaque rendu,
  // une navigation vers l'écran lui-même ayant effacé le drapeau)
  useEffect(() => racine.definirNonEnregistre(modifiee));
  // fermer ou recharger la page : le navigateur demande confirmation
  useGardeFermeture(modifiee);
  useEffect(
    () =>
      abonnerIdentiteRestauree((s) => {
        if (s) setEnregistree(s);
      }),
    [],
  );
  const sortie = useRef({ enregistree, structure });
  sortie.current = { enregistree, structure };
  const message = (texte: string) => {
    racine.afficherMessage('parametres', texte);
    // le message s'affiche en haut de l'écran : le rendre visible
    document.querySelector('.zone-message, .zone-message-vide')?.scrollIntoView?.({ block: 'nearest' });
  };
  const compteId = racine.compte.id;
  useEffect(() => {
    // saisie laissée par un verrouillage : rendue, toujours non enregistrée
    const repris = reprendreBrouillonIdentite(compteId);
    if (repris) {
      racine.definirStructure({ ...racine.structure, ...repris });
      message(MESSAGE_BROUILLON_REPRIS);
    }
    return () => {
      // un message ne survit pas à la sortie de l'écran ; une saisie quittée sans l'enregistrer est
      // abandonnée, sauf au verrouillage : gardée pour ce compte et rendue à son retour ici
      racine.afficherMessage('parametres', '');
      racine.definirNonEnregistre(false);
      const { enregistree: e, structure: s } = sortie.current;
      if (!identiteModifiee(e, s)) return;
      if (sessionFermee(compteId)) garderBrouillonIdentite(compteId, champsIdentite(s));
      racine.definirStructure({ ...s, ...champsIdentite(e) });
    };
  }, []);

  /** Stocke toute l'identité de travail (y compris les modifications pas encore enregistrées). */
  const enregistrer = async (s: Structure, texte: string | null) => {
    racine.definirStructure(s);
    setEnCours(true);
    try {
      await enregistrerIdentite(s, racine.utilisateur);
      setEnregistree(s);
      if (texte) message(texte);
      racine.partage?.signalerChangement();
    } catch (e) {
      message(`Enregistrement impossible : ${texteErreur(e)}. Vos modifications restent affichées ; réessayez.`);
    }
    setEnCours(false);
  };

  const exemples = async (generer: boolean) => {
    setEnCours(true);
    try {
      if (generer) {
        const n = await genererExemples(racine.utilisateur);
        message(`${n} exemples créés.`);
      } else {
        const n = await effacerExemples(racine.utilisateur);
        message(`${n} exemples supprimés (vos fiches réelles sont préservées).`);
      }
    } catch (e) {
      message(`Opération impossible sur les exemples : ${texteErreur(e)}`);
    }
    setEnCours(false);
    racine.donneesModifiees();
  };

  return (
    <div class="ecran-parametres">
      {racine.estTelephone && (
        <nav class="ancres-parametres" aria-label="Sections des paramètres">
          {ANCRES.map(([id, libelle]) => (
            <a key={id} href={`#${id}`} onClick={(e) => {
              e.preventDefault();
              document.getElementById(id)?.scrollIntoView({ block: 'start' });
            }}>
              {libelle}
            </a>
          ))}
        </nav>
      )}
      <ZoneMessage texte={racine.messages.parametres} surFermer={() => racine.afficherMessage('parametres', '')} />
      <SectionIdentite
        structure={structure}
        enCours={enCours}
        surChangement={racine.definirStructure}
        surEnregistrer={() => enregistrer(structure, MESSAGE_IDENTITE_ENREGISTREE)}
      />
      <SectionVisuels
        structure={structure}
        surImport={async (visuel, fichier) => {
          const lu = await lireImage(fichier);
          if (!lu.ok) {
            message(lu.message);
            return;
          }
          await enregistrer(avecVisuel(racine.structure, visuel, lu.dataUrl), MESSAGE_VISUEL_IMPORTE);
        }}
        surDrapeau={(visuel, actif) =>
          enregistrer({ ...structure, [champsVisuel(visuel).drapeau]: actif }, null)
        }
        surManuscrit={() => enregistrer(retourAuManuscrit(structure), MESSAGE_RETOUR_MANUSCRIT)}
      />
      <SectionOrientation surMessage={message} />
      <SectionAffichage
        estTelephone={racine.estTelephone}
        compteId={racine.compte.id}
        exemplesEnCours={enCours}
        surGenerer={() => exemples(true)}
        surEffacer={() => exemples(false)}
      />
    </div>
  );
}
