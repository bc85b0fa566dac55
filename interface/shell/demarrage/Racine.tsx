import { useCallback, useEffect, useMemo, useRef, useState } from 'preact/hooks';
import { stockageLocal } from '../../stockage/cle-valeur';
import { NOM_PRODUIT } from '../../hote/configuration';
import { texteErreur } from '../../hote/pont-hote';
import type { PartagePrincipal } from '../../lan/principal/partage-principal';
import type { Compte } from '../../securite/compte';
import { abonnerTablesModifiees } from '../../stockage/changements';
import { appliquerAffichage, lireAffichage } from '../parametres/affichage-formulaire';
import {
  MESSAGE_ARRIERE_PLAN_SECONDAIRE,
  MESSAGE_DECONNEXION,
  MESSAGE_INACTIVITE_SECONDAIRE,
  SANS_SECONDAIRE,
  type BrancheSecondaire,
  type SessionSecondaire,
} from './branche-secondaire';
import { lazy, Suspense } from 'preact/compat';
import { compterDansTables, type NombresFiches } from '../tableau-de-bord/compter-fiches';
import { demarrerInterface, type EtatDemarrage } from './demarrage';
import type { Theme } from '../../ecrans/ecrans';
import { EcranConnexion } from '../connexion/EcranConnexion';
import { EnTeteMinimal } from './EnTeteMinimal';
import {
  effacerMarqueurSession,
  ecrireMarqueurSession,
  RAISON_ARRIERE_PLAN,
  RAISON_INACTIVITE,
  RAISON_MANUELLE,
  stockageSession,
} from '../../session/session';
import type { Structure } from '../../identite/structure';
import { LIMITE_INACTIVITE_MS, LIMITE_INACTIVITE_SECONDAIRE_MS, surveillerSession } from '../connexion/surveillance-session';
import { appliquerTheme, lireThemeAppareil, lireThemeCompte, themeInverse } from './theme';
import { useDisposition } from '../cadre/use-disposition';

interface Session {
  comptes: Compte[];
  compte: Compte | null;
  verrouille: boolean;
  raison: string;
}

// Le cadre (menus, écrans, dialogues) ne sert qu'une fois la session ouverte : morceau à part,
// préchargé dès le premier écran peint.
const chargerCadre = () => import('../cadre/Cadre').then((m) => ({ default: m.Cadre }));
const Cadre = lazy(chargerCadre);
// l'assistant ne sert qu'au tout premier démarrage
const AssistantProprietaire = lazy(() => import('../connexion/AssistantProprietaire').then((m) => ({ default: m.AssistantProprietaire })));

