// Séquence de démarrage de l'interface, jusqu'à l'état prêt.
import type { StockageCleValeur } from '../../stockage/cle-valeur';
import { estNatif } from '../../hote/pont-hote';
import { lireStatutServeurWifi } from '../../lan/commandes-wifi';
import type { StatutServeurWifi } from '../../lan/types-wifi';
import type { Compte } from '../../securite/compte';
import { CLE_INVITATIONS } from '../../securite/equipe/invitations';
import { prendreLectureAnticipee, type ResultatLecture } from '../../stockage/lecture-anticipee';
import type { BrancheSecondaire, SessionSecondaire } from './branche-secondaire';
import { compterDansTables, type NombresFiches } from '../tableau-de-bord/compter-fiches';
import { compteDeSession, lireMarqueurSession, RAISON_DEMARRAGE } from '../../session/session';
import { CLE_STRUCTURE, structureParDefaut, superposerStructure, type Structure } from '../../identite/structure';

export interface EtatDemarrage {
  estSecondaire: boolean;
  session: SessionSecondaire | null;
  messageSecondaire: string;
  comptes: Compte[];
  /** Compte rouvert par le marqueur de session, sinon null. */
  compte: Compte | null;
  verrouille: boolean;
  raisonVerrou: string;
  structure: Structure;
  invitations: unknown[];
  /** Statut du serveur local, lu par le pont sans retarder le premier écran. */
  statutWifi: Promise<StatutServeurWifi | null>;
  nombres: NombresFiches;
}

export interface DependancesDemarrage {
  secondaire: BrancheSecondaire;
  stockageSession: StockageCleValeur | null;
}

interface Lecture {
  comptes: Compte[];
  structure: Structure;
  invitations: unknown;
}

/** Comptes, identité et invitations : lus par la page avant le code quand elle l'a pu, sinon par Dexie. */
async function lireBase(anticipee: Promise<ResultatLecture> | null): Promise<Lecture> {
  const r = anticipee ? await anticipee.catch(() => null) : null;
  if (r === 'absente') return { comptes: [], structure: structureParDefaut(), invitations: undefined };
  if (r) {
    return {
      comptes: r.comptes as Compte[],
      structure: superposerStructure(r.parametres[CLE_STRUCTURE]),
      invitations: r.meta[CLE_INVITATIONS],
    };
  }
  // Dexie n'est chargé qu'ici ou après le premier écran
  return (await import('./demarrage-dexie')).lireDemarrageParDexie();
}

export async function demarrerInterface(d: DependancesDemarrage): Promise<EtatDemarrage> {
  // Le pont est sollicité d'emblée ; la réponse n'est attendue qu'à l'étape qui la lit.
  const statutWifi: Promise<StatutServeurWifi | null> = estNatif() ? lireStatutServeurWifi() : Promise.resolve(null);
  // prise dans tous les cas : une lecture laissée là servirait à un démarrage suivant, périmée
  const anticipee = prendreLectureAnticipee();

  const secondaire = await d.secondaire.demarrer();
  if (secondaire.estSecondaire) {
    const s = secondaire.session;
    return {
      estSecondaire: true,
      session: s,
      messageSecondaire: secondaire.message ?? '',
      comptes: [],
      compte: s?.compte ?? null,
      verrouille: false,
      raisonVerrou: '',
      structure: s?.structure ?? structureParDefaut(),
      invitations: [],
      statutWifi: Promise.resolve(null),
      nombres: s ? compterDansTables(s.tables) : {},
    };
  }

  const { comptes, structure, invitations } = await lireBase(anticipee);
  performance.mark?.('nakori:comptes-lus');
  let compte: Compte | null = null;
  let verrouille = false;
  if (comptes.length > 0) {
    compte = compteDeSession(comptes, lireMarqueurSession(d.stockageSession));
    verrouille = compte === null;
  }
  // les comptes de fiches viennent après le premier écran (Racine) : rien ici ne dépend du volume
  performance.mark?.('nakori:demarrage-fini');
  return {
    estSecondaire: false,
    session: null,
    messageSecondaire: '',
    comptes,
    compte,
    verrouille,
    raisonVerrou: verrouille ? RAISON_DEMARRAGE : '',
    structure,
    invitations: Array.isArray(invitations) ? invitations : [],
    statutWifi,
    nombres: {},
  };
}
