// Ce que le dialogue de conflit montre : fiche nommée par sa clé d'affichage, colonnes et auteurs,
// une ligne par champ comparé (valeurs au format de l'espace de travail), choix proposés.
import { DEVISE_DEFAUT } from '../espace/format/montants';
import { libelleCourt } from '../espace/format/libelles';
import { estMontant } from '../espace/format/regles-montant';
import { valeurPageFiche } from '../espace/fiche/resume-fiche';
import { cleAffichageFiche } from '../modules/cle-affichage';
import { moduleParTable } from '../modules/registre';
import type { DefinitionChamp, Fiche } from '../modules/types';
import type { ChoixConflit, Conflit } from './conflits';
import { CHAMPS_SYSTEME } from './fusion';

export { CHAMPS_SYSTEME };

export interface LigneComparaison {
  cle: string;
  libelle: string;
  local: string;
  distant: string;
  differe: boolean;
  /** Un seul mot court (code, date, nombre) : jamais coupé. */
  insecable: { local: boolean; distant: boolean };
}

export interface ColonneVersion {
  cote: ChoixConflit;
  titre: string;
  /** « par {auteur} », vide quand on ne le sait pas. */
  auteur: string;
}

export interface BoutonChoix {
  choix: ChoixConflit;
  libelle: string;
  primaire: boolean;
}

export interface PresentationConflit {
  module: string;
  fiche: string;
  badge: string;
  texte: string;
  colonnes: ColonneVersion[];
  lignes: LigneComparaison[];
  /** Dans l'ordre d'affichage ; le dernier est le choix principal. */
  boutons: BoutonChoix[];
}

export const TEXTE_CONFLIT =
  "Cette fiche a été modifiée en parallèle sur deux appareils. Comparez les champs ci-dessous et choisissez la version à conserver : aucune donnée n'est écrasée silencieusement.";

export const titreConflits = (n: number) => `Conflit de synchronisation (${n} restant${n > 1 ? 's' : ''})`;

export const badgeSource = (c: Conflit) => (c.source === 'wifi' ? 'Conflit Wi-Fi (HTTP 409)' : 'Conflit paquet local (.json)');

export const nomModuleConflit = (c: Conflit) => moduleParTable(c.table)?.nom ?? c.table;

/** La fiche par sa clé d'affichage (celle des champs référence) ; à défaut, le début de l'id. */
export function nomFicheConflit(c: Conflit): string {
  const m = moduleParTable(c.table);
  const fiche = c.local ?? c.distant;
  const cle = m && fiche ? cleAffichageFiche(m, fiche) : '';
  return cle === '' || cle === c.id ? c.id.slice(0, 12) : cle;
}

export const versionAffichee = (f: Fiche | null) => {
  const v: unknown = f?.version_enregistrement;
  return v === undefined || v === null || v === '' ? 1 : String(v);
};

/** Valeur en texte brut ; « — » quand elle manque ou vaut null. */
export function texteValeur(v: unknown): string {
  if (v === undefined || v === null) return '—';
  if (typeof v === 'object') return JSON.stringify(v);
  return String(v);
}

// montant : chiffres groupés insécables, la devise peut passer à la ligne
const montantInsecable = (texte: string) => texte.replace(/(\d) (?=\d)/g, '$1\u00a0');

/** Valeur telle que l'espace de travail l'affiche (montant formaté avec la devise, texte). */
export function valeurAffichee(champ: DefinitionChamp | undefined, v: unknown, devise: string): string {
  if (v === undefined || v === null) return '—';
  if (!champ) return texteValeur(v);
  const texte = valeurPageFiche(champ, v, devise);
  return estMontant(champ.cle, champ.type) ? montantInsecable(texte) : texte;
}

const motUnique = (texte: string) => !/\s/.test(texte) && [...texte].length <= 24;

