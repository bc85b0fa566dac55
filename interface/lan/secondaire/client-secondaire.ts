// Session d'un collaborateur sur un appareil secondaire : tables reçues, envoi des changements,
// file hors ligne rejouée toutes les 4 s (délai croissant après un échec), conflits gardés
// jusqu'à un choix, changements non envoyés, déconnexion. Sans Preact : l'interface s'abonne.
import type { StockageCleValeur } from '../../stockage/cle-valeur';
import { texteEnBase64 } from '../../hote/base64';
import { nomFichierPaquet, TYPE_JSON } from '../../sauvegarde/noms-fichiers';
import type { Compte } from '../../securite/compte';
import { uuidV4 } from '../../securite/aleatoire';
import type { EnvoyeurMutation, OperationMutation, ReponseMutation } from '../envoi-mutation';
import {
  CLE_JETON,
  deconnecterWifi,
  envoyerMutationWifi,
  lireInstantaneWifi,
  MESSAGE_AUTRE_APPAREIL,
  MOTIF_AUTRE_APPAREIL,
} from './client-wifi';
import { changementDuConflit, conflitAGarder, garderConflits, type ConflitGarde } from './conflits-gardes';
import { conflitDeSuppression, conflitDeVersion, type ConflitWifi } from './conflits-wifi';
import {
  ajouterALaFile,
  appartientA,
  ecrireFile,
  fusionnerApresRejeu,
  lireFile,
  type Mutation,
  type MutationEnFile,
} from './file-hors-ligne';
import type { SortEnvoi } from './sort-envoi';
import {
  changementsDe,
  lireSessionsCloses,
  marquerSessionClose,
  mettreDeCote,
  type NonEnvoye,
  oublierSessionClose,
  retirerChangements,
  type ChangementsCompte,
} from './non-envoyes';
import { paquetNonEnvoyes } from './paquet-non-envoyes';
import { Reprise } from './reprise';
import { poserFile, type Tables } from './tables-recues';

export type { ConflitWifi } from './conflits-wifi';

export const PERIODE_SECONDAIRE_MS = 4000;
/** Compte de la session de l'onglet, pour nommer ses changements si le jeton est refusé au retour. */
export const CLE_COMPTE_SESSION = 'nakori-wifi-secondary-compte';

export const MESSAGE_HORS_LIGNE = 'Hors ligne : opération mise en brouillon local et sera synchronisée au retour du Wi-Fi.';
export const messageRenvoiDiffere = (erreur: string) =>
  `L'appareil maître n'a pas pu enregistrer ce changement (${erreur}). Il est gardé sur cet appareil et sera renvoyé automatiquement.`;
export const messageTropVolumineux = (erreur: string, enMemoire: boolean) =>
  `${erreur.replace(/\.$/, '')} (HTTP 413). Le changement n'a pas été envoyé ` +
  (enMemoire
    ? "et ce navigateur n'a pas la place de le garder après la fermeture de la page : exportez-le dès maintenant depuis le bandeau pour le remettre au Propriétaire."
    : ': il est gardé dans les changements non envoyés ; exportez-les depuis le bandeau pour les remettre au Propriétaire.');
export const MESSAGE_DECONNEXION_VOULUE = "Vous avez été déconnecté de l'équipe.";
export const MESSAGE_STOCKAGE_PLEIN =
  "Le stockage de ce navigateur est plein : le changement n'a pas pu être mis en attente. Votre saisie reste dans le formulaire ; exportez ou supprimez les changements non envoyés, puis réessayez.";

export interface SessionFermee {
  identifiant: string;
  nom: string;
  /** Changements non envoyés de ce compte, conflits compris. */
  nombre: number;
  /** Dont les conflits en attente d'un choix. */
  conflits: number;
}

