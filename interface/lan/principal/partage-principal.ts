// Partage Wi-Fi local de l'appareil maître : marche et arrêt, cycle toutes les 2 s, publication,
// révocation d'appareils. Cycles et publications passent par une seule file : un instantané
// n'est jamais bâti pendant qu'un lot s'applique, ni publié après un plus récent. Sans Preact :
// les écrans s'abonnent.
import { texteErreur } from '../../hote/pont-hote';
import type { Invitation } from '../../securite/equipe/invitations';
import { ajouterConflits } from '../../conflits/conflits';
import { journaliser } from '../../stockage/journal';
import {
  acquitterMutationsWifi,
  arreterServeurWifi,
  demarrerServeurWifi,
  publierInstantane,
  revoquerSessionWifi,
  tirerMutationsWifi,
} from '../commandes-wifi';
import { copieStatutDefaut, PORT_WIFI_DEFAUT, type SessionWifi, type StatutServeurWifi } from '../types-wifi';
import { executerCycle, type BilanCycle } from './cycle-principal';

export const PERIODE_CYCLE_MS = 2000;
/** Reconstruction complète de sûreté même sans changement signalé. */
export const PERIODE_RECONSTRUCTION_MS = 30000;

export const MESSAGE_SANS_HOTE =
  "Le serveur Wi-Fi local intégré s'exécute nativement sur l'application Windows (.exe) et Android (.apk). En aperçu navigateur, utilisez les paquets de synchronisation (.json) ou lancez l'application installée.";
export const MESSAGE_ARRET = 'Partage Wi-Fi local arrêté. Aucun appareil secondaire ne peut plus se connecter.';
export const messageDemarrage = (url: string) =>
  `Partage Wi-Fi local actif sur ${url}. Vos collaborateurs peuvent scanner le QR Code ou ouvrir le lien d'invitation.`;
export const messageEchecBascule = (e: unknown) => `Impossible de basculer le serveur Wi-Fi local : ${texteErreur(e)}`;

export interface DependancesPartage {
  natif: () => boolean;
  construire: () => Promise<string>;
  rangerComptes: (comptes: readonly unknown[]) => Promise<void>;
  rangerInvitations: (invitations: readonly unknown[]) => Promise<void>;
  fichesModifiees: () => void;
  /** Horloge et minuteurs, remplaçables dans les essais. */
  maintenant?: () => number;
  programmer?: (f: () => void, ms: number) => () => void;
}

export interface EtatPartage {
  statut: StatutServeurWifi;
  /** Adresse de base quand le partage tourne, sinon vide. */
  urlBase: string;
  /** Augmente chaque fois que des comptes renvoyés par le serveur sont rangés. */
  versionComptes: number;
}

const programmerParDefaut = (f: () => void, ms: number) => {
  const id = setInterval(f, ms);
  return () => clearInterval(id);
};

export class PartagePrincipal {
  private statut: StatutServeurWifi = copieStatutDefaut();
  private abonnes = new Set<(e: EtatPartage) => void>();
  /** Fin de la dernière tâche de la file (cycle ou publication). */
  private file: Promise<unknown> = Promise.resolve();
  /** Cycle en file mais pas encore commencé : une demande de plus s'y joint. */
  private cycleEnAttente: Promise<BilanCycle | null> | null = null;
  private arreterMinuteur: (() => void) | null = null;
  private dernierPublie: { texte: string | null } = { texte: null };
  /** Compteur des changements signalés ; `generationPubliee` : celui du dernier instantané bâti et publié. */
  private generation = 1;
  private generationPubliee = 0;
  private derniereReconstruction = 0;
  private versionComptes = 0;

  constructor(private readonly d: DependancesPartage) {}

  etat(): EtatPartage {
    return { statut: this.statut, urlBase: this.statut.actif ? this.statut.url_base : '', versionComptes: this.versionComptes };
  }

  abonner(f: (e: EtatPartage) => void): () => void {
    this.abonnes.add(f);
    return () => this.abonnes.delete(f);
  }

  private signaler() {
    const e = this.etat();
    for (const f of this.abonnes) f(e);
  }

  /** Statut lu au démarrage : un partage déjà en marche reprend son cycle. */
  reprendre(statut: StatutServeurWifi | null) {
    if (!statut) return;
    this.statut = statut;
    if (statut.actif) this.lancerMinuteur();
    this.signaler();
  }

  private lancerMinuteur() {
    this.arreterMinuteur?.();
    const programmer = this.d.programmer ?? programmerParDefaut;
    this.arreterMinuteur = programmer(() => void this.cycle(), PERIODE_CYCLE_MS);
  }