/** Clés de la version locale dans leur ordre, puis celles que seule l'autre version porte. */
export function lignesComparaison(c: Conflit, devise: string = DEVISE_DEFAUT): LigneComparaison[] {
  const champs = moduleParTable(c.table)?.champs ?? [];
  const local: Record<string, unknown> = c.local ?? {};
  const distant: Record<string, unknown> = c.distant ?? {};
  const deuxVersions = c.local !== null && c.distant !== null;
  const cles = [...Object.keys(local), ...Object.keys(distant).filter((k) => !Object.hasOwn(local, k))];
  return cles
    .filter((k) => !CHAMPS_SYSTEME.has(k))
    .map((cle) => {
      const champ = champs.find((ch) => ch.cle === cle);
      const l = valeurAffichee(champ, local[cle], devise);
      const d = valeurAffichee(champ, distant[cle], devise);
      return {
        cle,
        libelle: champ ? libelleCourt(champ, devise) : cle,
        local: l,
        distant: d,
        // différence jugée sur les valeurs brutes : le format ne la cache jamais
        differe: deuxVersions && texteValeur(local[cle]) !== texteValeur(distant[cle]),
        insecable: { local: motUnique(l), distant: motUnique(d) },
      };
    });
}

/** Côté supprimé : celui que dit la marque, sinon celui dont la version manque. */
function coteSupprime(c: Conflit): ChoixConflit | null {
  if (c.suppression) return c.suppression.cote;
  if (c.local === null && c.distant !== null) return 'local';
  if (c.distant === null && c.local !== null) return 'distant';
  return null;
}

const par = (auteur: string | undefined) => (auteur ? `par ${auteur}` : '');

/** « que » élidé devant une voyelle : « pendant qu'un collaborateur », « pendant qu'Awa ». */
export const que = (suite: string) => (/^[aeiouyàâäéèêëîïôöûüœæ]/i.test(suite) ? `qu'${suite}` : `que ${suite}`);

export function presenterConflit(c: Conflit, devise: string = DEVISE_DEFAUT): PresentationConflit {
  const colonneLocale: ColonneVersion = { cote: 'local', titre: `Ma version locale (v${versionAffichee(c.local)})`, auteur: par(c.auteurLocal) };
  const colonneDistante: ColonneVersion = {
    cote: 'distant',
    titre: `Version distante / Maître (v${versionAffichee(c.distant)})`,
    auteur: par(c.auteurDistant),
  };
  const commun = { module: nomModuleConflit(c), fiche: nomFicheConflit(c), badge: badgeSource(c), lignes: lignesComparaison(c, devise) };
  const supprime = coteSupprime(c);
  const qui = c.suppression?.par || (supprime === 'local' ? c.auteurLocal : c.auteurDistant) || '';
  if (supprime === 'distant') {
    // cet appareil a modifié une fiche supprimée ailleurs
    const texte = qui
      ? `Cette fiche a été supprimée par ${qui} pendant votre modification.`
      : "Cette fiche a été supprimée sur l'autre appareil pendant votre modification.";
    return {
      ...commun,
      texte: `${texte} Recréez-la avec votre version, ou abandonnez votre modification.`,
      colonnes: [colonneLocale],
      boutons: [
        { choix: 'distant', libelle: 'Abandonner ma modification', primaire: false },
        { choix: 'local', libelle: 'Recréer la fiche', primaire: true },
      ],
    };
  }
  if (supprime === 'local') {
    // fiche supprimée ici pendant qu'un autre appareil la modifiait
    const auteur = c.auteurDistant || 'un collaborateur';
    const texte = qui
      ? `Cette fiche a été supprimée par ${qui} pendant ${que(auteur)} la modifiait sur un autre appareil.`
      : `Cette fiche a été supprimée ici pendant ${que(auteur)} la modifiait sur un autre appareil.`;
    return {
      ...commun,
      texte: `${texte} Recréez-la avec cette modification, ou gardez la suppression.`,
      colonnes: [colonneDistante],
      boutons: [
        { choix: 'local', libelle: 'Garder la suppression', primaire: false },
        { choix: 'distant', libelle: 'Recréer la fiche', primaire: true },
      ],
    };
  }
  return {
    ...commun,
    texte: TEXTE_CONFLIT,
    colonnes: [colonneLocale, colonneDistante],
    boutons: [
      { choix: 'distant', libelle: 'Prendre la version distante', primaire: false },
      { choix: 'local', libelle: 'Garder ma version locale', primaire: true },
    ],
  };
}