export interface EtatSecondaire {
  compte: Compte | null;
  structure: unknown;
  tables: Tables;
  enLigne: boolean;
  /** Changements en attente du compte connecté. */
  enAttente: number;
  /** Changements en attente d'un autre compte de ce navigateur. */
  enAttenteAutres: number;
  fileIllisible: boolean;
  /** Changements du compte connecté refusés par l'appareil maître (contenu, taille), à exporter. */
  nonEnvoyes: number;
  /** Dont ceux que le stockage n'a pas pu garder (perdus à la fermeture de la page). */
  nonEnvoyesEnMemoire: number;
  /** Raisons de ces refus, chacune une fois. */
  raisonsNonEnvoyes: string[];
  /** Conflits du compte connecté en attente d'un choix (gardés même cachés par « Reporter »). */
  conflits: number;
  /** Déconnexion demandée alors que des changements restent : confirmation affichée. */
  confirmationDeconnexion: boolean;
  /** Renvoi de la file différé après une réponse inattendue de l'appareil maître (vide sinon). */
  envoiDiffere: string;
  /** Comptes dont la session a pris fin (révocation, expiration) en laissant des changements. */
  sessionsFermees: SessionFermee[];
  /** Message pour l'écran « Rejoindre » (révocation, expiration, déconnexion). */
  message: string;
  /**
   * Identifiant dont la session a été fermée par une connexion du compte sur un autre appareil (ce
   * n'est pas une révocation) : l'écran « Rejoindre » le propose à la reconnexion. Vide sinon.
   */
  reconnexion: string;
}

export interface DependancesSecondaire {
  stockageLocal: StockageCleValeur;
  stockageSession: Storage | null;
  /** Conflits à régler dans le dialogue des conflits. */
  signalerConflits: (conflits: ConflitWifi[]) => void;
  maintenant?: () => Date;
}

/** Enregistre un fichier produit (nom, type, base64) ; même forme que `enregistrerFichier`. */
export type Enregistreur = (nom: string, type: string, base64: string) => Promise<{ ok: boolean; message: string }>;

const sansCompte = ({ compte: _c, force: _f, ...m }: MutationEnFile): Mutation => m;
const nombre = (c: ChangementsCompte) => c.enFile.length + c.refuses.length + c.conflits.length;
const distinctes = (textes: readonly string[]) => [...new Set(textes.filter((t) => t !== ''))];

export class ClientSecondaire {
  private jeton = '';
  private etatCourant: EtatSecondaire = {
    compte: null,
    structure: null,
    tables: {},
    enLigne: true,
    enAttente: 0,
    enAttenteAutres: 0,
    fileIllisible: false,
    nonEnvoyes: 0,
    nonEnvoyesEnMemoire: 0,
    raisonsNonEnvoyes: [],
    conflits: 0,
    confirmationDeconnexion: false,
    envoiDiffere: '',
    sessionsFermees: [],
    message: '',
    reconnexion: '',
  };
  private recues: Record<string, unknown> | undefined;
  private abonnes = new Set<(e: EtatSecondaire) => void>();
  private minuteur: ReturnType<typeof setInterval> | null = null;
  private rejeuEnCours: Promise<void> | null = null;
  private readonly reprise = new Reprise();
  /** Refusés que le stockage plein n'a pas pris : gardés au moins jusqu'à l'export. */
  private refusesEnMemoire: NonEnvoye[] = [];
  /** Conflits que le stockage plein n'a pas pris : gardés le temps de la page. */
  private conflitsEnMemoire: ConflitGarde[] = [];

  constructor(private readonly d: DependancesSecondaire) {}

  etat(): EtatSecondaire {
    return this.etatCourant;
  }

  abonner(f: (e: EtatSecondaire) => void): () => void {
    this.abonnes.add(f);
    return () => this.abonnes.delete(f);
  }

  private changer(partiel: Partial<EtatSecondaire>) {
    this.etatCourant = { ...this.etatCourant, ...partiel };
    for (const f of this.abonnes) f(this.etatCourant);
  }

  private maintenant(): Date {
    return this.d.maintenant?.() ?? new Date();
  }

