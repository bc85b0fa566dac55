// État de l'écran Équipe : comptes, invitation courante, saisies, actions et messages.
import { useCallback, useEffect, useMemo, useState } from 'preact/hooks';
import { NOM_PRODUIT } from '../hote/configuration';
import { ouvrirLienWhatsApp } from '../hote/whatsapp';
import type { PartagePrincipal, EtatPartage } from '../lan/principal/partage-principal';
import type { Compte } from '../securite/compte';
import { lienInvitation, messageInvitation, type Invitation } from '../securite/equipe/invitations';
import {
  basculerActif,
  creerCollaborateur,
  inviterDeNouveau,
  lireComptes,
  messageCreation,
  messageNouvelleInvitation,
  verifierCode,
  type RoleCollaborateur,
  type SaisieCollaborateur,
} from './operations-equipe';

export const MESSAGE_LIEN_COPIE = "Lien d'invitation exact copié dans le presse-papiers.";
export const MESSAGE_INVITATION_COPIEE = "Message d'invitation copié dans le presse-papiers.";
/** Rafale de codes d'invitation faux vue par le serveur (vide sans tentative dans la dernière minute). */
export const alerteCodesRefuses = (n: number | undefined) =>
  n && n > 0 ? `Tentatives de code refusées : ${n} dans la dernière minute — un appareil du réseau essaie des codes.` : '';

export interface ParametresEquipe {
  partage: PartagePrincipal | null;
  utilisateur: string;
  nomProprietaire: string;
  indicatif: string;
  afficherMessage: (texte: string) => void;
}

/** Base des liens : celle du serveur quand le partage tourne, sinon l'adresse de la page. */
const baseDesLiens = (etat: EtatPartage | null) => etat?.urlBase || (globalThis.location?.origin ?? '');

async function copier(texte: string): Promise<boolean> {
  try {
    await navigator.clipboard.writeText(texte);
    return true;
  } catch {
    return false;
  }
}

export function useEquipe(p: ParametresEquipe) {
  const [comptes, setComptes] = useState<Compte[]>([]);
  const [etat, setEtat] = useState<EtatPartage | null>(() => p.partage?.etat() ?? null);
  const [courante, setCourante] = useState<Invitation | null>(null);
  const [enCours, setEnCours] = useState(false);
  const [saisie, setSaisie] = useState<SaisieCollaborateur>({
    nomComplet: '',
    identifiant: '',
    motDePasse: '',
    pin: '',
    role: 'operateur',
    whatsapp: `${p.indicatif} `,
  });
  const [nomWifi, setNomWifi] = useState('Wi-Fi Équipe');
  const [code, setCode] = useState('');

  const recharger = useCallback(() => lireComptes().then(setComptes, () => undefined), []);
  useEffect(() => {
    void recharger();
    if (!p.partage) return;
    let versionComptes = p.partage.etat().versionComptes;
    setEtat(p.partage.etat());
    return p.partage.abonner((e) => {
      setEtat(e);
      // comptes relus seulement quand le cycle en a rangé (première connexion ailleurs)
      if (e.versionComptes !== versionComptes) {
        versionComptes = e.versionComptes;
        void recharger();
      }
    });
  }, [p.partage, recharger]);

  // le lien affiché suit l'adresse du serveur quand le partage démarre
  const lienAffiche = courante ? (etat?.urlBase ? lienInvitation(etat.urlBase, courante.code) : courante.lien_local) : '';
  const message = useMemo(
    () => (courante ? messageInvitation(NOM_PRODUIT, { ...courante, lien_local: lienAffiche }, nomWifi, p.nomProprietaire) : ''),
    [courante, lienAffiche, nomWifi, p.nomProprietaire],
  );

  const action = async (f: () => Promise<string | null>) => {
    if (enCours) return;
    setEnCours(true);
    try {
      const m = await f();
      if (m) p.afficherMessage(m);
    } catch (e) {
      p.afficherMessage(`Opération impossible : ${e instanceof Error ? e.message : String(e)}. Réessayez.`);
    } finally {
      setEnCours(false);
    }
  };

  return {
    comptes,
    etat,
    courante,
    lienAffiche,
    message,
    saisie,
    nomWifi,
    code,
    enCours,
    changerSaisie: (champ: keyof SaisieCollaborateur, valeur: string) =>
      setSaisie((s) => ({ ...s, [champ]: champ === 'role' ? (valeur as RoleCollaborateur) : valeur })),
    setNomWifi,
    setCode,
    basculerPartage: () => action(async () => (p.partage ? p.partage.basculer(p.utilisateur) : null)),
    creer: () =>
      action(async () => {
        const r = await creerCollaborateur(saisie, p.utilisateur, baseDesLiens(etat));
        if (!r.ok) return r.message;
        setCourante(r.invitation);
        setSaisie((s) => ({ ...s, nomComplet: '', identifiant: '', motDePasse: '', pin: '' }));
        await recharger();
        await p.partage?.publier();
        return messageCreation(r.invitation.code);
      }),
    inviter: (compte: Compte) =>
      action(async () => {
        const inv = await inviterDeNouveau(compte, baseDesLiens(etat));
        setCourante(inv);
        await p.partage?.publier();
        return messageNouvelleInvitation(inv);
      }),
    basculerActif: (compte: Compte) =>
      action(async () => {
        const r = await basculerActif(compte.id, p.utilisateur);
        await recharger();
        if (r.ok && p.partage) {
          // les sessions du collaborateur révoqué s'arrêtent tout de suite
          await p.partage.publier();
          await p.partage.cycle();
        }
        return r.message;
      }),
    verifier: () =>
      action(async () => {
        const r = await verifierCode(code);
        if (r.ok) {
          setCode('');
          p.partage?.signalerChangement();
        }
        return r.message;
      }),
    copierLien: () => action(async () => ((await copier(lienAffiche)) ? MESSAGE_LIEN_COPIE : 'Copie impossible : sélectionnez le lien et copiez-le à la main.')),
    copierMessage: () =>
      action(async () => ((await copier(message)) ? MESSAGE_INVITATION_COPIEE : 'Copie impossible : sélectionnez le message et copiez-le à la main.')),
    whatsapp: () =>
      action(async () => (await ouvrirLienWhatsApp(message, courante?.telephone_whatsapp ?? '')).message),
    revoquerAppareil: (token: string) =>
      action(async () => {
        const s = etat?.statut.sessions.find((x) => x.token === token);
        return s && p.partage ? p.partage.revoquerAppareil(s, p.utilisateur) : null;
      }),
  };
}

export type Equipe = ReturnType<typeof useEquipe>;
