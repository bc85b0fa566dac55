// Session d'un collaborateur sur un appareil secondaire : tables reçues, envoi des changements,
// file hors ligne rejouée toutes les 4 s, conflits, déconnexion. Sans Preact : l'interface s'abonne.
import type { StockageCleValeur } from '../../documents/stockage-cle-valeur';
import type { Compte } from '../../securite/compte';
import { uuidV4 } from '../../securite/aleatoire';
import type { EnvoyeurMutation, OperationMutation, ReponseMutation } from '../envoi-mutation';
import {
  CLE_JETON,
  deconnecterWifi,
  envoyerMutationWifi,
  lireInstantaneWifi,
  type EnvoiMutation,
} from './client-wifi';
import {
  ajouterALaFile,
  appartientA,
  ecrireFile,
  fusionnerApresRejeu,
  lireFile,
  type Mutation,
  type MutationEnFile,
} from './file-hors-ligne';
import { poserFile, type Tables } from './tables-recues';

export const PERIODE_SECONDAIRE_MS = 4000;

export interface ConflitWifi {
  id: string;
  table: string;
  local: Record<string, unknown> | null;
  distant: Record<string, unknown> | null;
  source: 'wifi';
  auteurLocal?: string;
  auteurDistant?: string;
  suppression?: { cote: 'local' | 'distant'; par: string; le: string };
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
  /** Message pour l'écran « Rejoindre » (révocation, expiration, déconnexion). */
  message: string;
}

export interface DependancesSecondaire {
  stockageLocal: StockageCleValeur;
  stockageSession: Storage | null;
  /** Conflits à régler dans le dialogue des conflits. */
  signalerConflits: (conflits: ConflitWifi[]) => void;
  maintenant?: () => Date;
}