  private identifiant(): string {
    return this.etatCourant.compte?.identifiant ?? '';
  }

  private nomCompte(): string {
    const c = this.etatCourant.compte;
    return c?.nom_complet || c?.identifiant || '';
  }

  /** File du stockage, comptes séparés ; tables reçues recouvertes par les changements du compte. */
  private relireFile(): MutationEnFile[] {
    const s = this.d.stockageLocal;
    const { file, illisibleMiseDeCote } = lireFile(s);
    const id = this.identifiant();
    const miens = id ? file.filter((m) => appartientA(m, id)) : [];
    const sessionsFermees = lireSessionsCloses(s)
      .filter((x) => x.identifiant !== id)
      .map((x) => {
        const c = this.changementsDe(x.identifiant);
        return { ...x, nombre: nombre(c), conflits: c.conflits.length };
      })
      .filter((x) => x.nombre > 0);
    const miensAPart = id ? this.changementsDe(id) : { refuses: [], conflits: [] };
    this.changer({
      enAttente: miens.length,
      enAttenteAutres: file.length - miens.length,
      fileIllisible: illisibleMiseDeCote,
      nonEnvoyes: miensAPart.refuses.length,
      nonEnvoyesEnMemoire: id ? this.refusesEnMemoire.filter((m) => m.compte === id).length : 0,
      raisonsNonEnvoyes: distinctes(miensAPart.refuses.map((m) => m.refus ?? '')),
      conflits: miensAPart.conflits.length,
      sessionsFermees,
      tables: poserFile(this.recues, miens),
    });
    return file;
  }

  jetonMemorise(): string {
    return this.d.stockageSession?.getItem(CLE_JETON) ?? '';
  }

  /** Connexion réussie (ou session rétablie) : jeton, compte, identité, tables. */
  ouvrir(jeton: string, compte: Compte, structure: unknown, tables?: Record<string, unknown>) {
    this.jeton = jeton;
    this.recues = tables;
    this.reprise.reussite();
    // ses changements laissés par une session close repartent avec la nouvelle
    oublierSessionClose(this.d.stockageLocal, compte.identifiant);
    this.d.stockageSession?.setItem(CLE_COMPTE_SESSION, JSON.stringify({ identifiant: compte.identifiant, nom: compte.nom_complet ?? '' }));
    this.changer({ compte, structure, message: '', reconnexion: '', enLigne: true, envoiDiffere: '', confirmationDeconnexion: false });
    this.relireFile();
    // conflits laissés en attente (Reporter, rechargement, fin de session) : montrés de nouveau
    this.remontrerConflits();
    this.lancerBoucle();
  }

  /** Conflits gardés du compte connecté, remis dans le dialogue (ceux déjà affichés n'y sont pas doublés). */
  private remontrerConflits() {
    const id = this.identifiant();
    if (!id) return;
    const gardes = this.changementsDe(id).conflits;
    if (gardes.length > 0) this.d.signalerConflits(gardes.map((g) => g.conflit));
  }

  /** Garde les conflits rencontrés (stockage, sinon mémoire), puis les montre. */
  private leverConflits(leves: readonly ConflitGarde[]) {
    if (leves.length === 0) return;
    try {
      garderConflits(this.d.stockageLocal, leves);
    } catch {
      const ops = new Set(leves.map((g) => g.op_uuid));
      this.conflitsEnMemoire = [...this.conflitsEnMemoire.filter((g) => !ops.has(g.op_uuid)), ...leves];
    }
    this.d.signalerConflits(leves.map((g) => g.conflit));
    this.relireFile();
  }

