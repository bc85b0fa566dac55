// Longueurs maximales des textes de l'identité : nom de l'entreprise (titre du tableau de bord,
// en-tête des documents), ville, signataire, fonction, mentions d'en-tête.
import { messageTexteTropLong } from '../modules/controle-valeurs';
import { longueurTexte } from '../modules/limites';

export const LIMITES_IDENTITE = {
  nomOrganisme: 80,
  villeSignature: 80,
  signataireNom: 80,
  signataireFonction: 80,
  mentionsDroite: 400,
} as const;

export type TexteIdentite = keyof typeof LIMITES_IDENTITE;

/** Libellés de l'écran Paramètres, nommés dans les messages. */
export const LIBELLES_PARAMETRES: Readonly<Record<TexteIdentite, string>> = {
  nomOrganisme: 'Entreprise',
  villeSignature: 'Ville signature',
  signataireNom: 'Signataire',
  signataireFonction: 'Fonction',
  mentionsDroite: 'Mentions en-tête A4',
};

/** Libellés de l'assistant de mise en route. */
export const LIBELLES_ASSISTANT: Readonly<Record<TexteIdentite, string>> = {
  nomOrganisme: 'Nom de votre structure',
  villeSignature: 'Ville de signature',
  signataireNom: 'Nom complet du signataire',
  signataireFonction: 'Fonction du signataire',
  mentionsDroite: 'Mentions en-tête A4',
};

/** Premier texte de l'identité plus long que sa limite, en message ; undefined sinon. */
export function erreurIdentite(
  valeurs: Partial<Record<TexteIdentite, unknown>>,
  libelles: Readonly<Record<TexteIdentite, string>> = LIBELLES_PARAMETRES,
): string | undefined {
  for (const cle of Object.keys(LIMITES_IDENTITE) as TexteIdentite[]) {
    const v = valeurs[cle];
    if (typeof v !== 'string') continue;
    const n = longueurTexte(v);
    if (n > LIMITES_IDENTITE[cle]) return messageTexteTropLong(libelles[cle], LIMITES_IDENTITE[cle], n);
  }
  return undefined;
}
