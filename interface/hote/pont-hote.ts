// Détection des ponts vers l'hôte natif. Le même bundle tourne dans la fenêtre de l'hôte,
// dans le navigateur d'un appareil secondaire et, le cas échéant, dans l'enveloppe mobile.

/** Pont de l'hôte de bureau : une commande nommée, des arguments JSON, une valeur JSON ou un rejet (texte). */
export interface PontHote {
  invoke<T = unknown>(commande: string, args?: Record<string, unknown>): Promise<T>;
}

/** Pont de l'enveloppe mobile : mêmes opérations, sous ses propres noms ; chacune est facultative. */
export interface PontMobile {
  enregistrerFichier?(nom: string, type: string, base64: string, dossier: string, ouvrirApres: boolean): Promise<string>;
  partagerFichier?(nom: string, type: string, base64: string, titre: string, dossier: string): Promise<void>;
  ouvrirWhatsApp?(url: string): Promise<void>;
  demarrerServeurWifi?(port: number, snapshotJson: string): Promise<string>;
  arreterServeurWifi?(): Promise<void>;
  lireStatutServeurWifi?(): Promise<string>;
  majSnapshotWifi?(snapshotJson: string): Promise<string>;
  tirerMutationsWifi?(): Promise<string>;
  revoquerSessionWifi?(token: string): Promise<void>;
}

interface CanalWebkit {
  postMessage(message: string): Promise<string>;
}

type GlobalAvecPonts = typeof globalThis & {
  nakoriHote?: PontHote;
  NakoriMobile?: PontMobile;
  webkit?: { messageHandlers?: { nakori?: CanalWebkit } };
};

const global = (): GlobalAvecPonts => globalThis as GlobalAvecPonts;

/** Pont publié par l'hôte, sinon la fonction d'envoi de plus bas niveau du web view, sinon rien. */
export function pontHote(): PontHote | undefined {
  const publie = global().nakoriHote;
  if (publie && typeof publie.invoke === 'function') return publie;
  const canal = global().webkit?.messageHandlers?.nakori;
  if (!canal || typeof canal.postMessage !== 'function') return undefined;
  return {
    async invoke<T>(commande: string, args: Record<string, unknown> = {}): Promise<T> {
      const reponse = JSON.parse(await canal.postMessage(JSON.stringify({ cmd: commande, args }))) as {
        ok: boolean;
        value?: T;
        error?: string;
      };
      if (!reponse.ok) throw reponse.error ?? 'Erreur inconnue de l’hôte';
      return reponse.value as T;
    },
  };
}

/** Pont de l'enveloppe mobile quand l'interface y tourne, sinon rien. */
export function pontMobile(): PontMobile | undefined {
  const mobile = global().NakoriMobile;
  return mobile && typeof mobile === 'object' ? mobile : undefined;
}

export function estNatif(): boolean {
  return pontHote() !== undefined || pontMobile() !== undefined;
}

/** Texte d'une erreur reçue d'un pont (rejet avec un texte, ou Error). */
export function texteErreur(e: unknown): string {
  if (typeof e === 'string') return e;
  if (e instanceof Error) return e.message;
  return String(e);
}
