// État de l'écran « Rejoindre l'équipe » : onglets, code d'invitation, connexion et premier accès.
import { useState } from 'preact/hooks';
import { stockageLocal } from '../../stockage/cle-valeur';
import type { Compte } from '../../securite/compte';
import type { EtatSecondaire } from './client-secondaire';
import { connecterCollaborateur, libelleAppareil, lireSelWifi, rejoindreParCode } from './client-wifi';
import { chiffresCode, verifierAcces, verifierCode, verifierIdentite, type SaisieConnexion } from './rejoindre';

export type Onglet = 'code' | 'direct';

export interface ConnexionReussie {
  jeton: string;
  compte: Compte;
  structure: unknown;
}

const SAISIE_VIDE: SaisieConnexion = {
  identifiant: '',
  pin: '',
  motDePasse: '',
  nouveauMotDePasse: '',
  confirmationMotDePasse: '',
  nouveauPin: '',
  confirmationPin: '',
};

export function useRejoindre(p: {
  inviteParam: string;
  message: string;
  surConnexion: (c: ConnexionReussie) => void;
  client?: { etat(): Pick<EtatSecondaire, 'reconnexion'> };
}) {
  // session fermée par une connexion du compte ailleurs : reconnexion directe, identifiant rempli
  const [reconnexion] = useState(() => (p.inviteParam.trim() === '' ? (p.client?.etat().reconnexion ?? '') : ''));
  const [onglet, setOnglet] = useState<Onglet>(reconnexion ? 'direct' : 'code');
  const [code, setCode] = useState(() => chiffresCode(p.inviteParam));
  const [saisie, setSaisie] = useState<SaisieConnexion>({ ...SAISIE_VIDE, identifiant: reconnexion });
  const [info, setInfo] = useState('');
  const [erreur, setErreur] = useState(p.message);
  const [enCours, setEnCours] = useState(false);
  const [nom, setNom] = useState('');
  const [sel, setSel] = useState('');
  const [codeValide, setCodeValide] = useState('');
  const [aMotDePasse, setAMotDePasse] = useState(true);
  const [premierAcces, setPremierAcces] = useState(false);

  const occupe = async (f: () => Promise<void>) => {
    setEnCours(true);
    try {
      await f();
    } finally {
      setEnCours(false);
    }
  };

  const validerCode = () =>
    occupe(async () => {
      const refus = verifierCode(code);
      if (refus) return setErreur(refus);
      setErreur('');
      let r;
      try {
        r = await rejoindreParCode(code, libelleAppareil());
      } catch {
        return setErreur("Impossible de joindre l'appareil maître sur le réseau Wi-Fi local.");
      }
      if (!r.ok || typeof r.identifiant !== 'string' || typeof r.sel_hex !== 'string') {
        return setErreur(r.erreur || "Code d'invitation refusé par l'appareil maître.");
      }
      const n = typeof r.nom_complet === 'string' && r.nom_complet !== '' ? r.nom_complet : r.identifiant;
      setSaisie((s) => ({ ...s, identifiant: r.identifiant as string }));
      setNom(n);
      setSel(r.sel_hex);
      setAMotDePasse(r.a_mot_de_passe === true);
      setPremierAcces(r.premier_acces === true);
      setCodeValide(code.trim());
      setInfo(
        r.premier_acces === true
          ? `Invitation validée pour ${n}. Connectez-vous et personnalisez immédiatement votre mot de passe et votre PIN.`
          : `Invitation validée pour ${n}. Saisissez vos identifiants.`,
      );
      setOnglet('direct');
    });

  const seConnecter = () =>
    occupe(async () => {
      const refus = verifierIdentite(saisie);
      if (refus) return setErreur(refus);
      setErreur('');
      const identifiant = saisie.identifiant.trim().toLowerCase();
      let selConnu = sel;
      let avecMdp = aMotDePasse;
      let premier = premierAcces;
      try {
        if (!selConnu) {
          const r = await lireSelWifi(identifiant, stockageLocal());
          if (!r.ok || typeof r.sel_hex !== 'string' || r.sel_hex === '') {
            return setErreur(r.erreur || "Compte collaborateur introuvable sur l'appareil maître.");
          }
          selConnu = r.sel_hex;
          avecMdp = r.a_mot_de_passe === true;
          premier = r.premier_acces === true;
          setSel(selConnu);
          setAMotDePasse(avecMdp);
          setPremierAcces(premier);
          if (premier && (saisie.nouveauMotDePasse === '' || saisie.nouveauPin === '')) {
            return setErreur(
              'Premier accès détecté : définissez votre nouveau mot de passe personnel et votre nouveau PIN à 6 chiffres ci-dessous.',
            );
          }
        }
        const acces = verifierAcces(saisie, avecMdp, premier);
        if (acces) return setErreur(acces);
        const r = await connecterCollaborateur(
          {
            identifiant,
            sel: selConnu,
            pin: saisie.pin,
            motDePasse: avecMdp ? saisie.motDePasse : '',
            codeInvite: codeValide,
            nouveauPin: premier ? saisie.nouveauPin : '',
            nouveauMotDePasse: premier ? saisie.nouveauMotDePasse : '',
            libelle: libelleAppareil(),
          },
          globalThis.sessionStorage ?? null,
          stockageLocal(),
        );
        if (!r.ok || typeof r.token !== 'string' || !r.compte || typeof r.compte !== 'object') {
          return setErreur(r.erreur || "Connexion refusée par l'appareil maître.");
        }
        p.surConnexion({ jeton: r.token, compte: r.compte as Compte, structure: r.structure });
      } catch {
        setErreur("Erreur de communication avec l'appareil maître sur le Wi-Fi local.");
      }
    });

  return {
    onglet,
    code,
    saisie,
    info,
    erreur,
    enCours,
    nom,
    aMotDePasse,
    premierAcces,
    codeValide,
    setCode: (v: string) => setCode(chiffresCode(v)),
    changer: (cle: keyof SaisieConnexion, valeur: string) => {
      if (cle === 'identifiant' && !codeValide) setSel('');
      setSaisie((s) => ({ ...s, [cle]: valeur }));
    },
    allerCode: () => setOnglet('code'),
    allerDirect: () => {
      setSel('');
      setCodeValide('');
      setAMotDePasse(true);
      setPremierAcces(false);
      setErreur('');
      setOnglet('direct');
    },
    validerCode,
    seConnecter,
  };
}

export type Rejoindre = ReturnType<typeof useRejoindre>;