  /** Session mémorisée par l'onglet : rétablie, ou refusée avec le message de l'appareil maître. */
  async retablir(): Promise<{ ok: boolean; message?: string }> {
    const jeton = this.jetonMemorise();
    if (!jeton) {
      // sessions closes d'un onglet précédent : l'écran « Rejoindre » les signale
      this.relireFile();
      return { ok: false };
    }
    const r = await lireInstantaneWifi(jeton);
    if (r.ok && r.compte && typeof r.compte === 'object') {
      this.ouvrir(jeton, r.compte as Compte, r.structure, r.tables as Record<string, unknown> | undefined);
      return { ok: true };
    }
    const onglet = this.compteDeLOnglet();
    if (r.revoque) this.retenirSessionClose(onglet);
    this.d.stockageSession?.removeItem(CLE_JETON);
    this.d.stockageSession?.removeItem(CLE_COMPTE_SESSION);
    if (r.motif === MOTIF_AUTRE_APPAREIL) this.changer({ reconnexion: onglet?.identifiant ?? '' });
    this.relireFile();
    return { ok: false, message: typeof r.erreur === 'string' ? r.erreur : undefined };
  }

  private compteDeLOnglet(): { identifiant: string; nom: string } | null {
    try {
      const v = JSON.parse(this.d.stockageSession?.getItem(CLE_COMPTE_SESSION) ?? 'null') as { identifiant?: unknown; nom?: unknown } | null;
      return typeof v?.identifiant === 'string' ? { identifiant: v.identifiant, nom: typeof v.nom === 'string' ? v.nom : '' } : null;
    } catch {
      return null;
    }
  }

  /** Une session close par le maître ou par l'expiration garde trace de ses changements en souffrance. */
  private retenirSessionClose(qui: { identifiant: string; nom: string } | null) {
    if (!qui?.identifiant) return;
    if (nombre(this.changementsDe(qui.identifiant)) === 0) return;
    marquerSessionClose(this.d.stockageLocal, { identifiant: qui.identifiant, nom: qui.nom || qui.identifiant });
  }

  /** Fin de session (révocation, expiration, déconnexion) : ses changements restants sont signalés. */
  private fermer(message: string, oublierJeton = true, reconnexion = '') {
    this.arreterBoucle();
    this.retenirSessionClose({ identifiant: this.identifiant(), nom: this.nomCompte() });
    if (oublierJeton) this.d.stockageSession?.removeItem(CLE_JETON);
    this.d.stockageSession?.removeItem(CLE_COMPTE_SESSION);
    this.jeton = '';
    this.recues = undefined;
    this.changer({ compte: null, tables: {}, message, reconnexion, envoiDiffere: '', confirmationDeconnexion: false });
    this.relireFile();
  }

  /**
   * Session refusée par l'appareil maître (401). Fermée par une connexion du compte ailleurs, ce
   * n'est pas une révocation : son message, et l'identifiant proposé pour se reconnecter.
   */
  private refusee(r: { erreur?: string; motif?: string }, defaut: string) {
    if (r.motif === MOTIF_AUTRE_APPAREIL) return this.fermer(r.erreur || MESSAGE_AUTRE_APPAREIL, true, this.identifiant());
    this.fermer(r.erreur || defaut);
  }

  async rafraichir(): Promise<void> {
    if (!this.jeton) return;
    const r = await lireInstantaneWifi(this.jeton);
    if (r.revoque) return this.refusee(r, 'Votre session a été révoquée ou a expiré.');
    if (!r.ok) return this.changer({ enLigne: false });
    if (r.tables && typeof r.tables === 'object') this.recues = r.tables as Record<string, unknown>;
    // l'appareil maître répond de nouveau : la file n'attend plus la fin du délai
    if (this.reprise.cause === 'reseau') this.reprise.reussite();
    this.changer({
      enLigne: true,
      ...(r.structure && typeof r.structure === 'object' ? { structure: r.structure } : {}),
      ...(r.compte && typeof r.compte === 'object' ? { compte: r.compte as Compte } : {}),
    });
    this.relireFile();
  }

  private mettreEnFile(m: MutationEnFile) {
    ecrireFile(this.d.stockageLocal, ajouterALaFile(lireFile(this.d.stockageLocal).file, m));
  }