  /** Bascule du bouton du panneau ; renvoie le message à afficher. */
  async basculer(acteur: string): Promise<string> {
    if (!this.d.natif()) return MESSAGE_SANS_HOTE;
    try {
      if (this.statut.actif) {
        this.arreterMinuteur?.();
        this.arreterMinuteur = null;
        await this.file;
        await arreterServeurWifi();
        this.statut = copieStatutDefaut();
        this.dernierPublie.texte = null;
        this.signaler();
        await journaliser(acteur || 'proprietaire', 'ARRET_WIFI_LOCAL', 'serveur_lan', 'arrete');
        return MESSAGE_ARRET;
      }
      const generationBatie = this.generation;
      const texte = await this.d.construire();
      const statut = await demarrerServeurWifi(texte, PORT_WIFI_DEFAUT);
      this.statut = statut;
      this.dernierPublie.texte = texte;
      this.generationPubliee = generationBatie;
      this.derniereReconstruction = this.horloge();
      if (statut.actif) this.lancerMinuteur();
      this.signaler();
      await journaliser(acteur || 'proprietaire', 'DEMARRAGE_WIFI_LOCAL', statut.url_base, 'actif');
      return messageDemarrage(statut.url_base);
    } catch (e) {
      return messageEchecBascule(e);
    }
  }

  private horloge() {
    return (this.d.maintenant ?? Date.now)();
  }

  private get sale(): boolean {
    return this.generation !== this.generationPubliee;
  }

  private marquerSale() {
    this.generation++;
  }

  /** Ajoute une tâche en fin de file ; une tâche en échec n'arrête pas les suivantes. */
  private enFile<T>(tache: () => Promise<T>): Promise<T> {
    const p = this.file.then(tache);
    this.file = p.catch(() => undefined);
    return p;
  }

  /**
   * Un cycle après ceux et les publications déjà en file ; une demande faite pendant qu'un cycle
   * attend son tour s'y joint. Sans changement signalé ni lot tiré, l'instantané n'est
   * reconstruit qu'à la période de sûreté.
   */
  cycle(): Promise<BilanCycle | null> {
    if (!this.statut.actif || !this.d.natif()) return Promise.resolve(null);
    if (this.cycleEnAttente) return this.cycleEnAttente;
    const p = this.enFile(() => {
      this.cycleEnAttente = null;
      return this.statut.actif ? this.unCycle() : Promise.resolve(null);
    }).catch(() => null);
    this.cycleEnAttente = p;
    return p;
  }

  private async unCycle(): Promise<BilanCycle> {
    const reconstruire = this.sale || this.horloge() - this.derniereReconstruction >= PERIODE_RECONSTRUCTION_MS;
    let generationBatie = 0;
    let publicationTentee = false;
    const bilan = await executerCycle(
      {
        tirer: tirerMutationsWifi,
        acquitter: acquitterMutationsWifi,
        publier: async (texte) => {
          publicationTentee = true;
          const r = await publierInstantane(texte);
          if (r.ok) this.generationPubliee = generationBatie;
          return r;
        },
        construire: async () => {
          generationBatie = this.generation;
          this.derniereReconstruction = this.horloge();
          return this.d.construire();
        },
        rangerComptes: async (c) => {
          this.marquerSale();
          await this.d.rangerComptes(c);
          this.versionComptes++;
        },
        rangerInvitations: async (i) => {
          this.marquerSale();
          await this.d.rangerInvitations(i);
        },
        fichesModifiees: () => {
          this.marquerSale();
          this.d.fichesModifiees();
        },
        conflits: (c) => ajouterConflits('wifi', c),
        sessions: (sessions: SessionWifi[], revision: number, codesRefuses: number) => {
          this.statut = { ...this.statut, sessions, revision: revision || this.statut.revision, codes_refuses_minute: codesRefuses };
          this.signaler();
        },
      },
      this.dernierPublie,
      () => reconstruire || this.sale,
    );
    // instantané bâti identique au dernier publié : rien ne manque au serveur
    if (generationBatie !== 0 && !publicationTentee) this.generationPubliee = generationBatie;
    return bilan;
  }

  /** Un changement local (fiche, identité, compte, invitation) : cycle tout de suite. */
  signalerChangement(): void {
    this.marquerSale();
    void this.cycle();
  }

  /** Instantané seul (création d'un collaborateur, nouvelle invitation), à son tour dans la file. */
  async publier(): Promise<void> {
    this.marquerSale();
    if (!this.statut.actif || !this.d.natif()) return;
    await this.enFile(async () => {
      if (!this.statut.actif) return;
      const generationBatie = this.generation;
      const texte = await this.d.construire();
      const r = await publierInstantane(texte);
      if (r.ok) {
        this.dernierPublie.texte = texte;
        this.generationPubliee = generationBatie;
        this.derniereReconstruction = this.horloge();
      }
    });
  }

  /** Révoque la session d'un appareil connecté ; renvoie le message à afficher. */
  async revoquerAppareil(session: SessionWifi, acteur: string): Promise<string> {
    const libelle = `${session.identifiant} (${session.device_label})`;
    try {
      await revoquerSessionWifi(session.token);
      this.statut = { ...this.statut, sessions: this.statut.sessions.filter((s) => s.token !== session.token) };
      this.signaler();
      await journaliser(acteur || 'proprietaire', 'REVOCATION_APPAREIL_WIFI', libelle, session.token.slice(0, 10));
      return `Appareil « ${libelle} » déconnecté et révoqué immédiatement.`;
    } catch (e) {
      return `Révocation impossible : ${texteErreur(e)}`;
    }
  }

  fermer(): void {
    this.arreterMinuteur?.();
    this.arreterMinuteur = null;
    this.abonnes.clear();
  }
}
