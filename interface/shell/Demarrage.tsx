import { useEffect, useState } from 'preact/hooks';
import { estNatif } from '../hote/pont-hote';
import { lireStatutServeurWifi } from '../lan/commandes-wifi';

// Écran d'attente : prouve le pont avec l'hôte (le premier message part au démarrage).
export function Demarrage() {
  const [etat, setEtat] = useState('Démarrage…');
  useEffect(() => {
    void lireStatutServeurWifi().then((statut) => {
      setEtat(estNatif() ? `Hôte natif connecté (port Wi-Fi ${statut.port}).` : 'Aperçu navigateur.');
    });
  }, []);
  return (
    <main>
      <h1>NAKORI Velorane</h1>
      <p role="status" data-etat-pont>
        {etat}
      </p>
    </main>
  );
}
