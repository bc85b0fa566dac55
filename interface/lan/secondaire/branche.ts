// Branche « appareil secondaire » de la racine : détection, session rétablie, écran Rejoindre,
// bandeau, expéditeur des changements.
import { h, type ComponentType } from 'preact';
import { lazy, Suspense } from 'preact/compat';
import { stockageLocal } from '../../stockage/cle-valeur';
import { StockageMemoire } from '../../stockage/cle-valeur-memoire';
import { estNatif } from '../../hote/pont-hote';
import type { Compte } from '../../securite/compte';
import type { EnvoyeurMutation } from '../envoi-mutation';
import { ClientSecondaire, MESSAGE_DECONNEXION_VOULUE, type ConflitWifi, type EtatSecondaire } from './client-secondaire';
import { detecterModeSecondaire, type Detection } from './detection';
import type { ConnexionReussie } from './use-rejoindre';

// écran « Rejoindre » et bandeau : seulement sur un appareil secondaire, morceaux à part
const EcranRejoindre = lazy(() => import('./EcranRejoindre').then((m) => ({ default: m.EcranRejoindre })));
const BandeauSecondaire = lazy(() => import('./BandeauSecondaire').then((m) => ({ default: m.BandeauSecondaire })));

export interface SessionBranche<S> {
  compte: Compte;
  structure: S;
  tables: EtatSecondaire['tables'];
}

export interface DependancesBranche<S> {
  /** Identité reçue posée sur les valeurs par défaut. */
  superposerStructure: (recue: unknown) => S;
  /** Conflits de version à régler dans le dialogue commun. */
  signalerConflits: (conflits: ConflitWifi[]) => void;
  /** Branche le règlement des conflits Wi-Fi, une fois l'appareil reconnu secondaire. */
  brancherReglement: (regler: (c: ConflitWifi, choix: 'local' | 'distant') => Promise<void>) => void;
}

const stockageSession = (): Storage | null => {
  try {
    return globalThis.sessionStorage ?? null;
  } catch {
    return null;
  }
};

export function creerBrancheSecondaire<S>(d: DependancesBranche<S>) {
  const client = new ClientSecondaire({
    stockageLocal: stockageLocal() ?? new StockageMemoire(),
    stockageSession: stockageSession(),
    signalerConflits: d.signalerConflits,
  });
  let detection: Detection = { estSecondaire: false, inviteParam: '' };
  const session = (): SessionBranche<S> | null => {
    const e = client.etat();
    return e.compte ? { compte: e.compte, structure: d.superposerStructure(e.structure), tables: e.tables } : null;
  };

  const ecran: ComponentType<{ message: string; surConnexion: (s: SessionBranche<S>) => void }> = (p) =>
    h(Suspense, { fallback: null }, h(EcranRejoindre, {
      inviteParam: detection.inviteParam,
      structureNom: detection.structure_nom ?? '',
      message: p.message,
      client,
      surConnexion: async (c: ConnexionReussie) => {
        client.ouvrir(c.jeton, c.compte, c.structure);
        await client.rafraichir();
        const s = session();
        if (s) p.surConnexion(s);
      },
    }));

  return {
    client,
    async demarrer() {
      detection = await detecterModeSecondaire({
        adresse: new URL(globalThis.location.href),
        marquee: document.querySelector('meta[name="nakori-wifi-host"]') !== null,
        natif: estNatif(),
        recuperer: (u, i) => fetch(u, i),
      });
      if (!detection.estSecondaire) return { estSecondaire: false, session: null };
      // l'écran Rejoindre est chargé d'avance : une déconnexion hors ligne doit pouvoir le montrer
      void import('./EcranRejoindre').catch(() => undefined);
      d.brancherReglement((c, choix) => client.reglerConflit(c, choix));
      const r = await client.retablir();
      return r.ok ? { estSecondaire: true, session: session() } : { estSecondaire: true, session: null, message: r.message };
    },
    deconnecter: (message?: string) => client.deconnecter(message ?? MESSAGE_DECONNEXION_VOULUE),
    // déconnexion voulue : confirmée quand des changements resteraient sur ce téléphone
    demanderDeconnexion: () => void client.demanderDeconnexion(),
    EcranRejoindre: ecran,
    abonner: (f: (s: SessionBranche<S> | null, e: EtatSecondaire) => void) => client.abonner((e) => f(session(), e)),
    envoyerMutation: client.envoyerMutation as EnvoyeurMutation,
    Bandeau: (p: { surDeconnexion: () => void }) =>
      h(Suspense, { fallback: null }, h(BandeauSecondaire, { client, surDeconnexion: p.surDeconnexion })),
  };
}