// Racine de l'interface : démarrage, puis chargement, rejoindre, mise en route, connexion ou cadre.
export function Racine({ secondaire = SANS_SECONDAIRE }: { secondaire?: BrancheSecondaire }) {
  const { disposition, estTelephone } = useDisposition();
  const [pret, setPret] = useState(false);
  const [erreurDemarrage, setErreurDemarrage] = useState('');
  const [essai, setEssai] = useState(0);
  const [estSecondaire, setEstSecondaire] = useState(false);
  const [sessionWifi, setSessionWifi] = useState<SessionSecondaire | null>(null);
  const [messageSecondaire, setMessageSecondaire] = useState('');
  const [session, setSession] = useState<Session>({ comptes: [], compte: null, verrouille: false, raison: '' });
  const [structure, setStructure] = useState<Structure | null>(null);
  const [nombres, setNombres] = useState<NombresFiches>({});
  const [theme, setTheme] = useState<Theme>(() => lireThemeAppareil(stockageLocal()));
  const tablesRef = useRef<SessionSecondaire['tables'] | null>(null);
  tablesRef.current = sessionWifi?.tables ?? null;
  const structureRef = useRef<Structure | null>(null);
  structureRef.current = structure;
  const [partage, setPartage] = useState<PartagePrincipal | null>(null);
  const [enLigne, setEnLigne] = useState(true);

  const recompterRef = useRef<() => void>(() => undefined);
  useEffect(() => () => partage?.fermer(), [partage]);

  useEffect(() => {
    let actif = true;
    demarrerInterface({ secondaire, stockageSession: stockageSession() })
      .then((e: EtatDemarrage) => {
        if (!actif) return;
        setEstSecondaire(e.estSecondaire);
        setSessionWifi(e.session);
        setMessageSecondaire(e.messageSecondaire);
        setSession({ comptes: e.comptes, compte: e.compte, verrouille: e.verrouille, raison: e.raisonVerrou });
        if (e.compte) setTheme((t) => lireThemeCompte(stockageLocal(), e.compte!.id) ?? t);
        setStructure(e.structure);
        setNombres(e.nombres);
        if (!e.estSecondaire) {
          // après le premier dessin : les comptes ne retardent jamais l'écran de connexion
          setTimeout(() => recompterRef.current(), 0);
          // le partage (instantanés, cycle) se charge à part, après le premier écran
          void import('./partage-racine').then(({ creerPartage }) => {
            if (!actif) return;
            const p = creerPartage({
              structureEnMemoire: () => structureRef.current,
              comptesRecus: (comptes) => setSession((s) => ({ ...s, comptes })),
              fichesModifiees: () => recompterRef.current(),
            });
            void e.statutWifi.then((statut) => p.reprendre(statut), () => undefined);
            setPartage(p);
          });
        }
        setPret(true);
      })
      .catch((err: unknown) => {
        if (actif) setErreurDemarrage(texteErreur(err));
      });
    return () => {
      actif = false;
    };
  }, [secondaire, essai]);

  // Appareil secondaire : tables relues, hors ligne, fin de session (révocation, expiration).
  useEffect(() => {
    if (!estSecondaire || !secondaire.abonner) return;
    return secondaire.abonner((s, e) => {
      setEnLigne(e.enLigne);
      if (s) {
        setSessionWifi(s);
        setStructure(s.structure);
        setNombres(compterDansTables(s.tables));
        setSession((x) => (x.compte === s.compte ? x : { comptes: [], compte: s.compte, verrouille: false, raison: '' }));
      } else {
        setSessionWifi(null);
        setMessageSecondaire(e.message);
        setSession({ comptes: [], compte: null, verrouille: false, raison: '' });
      }
    });
  }, [estSecondaire, secondaire]);

  useEffect(() => {
    if (!pret) return;
    const t = setTimeout(() => void chargerCadre().catch(() => undefined), 50);
    return () => clearTimeout(t);
  }, [pret]);

  const compteId = session.compte?.id ?? null;
  useEffect(() => appliquerTheme(theme, compteId, stockageLocal()), [theme, compteId]);
  useEffect(() => {
    const s = stockageLocal();
    appliquerAffichage(lireAffichage(s, estTelephone, compteId), s, estTelephone, compteId);
  }, [estTelephone, compteId]);

  const recompter = useCallback(() => {
    const tables = tablesRef.current;
    if (tables) {
      setNombres(compterDansTables(tables));
      return;
    }
    import('../tableau-de-bord/compter-fiches-base').then((m) => m.compterFiches()).then(setNombres, () => undefined);
  }, []);
  recompterRef.current = recompter;
  // fiches changées hors des écrans (téléphone, paquet, conflit réglé) : compteurs relus
  useEffect(() => abonnerTablesModifiees(() => recompterRef.current()), []);
  const donneesModifiees = useCallback(() => {
    recompter();
    partage?.signalerChangement();
  }, [recompter, partage]);

  const verrouiller = useCallback((raison: string) => {
    effacerMarqueurSession(stockageSession());
    setSession((s) => ({ ...s, verrouille: true, raison }));
    // la liste des comptes est relue pour l'écran de connexion
    import('../../stockage/base').then(({ base }) => base.comptes.toArray()).then(
      (comptes) => setSession((s) => ({ ...s, comptes: comptes as unknown as Compte[] })),
      () => undefined,
    );
  }, []);

  const ouvrirSession = useCallback((compte: Compte) => {
    ecrireMarqueurSession(stockageSession(), compte.id);
    setTheme((t) => lireThemeCompte(stockageLocal(), compte.id) ?? t);
    setSession((s) => ({
      comptes: s.comptes.some((c) => c.id === compte.id) ? s.comptes : [...s.comptes, compte],
      compte,
      verrouille: false,
      raison: '',
    }));
  }, []);

  // Minuteur d'inactivité et surveillance de l'arrière-plan : seulement session ouverte.
  const ouverte = pret && !estSecondaire && session.compte !== null && !session.verrouille;
  useEffect(() => {
    if (!ouverte) return;
    const s = surveillerSession({
      limiteMs: LIMITE_INACTIVITE_MS,
      surExpiration: (cause) => verrouiller(cause === 'inactivite' ? RAISON_INACTIVITE : RAISON_ARRIERE_PLAN),
    });
    return s.arreter;
  }, [ouverte, compteId, verrouiller]);

  // Appareil secondaire : 5 minutes sans activité ferment la session Wi-Fi.
  const connecteSecondaire = pret && estSecondaire && session.compte !== null;
  useEffect(() => {
    if (!connecteSecondaire) return;
    const s = surveillerSession({
      limiteMs: LIMITE_INACTIVITE_SECONDAIRE_MS,
      surExpiration: (cause) =>
        void secondaire.deconnecter(cause === 'inactivite' ? MESSAGE_INACTIVITE_SECONDAIRE : MESSAGE_ARRIERE_PLAN_SECONDAIRE),
    });
    return s.arreter;
  }, [connecteSecondaire, compteId, secondaire]);

  const basculerTheme = useCallback(() => setTheme(themeInverse), []);
  // Sur un appareil secondaire, le cadenas déconnecte de l'équipe au lieu de verrouiller.
  const verrouillerMain = useMemo(
    () =>
      estSecondaire
        ? (secondaire.demanderDeconnexion ?? (() => {
            void secondaire.deconnecter().catch(() => undefined);
            setSessionWifi(null);
            setMessageSecondaire(MESSAGE_DECONNEXION);
            setSession({ comptes: [], compte: null, verrouille: false, raison: '' });
          }))
        : () => verrouiller(RAISON_MANUELLE),
    [estSecondaire, secondaire, verrouiller],
  );

  if (erreurDemarrage) {
    return (
      <>
        <EnTeteMinimal disposition={disposition} />
        <main class="page-carte">
          <div class="carte" role="alert">
            <h1>Démarrage impossible</h1>
            <p>
              La base locale de {NOM_PRODUIT} n'a pas pu être ouverte : {erreurDemarrage}. Vos données ne sont pas effacées ; fermez
              les autres fenêtres de l'application puis réessayez.
            </p>
            <button
              type="button"
              class="bouton bouton-primaire"
              onClick={() => {
                setErreurDemarrage('');
                setEssai((n) => n + 1);
              }}
            >
              Réessayer
            </button>
          </div>
        </main>
      </>
    );
  }
  if (!pret || !structure) {
    return (
      <p class="ligne-chargement" role="status">
        Chargement de {NOM_PRODUIT}...
      </p>
    );
  }

  if (estSecondaire && !session.compte) {
    const Rejoindre = secondaire.EcranRejoindre;
    return (
      <>
        <EnTeteMinimal disposition={disposition} />
        {Rejoindre && (
          <Rejoindre
            message={messageSecondaire}
            surConnexion={(s) => {
              setSessionWifi(s);
              setStructure(s.structure);
              setNombres(compterDansTables(s.tables));
              setSession({ comptes: [], compte: s.compte, verrouille: false, raison: '' });
            }}
          />
        )}
      </>
    );
  }
  if (!session.compte && session.comptes.length === 0) {
    return (
      <>
        <EnTeteMinimal disposition={disposition} />
        <Suspense fallback={<p class="ligne-chargement" role="status">Chargement de {NOM_PRODUIT}...</p>}>
        <AssistantProprietaire
          surCreation={(compte, s) => {
            setStructure(s);
            ouvrirSession(compte);
            recompter();
          }}
        />
        </Suspense>
      </>
    );
  }
  if (session.verrouille || !session.compte) {
    return (
      <>
        <EnTeteMinimal disposition={disposition} />
        <EcranConnexion comptes={session.comptes} raison={session.raison} surConnexion={ouvrirSession} />
      </>
    );
  }
  return (
    <Suspense fallback={<p class="ligne-chargement" role="status">Chargement de {NOM_PRODUIT}...</p>}>
    <Cadre
      key={session.compte.id}
      compte={session.compte}
      structure={structure}
      definirStructure={setStructure}
      estSecondaire={estSecondaire}
      tablesPrincipal={sessionWifi?.tables ?? null}
      envoyerMutation={estSecondaire ? (secondaire.envoyerMutation ?? null) : null}
      enLigne={enLigne}
      bandeau={estSecondaire && secondaire.Bandeau ? <secondaire.Bandeau surDeconnexion={verrouillerMain} /> : null}
      nombresFiches={nombres}
      donneesModifiees={donneesModifiees}
      recompter={recompter}
      partage={partage}
      disposition={disposition}
      estTelephone={estTelephone}
      theme={theme}
      basculerTheme={basculerTheme}
      verrouiller={verrouillerMain}
    />
    </Suspense>
  );
}