  private changementsDe(identifiant: string): ChangementsCompte {
    const c = changementsDe(this.d.stockageLocal, identifiant);
    const gardes = new Set(c.conflits.map((g) => g.op_uuid));
    return {
      enFile: c.enFile,
      refuses: [...c.refuses, ...this.refusesEnMemoire.filter((m) => m.compte === identifiant)],
      conflits: [...c.conflits, ...this.conflitsEnMemoire.filter((g) => g.compte === identifiant && !gardes.has(g.op_uuid))],
    };
  }

  /** Met de côté un changement refusé (contenu, taille) ; vrai s'il n'a trouvé place qu'en mémoire. */
  private garderDeCote(m: MutationEnFile, refus: string): boolean {
    try {
      mettreDeCote(this.d.stockageLocal, m, refus);
      return false;
    } catch {
      this.refusesEnMemoire = [...this.refusesEnMemoire.filter((x) => x.op_uuid !== m.op_uuid), { ...m, refus }];
      return true;
    }
  }

  /** Range dans le stockage ce qui n'était qu'en mémoire, quand la place revient. */
  private rangerMemoire() {
    const reste = [...this.refusesEnMemoire];
    this.refusesEnMemoire = [];
    for (const m of reste) this.garderDeCote(m, m.refus ?? '');
    if (this.conflitsEnMemoire.length === 0) return;
    try {
      garderConflits(this.d.stockageLocal, this.conflitsEnMemoire);
      this.conflitsEnMemoire = [];
    } catch {
      // toujours pas de place : ils restent en mémoire
    }
  }

  /** Échec à retenter : délai doublé, état affiché. */
  private differer(echec: Extract<SortEnvoi, { genre: 'reessayer' }>) {
    this.reprise.echec(echec.cause, this.maintenant().getTime());
    if (echec.cause === 'reseau') this.changer({ enLigne: false });
    else this.changer({ envoiDiffere: echec.erreur });
  }

  /** Expéditeur des changements donné à l'espace de travail. */
  readonly envoyerMutation: EnvoyeurMutation = async (op: OperationMutation): Promise<ReponseMutation> => {
    if (!this.jeton) return { ok: false, message: 'Session Wi-Fi non active.' };
    const record = op.record as Record<string, unknown> | undefined;
    const base = op.base_version ?? (op.type === 'delete' ? this.versionVue(op.table, op.id) : undefined);
    const m: Mutation = {
      op_uuid: typeof record?.op_uuid === 'string' && record.op_uuid !== '' ? record.op_uuid : uuidV4(),
      type: op.type,
      table: op.table,
      ...(record ? { record } : {}),
      ...(op.id !== undefined ? { id: op.id } : {}),
      ...(base !== undefined ? { base_version: base } : {}),
      cree_le: this.maintenant().toISOString(),
    };
    const r = await envoyerMutationWifi(this.jeton, m, false);
    const enregistre = record as ReponseMutation['record'];
    switch (r.genre) {
      case 'revoque':
        // la saisie part avec le formulaire : gardée en file, elle est comptée à l'écran « Rejoindre »
        try {
          this.mettreEnFile({ ...m, compte: this.identifiant() });
        } catch {
          // stockage plein : le message de fin de session reste le seul signal
        }
        this.refusee(r, 'Session révoquée ou expirée par le Propriétaire.');
        return { ok: false, message: r.erreur };
      case 'reessayer':
        // gardé comme un changement hors ligne : jamais perdu
        try {
          this.mettreEnFile({ ...m, compte: this.identifiant() });
        } catch {
          return { ok: false, message: MESSAGE_STOCKAGE_PLEIN };
        }
        this.differer(r);
        this.relireFile();
        return { ok: true, horsLigne: true, record: enregistre, message: r.cause === 'reseau' ? MESSAGE_HORS_LIGNE : messageRenvoiDiffere(r.erreur) };
      case 'trop_volumineux': {
        const enMemoire = this.garderDeCote({ ...m, compte: this.identifiant() }, r.erreur);
        this.relireFile();
        return { ok: false, message: messageTropVolumineux(r.erreur, enMemoire) };
      }
      case 'conflit':
      case 'supprimee': {
        const c = r.genre === 'conflit' ? conflitDeVersion(m, r.courant, this.nomCompte()) : conflitDeSuppression(m, r.marque, this.nomCompte());
        if (!c) return { ok: false, message: r.erreur };
        // la saisie quitte le formulaire : le conflit gardé la porte jusqu'au choix
        this.leverConflits([conflitAGarder(m, this.identifiant(), c)]);
        const message = r.genre === 'conflit' ? 'Conflit de version détecté (HTTP 409) : choisissez la version à conserver.' : r.erreur;
        return { ok: false, conflit: true, message };
      }
      case 'accepte':
        this.reprise.reussite();
        this.changer({ enLigne: true, envoiDiffere: '' });
        await this.rafraichir();
        return { ok: true, record: (r.record as ReponseMutation['record']) ?? enregistre };
      case 'refuse':
      case 'invalide':
        // la saisie reste dans le formulaire, avec le message de l'appareil maître
        return { ok: false, message: r.erreur || "Action refusée par l'appareil maître." };
    }
  };

