// Point d'entrée du travailleur de la projection : le moteur wasm calcule hors du fil de
// l'interface (Monte Carlo, sensibilités), la page reste réactive pendant ce temps. Le moteur
// est compilé dès le démarrage du travailleur, avant la première demande.
import { calculerProjection, type DemandeCalcul } from './calcul-projection';
import { chargerMoteurProjection } from './noyau';

interface Portee {
  onmessage: ((ev: MessageEvent<DemandeCalcul & { id: number }>) => void) | null;
  postMessage(m: unknown): void;
}

const moteur = chargerMoteurProjection();
// un refus est rendu à chaque demande, pas levé ici
moteur.catch(() => undefined);

const portee = self as unknown as Portee;
portee.onmessage = (ev) => {
  const { id, ...demande } = ev.data;
  moteur.then(
    (m) => portee.postMessage({ id, calcul: calculerProjection(m, demande) }),
    (e: unknown) => portee.postMessage({ id, erreur: e instanceof Error ? e.message : String(e) }),
  );
};
