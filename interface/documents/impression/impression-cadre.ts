// Impression par un cadre invisible : la page y est écrite puis la boîte d'impression s'ouvre.
// print() ne rend la main qu'une fois la demande reçue ; l'hôte de bureau dit ensuite ce qu'est devenue
// l'impression (envoyée, annulée dans la boîte, en échec), et le message suit cette issue.

export interface ResultatImpression {
  ok: boolean;
  message: string;
  /** La boîte d'impression a été refermée sans imprimer. */
  annulee?: boolean;
}

export const DELAI_AVANT_IMPRESSION_MS = 180;
export const DELAI_RETRAIT_CADRE_MS = 3000;

const MESSAGE_CADRE = "Aperçu d'impression A4 envoyé vers l'imprimante.";
const MESSAGE_PAGE = "Fenêtre d'impression ouverte.";
export const MESSAGE_ANNULEE = 'Impression annulée.';

interface CanalImpression {
  postMessage(message: string): unknown;
}

/** Réponse de l'hôte attendue au plus ce temps avant d'imprimer quand même. */
export const DELAI_ANNONCE_MS = 1000;

/**
 * Orientation de la règle @page, annoncée à l'hôte de bureau avant print() pour régler sa boîte ;
 * sa réponse est attendue, pour que l'annonce arrive avant la demande d'impression.
 */
function canalImpression(fenetre: Window): CanalImpression | undefined {
  return (fenetre as unknown as { webkit?: { messageHandlers?: { nakoriImpression?: CanalImpression } } }).webkit
    ?.messageHandlers?.nakoriImpression;
}

async function annoncerOrientation(fenetre: Window, html: string): Promise<void> {
  const orientation = /@page\{size:A4 (landscape|portrait)/.exec(html)?.[1];
  const canal = canalImpression(fenetre);
  if (!orientation || !canal) return;
  let minuterie = 0;
  try {
    await Promise.race([
      Promise.resolve(canal.postMessage(orientation)),
      new Promise((resoudre) => (minuterie = fenetre.setTimeout(resoudre, DELAI_ANNONCE_MS))),
    ]);
  } catch {
    // hôte sans ce canal : la boîte garde son réglage
  } finally {
    fenetre.clearTimeout(minuterie);
  }
}

/**
 * Issue de l'impression selon l'hôte de bureau : « envoye », « annule » ou « erreur:{détail} ».
 * Sa réponse arrive quand la boîte est refermée et l'envoi fini ; null sans hôte qui la connaisse.
 */
async function issueImpression(fenetre: Window): Promise<string | null> {
  const canal = canalImpression(fenetre);
  if (!canal) return null;
  try {
    const issue = await canal.postMessage('resultat');
    return typeof issue === 'string' ? issue : null;
  } catch {
    return null;
  }
}

/** Résultat montré pour une issue de l'hôte ; sans issue connue, le message d'envoi. */
export function resultatSelonIssue(issue: string | null, message: string): ResultatImpression {
  if (issue === 'annule') return { ok: true, annulee: true, message: MESSAGE_ANNULEE };
  if (issue?.startsWith('erreur:')) {
    const detail = issue.slice('erreur:'.length).trim().replace(/\.$/, '') || 'erreur inconnue';
    return { ok: false, message: `Impression impossible : ${detail}. Vérifiez l'imprimante choisie puis réessayez.` };
  }
  return { ok: true, message };
}

/** Imprime la page de l'interface elle-même ; un échec n'est pas remonté. */
function imprimerPageInterface(fenetre: Window): void {
  try {
    fenetre.print();
  } catch {
    // rien de plus à tenter
  }
}

/** Pages écrites dans le cadre à chaque tour : la fenêtre respire entre deux paquets. */
export const PAGES_PAR_ECRITURE = 4;

/** Morceaux de la page imprimable : l'en-tête du document et sa première page, puis les pages par paquets. */
export function morceauxPage(html: string): string[] {
  const parties = html.split(/(?=<section class="page">)/);
  const morceaux = [parties.slice(0, 2).join('')];
  for (let i = 2; i < parties.length; i += PAGES_PAR_ECRITURE) morceaux.push(parties.slice(i, i + PAGES_PAR_ECRITURE).join(''));
  return morceaux;
}

export function imprimerHtml(html: string, titre: string, fenetre: Window = window): Promise<ResultatImpression> {
  const doc = fenetre.document;
  let cadre: HTMLIFrameElement | undefined;
  try {
    cadre = doc.createElement('iframe');
    cadre.title = titre;
    cadre.setAttribute('aria-hidden', 'true');
    cadre.tabIndex = -1;
    Object.assign(cadre.style, {
      position: 'fixed', right: '0', bottom: '0', width: '0', height: '0', border: '0', visibility: 'hidden',
    });
    doc.body.appendChild(cadre);
    const docCadre = cadre.contentDocument ?? cadre.contentWindow?.document;
    if (!docCadre) {
      cadre.remove();
      imprimerPageInterface(fenetre);
      return Promise.resolve({ ok: true, message: MESSAGE_PAGE });
    }
    const [premier, ...suite] = morceauxPage(html);
    docCadre.open();
    docCadre.write(premier ?? '');
    const c = cadre;
    return new Promise((resoudre) => {
      const imprimer = () => fenetre.setTimeout(async () => {
        let imprime = false;
        try {
          if (!c.contentWindow) throw new Error('cadre sans fenêtre');
          await annoncerOrientation(fenetre, html);
          c.contentWindow.focus();
          c.contentWindow.print();
          imprime = true;
        } catch {
          imprimerPageInterface(fenetre);
        }
        fenetre.setTimeout(() => c.remove(), DELAI_RETRAIT_CADRE_MS);
        if (!imprime) return resoudre({ ok: true, message: MESSAGE_PAGE });
        resoudre(resultatSelonIssue(await issueImpression(fenetre), MESSAGE_CADRE));
      }, DELAI_AVANT_IMPRESSION_MS);
      // pages suivantes écrites paquet par paquet, chacune à son tour de la boucle
      const ecrire = (i: number) => {
        if (i < suite.length) {
          docCadre.write(suite[i]!);
          fenetre.setTimeout(() => ecrire(i + 1), 0);
          return;
        }
        docCadre.close();
        imprimer();
      };
      if (suite.length === 0) ecrire(0);
      else fenetre.setTimeout(() => ecrire(0), 0);
    });
  } catch {
    cadre?.remove();
    imprimerPageInterface(fenetre);
    return Promise.resolve({ ok: true, message: MESSAGE_PAGE });
  }
}
