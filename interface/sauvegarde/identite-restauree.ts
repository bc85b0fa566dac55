// Identité lue dans une sauvegarde. Choix : une ancienne sauvegarde peut porter un texte plus
// long qu'une limite venue depuis ; il est gardé (rien de perdu), le tableau de bord l'affiche
// abrégé sur trois lignes au plus, et un avis invite à le raccourcir. Pays ou devise inconnus :
// ceux du pays par défaut, avec un avis.
import { paysDuCode, PAYS } from '../espace/format/pays';
import { longueurTexte } from '../modules/limites';
import { LIBELLES_PARAMETRES, LIMITES_IDENTITE, type TexteIdentite } from '../identite/limites-identite';

const nombre = (n: number) => n.toLocaleString('fr-FR').replace(/\s/g, ' ');
const court = (t: string) => (t.length > 20 ? `${t.slice(0, 20)}…` : t);

export const messageTexteIdentiteLong = (libelle: string, max: number, longueur: number) =>
  `« ${libelle} » dépasse ${max} caractères (${nombre(longueur)}) : gardé tel quel, affiché abrégé ; raccourcissez-le dans Paramètres.`;
export const messagePaysInconnu = (code: string, retenu: string) =>
  `Pays « ${court(code)} » inconnu : ${retenu} retenu, à changer dans Paramètres si besoin.`;
export const messageDeviseInconnue = (devise: string, retenue: string) =>
  `Devise « ${court(devise)} » inconnue pour ce pays : ${retenue} retenue.`;

export interface IdentiteRestauree {
  structure: Record<string, unknown>;
  avis: string[];
}

export function identiteRestauree(stockee: Record<string, unknown>): IdentiteRestauree {
  const structure = { ...stockee };
  const avis: string[] = [];
  for (const cle of Object.keys(LIMITES_IDENTITE) as TexteIdentite[]) {
    const v = structure[cle];
    if (typeof v !== 'string') continue;
    const n = longueurTexte(v);
    if (n > LIMITES_IDENTITE[cle]) avis.push(messageTexteIdentiteLong(LIBELLES_PARAMETRES[cle], LIMITES_IDENTITE[cle], n));
  }
  const code = structure.paysCode;
  if (code !== undefined && !PAYS.some((p) => p.code === code)) {
    const defaut = paysDuCode(undefined);
    avis.push(messagePaysInconnu(typeof code === 'string' ? code : String(code), defaut.nom));
    structure.paysCode = defaut.code;
  }
  const devise = structure.devise;
  if (devise !== undefined) {
    const pays = paysDuCode(typeof structure.paysCode === 'string' ? structure.paysCode : undefined);
    if (devise !== pays.deviseAffichee && devise !== pays.devise) {
      avis.push(messageDeviseInconnue(typeof devise === 'string' ? devise : String(devise), pays.deviseAffichee));
      structure.devise = pays.deviseAffichee;
    }
  }
  return { structure, avis };
}
