// Rendre la main à la boucle d'événements entre deux tranches de calcul.

/**
 * MessageChannel plutôt que setTimeout : les navigateurs imposent au moins 4 ms
 * aux setTimeout imbriqués, ce qui rallongerait un calcul découpé en tranches.
 */
export function ceder(): Promise<void> {
  if (typeof MessageChannel === 'function') {
    return new Promise((resolve) => {
      const canal = new MessageChannel();
      canal.port1.onmessage = () => {
        canal.port1.close();
        resolve();
      };
      canal.port2.postMessage(null);
    });
  }
  return new Promise((resolve) => setTimeout(resolve, 0));
}