  /** Version de la fiche telle que ce téléphone la montre (copie reçue et file posée dessus). */
  private versionVue(table: string, id: string | undefined): number | undefined {
    const v = Number(this.etatCourant.tables[table]?.find((f) => f.id === id)?.version_enregistrement);
    return Number.isSafeInteger(v) && v >= 0 ? v : undefined;
  }

  /** Rejoue la file du compte connecté, dans l'ordre ; un seul rejeu à la fois. */
  rejouer(): Promise<void> {
    if (!this.rejeuEnCours) {
      this.rejeuEnCours = this.unRejeu().finally(() => {
        this.rejeuEnCours = null;
      });
    }
    return this.rejeuEnCours;
  }

  private async unRejeu(): Promise<void> {
    const jeton = this.jeton;
    const id = this.identifiant();
    const lue = lireFile(this.d.stockageLocal).file;
    if (!jeton || lue.length === 0) return;
    const restante: MutationEnFile[] = [];
    const conflits: ConflitGarde[] = [];
    let arret: Extract<SortEnvoi, { genre: 'reessayer' | 'revoque' }> | null = null;
    for (const m of lue) {
      if (arret || !appartientA(m, id)) {
        restante.push(m);
        continue;
      }
      const r = await envoyerMutationWifi(jeton, sansCompte(m), m.force === true);
      if (r.genre === 'revoque' || r.genre === 'reessayer') {
        arret = r;
        restante.push(m);
        continue;
      }
      this.reprise.reussite();
      // contenu refusé ou trop gros : mis de côté avec le message de l'appareil maître, exportable
      if (r.genre === 'trop_volumineux' || r.genre === 'invalide') this.garderDeCote(m, r.erreur);
      const c = r.genre === 'conflit' ? conflitDeVersion(m, r.courant, this.nomCompte()) : r.genre === 'supprimee' ? conflitDeSuppression(m, r.marque, this.nomCompte()) : null;
      if (c) conflits.push(conflitAGarder(m, m.compte ?? id, c));
      // accepté, déjà appliqué, refusé pour le rôle, en conflit ou mis de côté : il quitte la file
    }
    // conflits gardés avant que la file les oublie
    this.leverConflits(conflits);
    ecrireFile(this.d.stockageLocal, fusionnerApresRejeu(lue, restante, lireFile(this.d.stockageLocal).file));
    // la file allégée laisse peut-être la place aux refusés gardés en mémoire
    this.rangerMemoire();
    if (arret?.genre === 'revoque') return this.refusee(arret, 'Session révoquée ou expirée.');
    if (arret) this.differer(arret);
    else this.changer({ enLigne: true, envoiDiffere: '' });
    this.relireFile();
    if (arret?.cause !== 'reseau') await this.rafraichir();
  }

