// Générateur PDF chargé au premier document (morceau séparé avec son magasin de polices), puis gardé.

import { lirePolice, octetsBase64 } from './police-ttf';
import { FACES_SECOURS, POLICE_SECOURS, policesRoboto, policesSecours, type PolicesPdf } from './polices';
import { definitionCouverte, type Couverture, type Secours } from './texte-couvert';
import type { DefinitionPdf } from './types-pdf';

export interface GenerateurPdf {
  /** Octets du PDF en base64 ; rejette si la construction échoue. */
  rendre(definition: DefinitionPdf): Promise<string>;
  /** Fichier d'une face de la police en base64 (« Roboto-Regular.ttf »), absent si le magasin ne l'a pas. */
  police(fichier: string): string | undefined;
}

type ModuleAvecDefaut<T> = T | { default: T };
const parDefaut = <T>(m: ModuleAvecDefaut<T>): T =>
  typeof m === 'object' && m !== null && 'default' in m ? (m as { default: T }).default : (m as T);

let chargement: Promise<GenerateurPdf> | undefined;

/** Caractères dessinés par toutes les faces ; sans lecture possible des polices, les textes passent tels quels. */
function couvertureFaces(vfs: Readonly<Record<string, string>>, fichiers: readonly string[]): Couverture | undefined {
  try {
    const faces = [...new Set(fichiers)].map((f) => lirePolice(octetsBase64(vfs[f] ?? '')));
    return (cp) => faces.every((f) => f.glyphe(cp) !== 0);
  } catch {
    return undefined;
  }
}

/**
 * Le générateur lève certaines erreurs (image refusée) dans une promesse qu'il ne rend pas :
 * dans le navigateur, un rejet non traité pendant le rendu fait échouer ce rendu au lieu de le laisser pendre.
 */
function surveillerRejets(rejeter: (raison: unknown) => void): () => void {
  const cible = globalThis as { addEventListener?: Window['addEventListener']; removeEventListener?: Window['removeEventListener'] };
  if (typeof cible.addEventListener !== 'function' || typeof cible.removeEventListener !== 'function') return () => {};
  const surRejet = (ev: PromiseRejectionEvent) => {
    ev.preventDefault();
    rejeter(ev.reason);
  };
  cible.addEventListener('unhandledrejection', surRejet);
  return () => cible.removeEventListener?.('unhandledrejection', surRejet);
}

async function charger(): Promise<GenerateurPdf> {
  const [moduleGenerateur, moduleVfs, secoursLu] = await Promise.all([
    import('pdfmake/build/pdfmake'),
    import('pdfmake/build/vfs_fonts'),
    import('./secours/police-secours.genere'),
  ]);
  const pdfMake = parDefaut(moduleGenerateur);
  const vfs: Record<string, string> = {
    ...parDefaut(moduleVfs),
    [FACES_SECOURS.normal]: secoursLu.POLICE_SECOURS_NORMALE,
    [FACES_SECOURS.bold]: secoursLu.POLICE_SECOURS_GRASSE,
  };
  const polices: PolicesPdf = { ...policesRoboto(vfs), ...policesSecours() };
  const couverture = couvertureFaces(vfs, Object.values(polices.Roboto ?? {}));
  const couvertureSecours = couvertureFaces(vfs, Object.values(FACES_SECOURS));
  const secours: Secours | undefined = couvertureSecours ? { police: POLICE_SECOURS, couverture: couvertureSecours } : undefined;
  return {
    police: (fichier) => (typeof vfs[fichier] === 'string' && vfs[fichier] !== '' ? vfs[fichier] : undefined),
    rendre: (definitionBrute) =>
      new Promise<string>((resoudre, rejeter) => {
        let arreter = () => {};
        const finir =
          <T,>(suite: (v: T) => void) =>
          (v: T) => {
            arreter();
            suite(v);
          };
        arreter = surveillerRejets(finir(rejeter));
        try {
          const definition = couverture ? definitionCouverte(definitionBrute, couverture, secours) : definitionBrute;
          pdfMake.createPdf(definition, null, polices, vfs).getBase64(finir(resoudre));
        } catch (e) {
          finir(rejeter)(e);
        }
      }).catch((e: unknown) => {
        throw e instanceof Error ? e : new Error(String(e));
      }),
  };
}

/** Charge une seule fois ; un échec de chargement sera retenté au document suivant. */
export function chargerGenerateur(): Promise<GenerateurPdf> {
  chargement ??= charger().catch((e: unknown) => {
    chargement = undefined;
    throw e;
  });
  return chargement;
}

export async function rendrePdf(definition: DefinitionPdf): Promise<string> {
  return (await chargerGenerateur()).rendre(definition);
}
