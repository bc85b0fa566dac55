// Préférences d'affichage des formulaires : hauteur des champs et écart des libellés,
// par disposition (ordinaire ou téléphone), par appareil et par compte.
import { estObjet, lireJson, ecrireJson, type StockageCleValeur } from '../../stockage/cle-valeur';

export const CLE_AFFICHAGE = 'nakori-form-affichage';
export const CLE_AFFICHAGE_TELEPHONE = 'nakori-form-affichage-android';
export const HAUTEUR_MIN = 40;
export const HAUTEUR_MAX = 56;
export const ECART_MIN = 2;
export const ECART_MAX = 16;

export interface AffichageFormulaire {
  hauteurChampPx: number;
  espacementLibellePx: number;
  personnaliseParUtilisateur: boolean;
}

export const cleAffichage = (telephone: boolean) => (telephone ? CLE_AFFICHAGE_TELEPHONE : CLE_AFFICHAGE);
export const cleAffichageCompte = (telephone: boolean, compteId: string) => `${cleAffichage(telephone)}-${compteId}`;

export function affichageParDefaut(telephone: boolean): AffichageFormulaire {
  return telephone
    ? { hauteurChampPx: 40, espacementLibellePx: 2, personnaliseParUtilisateur: false }
    : { hauteurChampPx: 44, espacementLibellePx: 8, personnaliseParUtilisateur: false };
}

const borner = (v: number, min: number, max: number) => Math.min(max, Math.max(min, v));

/** Valeur stockée : le nombre, ou le défaut quand il manque ou vaut 0 ; puis borné. */
function valeurStockee(v: unknown, defaut: number, min: number, max: number): number {
  const n = typeof v === 'number' && Number.isFinite(v) && v !== 0 ? v : defaut;
  return borner(Math.round(n), min, max);
}

function cles(telephone: boolean, compteId: string | null): string[] {
  return compteId ? [cleAffichage(telephone), cleAffichageCompte(telephone, compteId)] : [cleAffichage(telephone)];
}

function enregistrer(stockage: StockageCleValeur | null, telephone: boolean, compteId: string | null, a: AffichageFormulaire): void {
  const valeur = { hauteurChampPx: a.hauteurChampPx, espacementLibellePx: a.espacementLibellePx, personnaliseParUtilisateur: a.personnaliseParUtilisateur, versionSchema: 2 };
  for (const cle of cles(telephone, compteId)) ecrireJson(stockage, cle, valeur);
}

/** Valeur stockée pour le compte, sinon pour l'appareil, dans la disposition donnée. */
function lireBrut(stockage: StockageCleValeur | null, telephone: boolean, compteId: string | null): Record<string, unknown> | null {
  if (compteId) {
    const duCompte = lireJson(stockage, cleAffichageCompte(telephone, compteId));
    if (estObjet(duCompte)) return duCompte;
  }
  const deLAppareil = lireJson(stockage, cleAffichage(telephone));
  return estObjet(deLAppareil) ? deLAppareil : null;
}

/**
 * Lecture : valeurs du compte, sinon de l'appareil, sinon les défauts de la disposition.
 * Sur téléphone, un 44 / 8 non personnalisé (défaut des écrans ordinaires) devient 40 / 2
 * et est réécrit.
 */
export function lireAffichage(stockage: StockageCleValeur | null, telephone: boolean, compteId: string | null): AffichageFormulaire {
  const defaut = affichageParDefaut(telephone);
  const brut = lireBrut(stockage, telephone, compteId);
  if (!brut) return defaut;
  const personnalise = brut.personnaliseParUtilisateur === true;
  if (telephone && !personnalise && brut.hauteurChampPx === 44 && brut.espacementLibellePx === 8) {
    enregistrer(stockage, telephone, compteId, defaut);
    return defaut;
  }
  return {
    hauteurChampPx: valeurStockee(brut.hauteurChampPx, defaut.hauteurChampPx, HAUTEUR_MIN, HAUTEUR_MAX),
    espacementLibellePx: valeurStockee(brut.espacementLibellePx, defaut.espacementLibellePx, ECART_MIN, ECART_MAX),
    personnaliseParUtilisateur: personnalise,
  };
}

/**
 * Application : valeurs bornées posées en propriétés de style de la racine, puis écrites
 * pour l'appareil et le compte. `personnalise` : vrai après un réglage par l'utilisateur,
 * faux après « Rétablir », sinon la marque déjà stockée est gardée.
 */
export function appliquerAffichage(
  valeurs: Pick<AffichageFormulaire, 'hauteurChampPx' | 'espacementLibellePx'>,
  stockage: StockageCleValeur | null,
  telephone: boolean,
  compteId: string | null,
  personnalise?: boolean,
  racineDoc: HTMLElement | null = globalThis.document?.documentElement ?? null,
): AffichageFormulaire {
  const a: AffichageFormulaire = {
    hauteurChampPx: borner(Math.round(valeurs.hauteurChampPx), HAUTEUR_MIN, HAUTEUR_MAX),
    espacementLibellePx: borner(Math.round(valeurs.espacementLibellePx), ECART_MIN, ECART_MAX),
    personnaliseParUtilisateur: personnalise ?? lireBrut(stockage, telephone, compteId)?.personnaliseParUtilisateur === true,
  };
  racineDoc?.style.setProperty('--nakori-field-height', `${a.hauteurChampPx}px`);
  racineDoc?.style.setProperty('--nakori-label-gap', `${a.espacementLibellePx}px`);
  enregistrer(stockage, telephone, compteId, a);
  return a;
}