  /**
   * Bouton « Synchroniser » : conflits reportés montrés de nouveau, puis rejeu tout de suite s'il
   * y a des changements du compte, sinon relecture.
   */
  synchroniser(): Promise<void> {
    this.remontrerConflits();
    return this.etatCourant.enAttente > 0 ? this.rejouer() : this.rafraichir();
  }

  /** Tour de la boucle : le rejeu attend la fin du délai après un échec ; la relecture, non. */
  private tour(): Promise<void> {
    const permis = this.reprise.permise(this.maintenant().getTime());
    return this.etatCourant.enAttente > 0 && permis ? this.rejouer() : this.rafraichir();
  }

  /**
   * Règle un conflit : version locale forcée (gardée en file si elle ne part pas), ou version de
   * l'appareil maître gardée ; puis les changements en file de cette fiche sont retirés.
   */
  async reglerConflit(c: ConflitWifi, choix: 'local' | 'distant'): Promise<void> {
    let gardee: MutationEnFile | null = null;
    if (choix === 'local' && c.local) {
      const base = Number(c.distant?.version_enregistrement);
      const m: MutationEnFile = {
        op_uuid: uuidV4(),
        type: 'upsert',
        table: c.table,
        record: c.local,
        ...(Number.isSafeInteger(base) ? { base_version: base } : {}),
        cree_le: this.maintenant().toISOString(),
        compte: this.identifiant(),
        force: true,
      };
      const r: SortEnvoi = this.jeton ? await envoyerMutationWifi(this.jeton, sansCompte(m), true) : { genre: 'reessayer', cause: 'reseau', erreur: '' };
      if (r.genre === 'refuse' || r.genre === 'invalide' || r.genre === 'conflit' || r.genre === 'supprimee') throw new Error(r.erreur);
      if (r.genre === 'trop_volumineux') this.garderDeCote(m, r.erreur);
      if (r.genre === 'reessayer' || r.genre === 'revoque') gardee = m;
      if (r.genre === 'reessayer') this.differer(r);
    }
    const { file } = lireFile(this.d.stockageLocal);
    const reste = file.filter((m) => !(m.type === 'upsert' && m.table === c.table && m.record?.id === c.id));
    ecrireFile(this.d.stockageLocal, gardee ? [...reste, gardee] : reste);
    // choix fait : le conflit gardé n'a plus lieu d'être (sa version locale, si gardée, est en file)
    if (c.op_uuid) this.oublierConflit(c.op_uuid);
    this.relireFile();
    await this.rafraichir();
  }

  private oublierConflit(op: string) {
    this.conflitsEnMemoire = this.conflitsEnMemoire.filter((g) => g.op_uuid !== op);
    retirerChangements(this.d.stockageLocal, new Set([op]));
  }

  /**
   * Changements non envoyés d'un compte : toute sa part (session close, déconnexion) ou ses seuls
   * refusés. Les conflits d'abord : leur version de base, la plus ancienne, reste celle de la fiche.
   */
  private aExporter(identifiant: string, seulementRefuses: boolean): MutationEnFile[] {
    const c = this.changementsDe(identifiant);
    if (seulementRefuses) return c.refuses;
    const moment = this.maintenant().toISOString();
    const conflits = c.conflits.map((g) => changementDuConflit(g, moment)).filter((m): m is MutationEnFile => m !== null);
    return [...conflits, ...c.enFile, ...c.refuses];
  }

  /** Nom à donner au Propriétaire pour ce compte. */
  private nomDe(identifiant: string): string {
    if (identifiant === this.identifiant()) return this.nomCompte();
    return lireSessionsCloses(this.d.stockageLocal).find((s) => s.identifiant === identifiant)?.nom || identifiant;
  }

