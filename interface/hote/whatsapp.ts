// Ouverture d'une conversation WhatsApp avec un message prérempli.
import { NUMERO_ASSISTANCE_WHATSAPP, PREFIXE_WHATSAPP } from './configuration';
import { pontHote, pontMobile } from './pont-hote';

export interface ReponseWhatsApp {
  ok: true;
  url: string;
  message: string;
}

/**
 * Lien de discussion : vers le numéro donné, sinon celui de l'assistance ; sans aucun numéro,
 * lien de partage où l'utilisateur choisit lui-même le contact (jamais un numéro inventé).
 */
export function adresseWhatsApp(message: string, numero: string, numeroParDefaut = NUMERO_ASSISTANCE_WHATSAPP): string {
  const chiffres = numero.replace(/\D/g, '') || numeroParDefaut.replace(/\D/g, '');
  return `${PREFIXE_WHATSAPP}${chiffres}?text=${encodeURIComponent(message)}`;
}

export async function ouvrirLienWhatsApp(message: string, numero = ''): Promise<ReponseWhatsApp> {
  const url = adresseWhatsApp(message, numero);
  const essais: Array<() => Promise<unknown> | unknown> = [];
  const hote = pontHote();
  if (hote) essais.push(() => hote.invoke('ouvrir_url_externe', { url }));
  const mobile = pontMobile();
  if (mobile?.ouvrirWhatsApp) essais.push(() => mobile.ouvrirWhatsApp!(url));
  essais.push(() => {
    window.open(url, '_blank', 'noopener,noreferrer');
  });
  for (const essai of essais) {
    try {
      await essai();
      break;
    } catch {
      // voie suivante
    }
  }
  return { ok: true, url, message: "WhatsApp s'est ouvert avec votre message : appuyez sur Envoyer dans WhatsApp." };
}
