// Valeur courante d'un signal, redessinée à chaque changement.
import { useEffect, useState } from 'preact/hooks';

export function useSignal<T>(lire: () => T, abonner: (f: (v: T) => void) => () => void): T {
  const [valeur, setValeur] = useState(lire);
  useEffect(() => {
    setValeur(() => lire());
    return abonner((v) => setValeur(() => v));
  }, [lire, abonner]);
  return valeur;
}