  /**
   * Remet ces changements au Propriétaire sous forme de paquet. Ils restent sur l'appareil : un
   * téléchargement annulé ne se voit pas d'ici ; la personne les efface elle-même une fois le
   * fichier remis (abandon confirmé).
   */
  async exporterNonEnvoyes(identifiant: string, seulementRefuses: boolean, enregistrer: Enregistreur, appareil: string): Promise<{ ok: boolean; message: string }> {
    const changements = this.aExporter(identifiant, seulementRefuses);
    if (changements.length === 0) return { ok: true, message: 'Aucun changement non envoyé à exporter.' };
    const moment = this.maintenant();
    const paquet = paquetNonEnvoyes(changements, appareil, moment, this.nomDe(identifiant));
    const r = await enregistrer(nomFichierPaquet(moment.getTime()), TYPE_JSON, texteEnBase64(JSON.stringify(paquet, null, 2)));
    if (!r.ok) return { ok: false, message: `${r.message} Les changements restent sur cet appareil.` };
    return {
      ok: true,
      message: `${changements.length} changement(s) exporté(s). ${r.message} Remettez ce fichier au Propriétaire : il l'importe depuis l'écran Équipe (« Importer paquet sync »). Ils restent sur ce téléphone jusqu'à ce que vous les supprimiez, une fois le fichier bien reçu.`,
    };
  }

  /** Abandon confirmé : ces changements sont effacés de l'appareil. */
  abandonnerNonEnvoyes(identifiant: string, seulementRefuses: boolean): number {
    const changements = this.aExporter(identifiant, seulementRefuses);
    this.retirer(identifiant, changements, seulementRefuses);
    return changements.length;
  }

  private retirer(identifiant: string, changements: readonly MutationEnFile[], seulementRefuses: boolean) {
    const ops = new Set(changements.map((m) => m.op_uuid));
    this.refusesEnMemoire = this.refusesEnMemoire.filter((m) => !ops.has(m.op_uuid));
    this.conflitsEnMemoire = this.conflitsEnMemoire.filter((g) => !ops.has(g.op_uuid));
    retirerChangements(this.d.stockageLocal, ops);
    if (!seulementRefuses) oublierSessionClose(this.d.stockageLocal, identifiant);
    this.relireFile();
  }

  /** Changements que la session laisserait sur ce téléphone (file, refusés, conflits). */
  restantsALaDeconnexion(): { nombre: number; conflits: number } {
    const id = this.identifiant();
    if (!id) return { nombre: 0, conflits: 0 };
    const c = this.changementsDe(id);
    // la file compte aussi ses changements sans compte (ancienne file), qui partent avec celui-ci
    const enFile = lireFile(this.d.stockageLocal).file.filter((m) => appartientA(m, id)).length;
    return { nombre: enFile + c.refuses.length + c.conflits.length, conflits: c.conflits.length };
  }

  /**
   * Déconnexion voulue : tout de suite quand rien ne reste ; sinon confirmation (le bandeau la
   * montre, avec l'export proposé).
   */
  demanderDeconnexion(): Promise<void> {
    if (this.restantsALaDeconnexion().nombre === 0) return this.deconnecter(MESSAGE_DECONNEXION_VOULUE);
    this.changer({ confirmationDeconnexion: true });
    return Promise.resolve();
  }

  annulerDeconnexion(): void {
    this.changer({ confirmationDeconnexion: false });
  }

  /** Ferme la session ; ce qui reste au compte est signalé à l'écran « Rejoindre ». */
  async deconnecter(message: string): Promise<void> {
    const jeton = this.jeton;
    this.fermer(message);
    if (jeton) await deconnecterWifi(jeton, this.d.stockageSession);
  }

  private lancerBoucle() {
    this.arreterBoucle();
    this.minuteur = setInterval(() => void this.tour().catch(() => undefined), PERIODE_SECONDAIRE_MS);
  }

  private arreterBoucle() {
    if (this.minuteur) clearInterval(this.minuteur);
    this.minuteur = null;
  }
}