const sansCompte = ({ compte: _c, ...m }: MutationEnFile): Mutation => m;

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
    message: '',
  };
  private recues: Record<string, unknown> | undefined;
  private abonnes = new Set<(e: EtatSecondaire) => void>();
  private minuteur: ReturnType<typeof setInterval> | null = null;
  private rejeuEnCours: Promise<void> | null = null;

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

  private identifiant(): string {
    return this.etatCourant.compte?.identifiant ?? '';
  }

  /** File du stockage, comptes séparés ; tables reçues recouvertes par les changements du compte. */
  private relireFile(): MutationEnFile[] {
    const { file, illisibleMiseDeCote } = lireFile(this.d.stockageLocal);
    const id = this.identifiant();
    const miens = file.filter((m) => appartientA(m, id));
    this.changer({
      enAttente: miens.length,
      enAttenteAutres: file.length - miens.length,
      fileIllisible: illisibleMiseDeCote,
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
    this.changer({ compte, structure, message: '', enLigne: true });
    this.relireFile();
    this.lancerBoucle();
  }

  private fermer(message: string, oublierJeton = true) {
    this.arreterBoucle();
    if (oublierJeton) this.d.stockageSession?.removeItem(CLE_JETON);
    this.jeton = '';
    this.recues = undefined;
    this.changer({ compte: null, tables: {}, message });
  }

  async rafraichir(): Promise<void> {
    if (!this.jeton) return;
    const r = await lireInstantaneWifi(this.jeton);
    if (r.revoque) return this.fermer(r.erreur || 'Votre session a été révoquée ou a expiré.');
    if (!r.ok) return this.changer({ enLigne: false });
    if (r.tables && typeof r.tables === 'object') this.recues = r.tables as Record<string, unknown>;
    this.changer({
      enLigne: true,
      ...(r.structure && typeof r.structure === 'object' ? { structure: r.structure } : {}),
      ...(r.compte && typeof r.compte === 'object' ? { compte: r.compte as Compte } : {}),
    });
    this.relireFile();
  }

  /** Expéditeur des changements donné à l'espace de travail. */
  readonly envoyerMutation: EnvoyeurMutation = async (op: OperationMutation): Promise<ReponseMutation> => {
    if (!this.jeton) return { ok: false, message: 'Session Wi-Fi non active.' };
    const record = op.record as Record<string, unknown> | undefined;
    const m: Mutation = {
      op_uuid: typeof record?.op_uuid === 'string' && record.op_uuid !== '' ? record.op_uuid : uuidV4(),
      type: op.type,
      table: op.table,
      ...(record ? { record } : {}),
      ...(op.id !== undefined ? { id: op.id } : {}),
      ...(op.base_version !== undefined ? { base_version: op.base_version } : {}),
      cree_le: (this.d.maintenant?.() ?? new Date()).toISOString(),
    };
    const r = await envoyerMutationWifi(this.jeton, m, false);
    if (r.revoque) {
      this.fermer(r.erreur || 'Session révoquée ou expirée par le Propriétaire.');
      return { ok: false, message: r.erreur };
    }
    if (r.horsLigne) {
      this.changer({ enLigne: false });
      const { file } = lireFile(this.d.stockageLocal);
      ecrireFile(this.d.stockageLocal, ajouterALaFile(file, { ...m, compte: this.identifiant() }));
      this.relireFile();
      return {
        ok: true,
        horsLigne: true,
        record: record as ReponseMutation['record'],
        message: 'Hors ligne : opération mise en brouillon local et sera synchronisée au retour du Wi-Fi.',
      };
    }
    if (r.conflit && r.current && op.type === 'upsert' && record) {
      this.d.signalerConflits([{ id: String(record.id), table: op.table, local: record, distant: r.current as Record<string, unknown>, source: 'wifi' }]);
      return { ok: false, conflit: true, message: 'Conflit de version détecté (HTTP 409) : choisissez la version à conserver.' };
    }
    if (r.ok) {
      this.changer({ enLigne: true });
      await this.rafraichir();
      return { ok: true, record: ((r.record as ReponseMutation['record']) ?? record) as ReponseMutation['record'] };
    }
    return { ok: false, message: r.erreur || "Action refusée par l'appareil maître." };
  };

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
    const conflits: ConflitWifi[] = [];
    let horsLigne = false;
    let revoque: EnvoiMutation | null = null;
    for (const m of lue) {
      if (horsLigne || revoque || !appartientA(m, id)) {
        restante.push(m);
        continue;
      }
      const r = await envoyerMutationWifi(jeton, sansCompte(m), false);
      if (r.revoque) {
        revoque = r;
        restante.push(m);
      } else if (r.horsLigne) {
        horsLigne = true;
        restante.push(m);
      } else if (r.conflit && r.current && m.record) {
        conflits.push({ id: String(m.record.id), table: m.table, local: m.record, distant: r.current as Record<string, unknown>, source: 'wifi' });
      }
      // accepté, déjà appliqué ou refusé (rôle, contenu) : le changement quitte la file
    }
    ecrireFile(this.d.stockageLocal, fusionnerApresRejeu(lue, restante, lireFile(this.d.stockageLocal).file));
    if (conflits.length > 0) this.d.signalerConflits(conflits);
    if (revoque) return this.fermer(revoque.erreur || 'Session révoquée ou expirée.');
    this.changer({ enLigne: !horsLigne });
    this.relireFile();
    if (!horsLigne) await this.rafraichir();
  }

  /** Bouton « Synchroniser » et boucle : rejeu s'il y a des changements du compte, sinon relecture. */
  synchroniser(): Promise<void> {
    return this.etatCourant.enAttente > 0 ? this.rejouer() : this.rafraichir();
  }

  /** Règle un conflit : version locale forcée, ou version de l'appareil maître gardée. */
  async reglerConflit(c: ConflitWifi, choix: 'local' | 'distant'): Promise<void> {
    if (choix === 'local' && this.jeton && c.local) {
      const base = Number(c.distant?.version_enregistrement);
      await envoyerMutationWifi(
        this.jeton,
        {
          op_uuid: uuidV4(),
          type: 'upsert',
          table: c.table,
          record: c.local,
          ...(Number.isSafeInteger(base) ? { base_version: base } : {}),
          cree_le: (this.d.maintenant?.() ?? new Date()).toISOString(),
        },
        true,
      );
    }
    const { file } = lireFile(this.d.stockageLocal);
    ecrireFile(
      this.d.stockageLocal,
      file.filter((m) => !(m.type === 'upsert' && m.table === c.table && m.record?.id === c.id)),
    );
    await this.rafraichir();
  }

  async deconnecter(message: string): Promise<void> {
    const jeton = this.jeton;
    this.fermer(message);
    if (jeton) await deconnecterWifi(jeton, this.d.stockageSession);
  }

  private lancerBoucle() {
    this.arreterBoucle();
    this.minuteur = setInterval(() => void this.synchroniser().catch(() => undefined), PERIODE_SECONDAIRE_MS);
  }

  private arreterBoucle() {
    if (this.minuteur) clearInterval(this.minuteur);
    this.minuteur = null;
  }
}
