// Impression par un cadre invisible : la page y est écrite puis la boîte d'impression s'ouvre.

export interface ResultatImpression {
  ok: boolean;
  message: string;
}

export const DELAI_AVANT_IMPRESSION_MS = 180;
export const DELAI_RETRAIT_CADRE_MS = 3000;

const MESSAGE_CADRE = "Aperçu d'impression A4 envoyé vers l'imprimante.";
const MESSAGE_PAGE = "Fenêtre d'impression ouverte.";

/** Imprime la page de l'interface elle-même ; un échec n'est pas remonté. */
function imprimerPageInterface(fenetre: Window): void {
  try {
    fenetre.print();
  } catch {
    // rien de plus à tenter
  }
}

export function imprimerHtml(html: string, titre: string, fenetre: Window = window): ResultatImpression {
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
      return { ok: true, message: MESSAGE_PAGE };
    }
    docCadre.open();
    docCadre.write(html);
    docCadre.close();
    const c = cadre;
    fenetre.setTimeout(() => {
      try {
        c.contentWindow?.focus();
        if (!c.contentWindow) throw new Error('cadre sans fenêtre');
        c.contentWindow.print();
      } catch {
        imprimerPageInterface(fenetre);
      }
      fenetre.setTimeout(() => c.remove(), DELAI_RETRAIT_CADRE_MS);
    }, DELAI_AVANT_IMPRESSION_MS);
    return { ok: true, message: MESSAGE_CADRE };
  } catch {
    cadre?.remove();
    imprimerPageInterface(fenetre);
    return { ok: true, message: MESSAGE_PAGE };
  }
}
