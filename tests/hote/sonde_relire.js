// Corps de fonction async exécuté par l'hôte (--sonde) : relit la valeur du lancement précédent.
const db = await new Promise((ok, ko) => {
  const r = indexedDB.open('sonde-fumee', 1);
  r.onupgradeneeded = () => r.result.createObjectStore('kv');
  r.onsuccess = () => ok(r.result);
  r.onerror = () => ko(r.error);
});
const lu = await new Promise((ok, ko) => {
  const r = db.transaction('kv').objectStore('kv').get('cle');
  r.onsuccess = () => ok(r.result ?? null);
  r.onerror = () => ko(r.error);
});
return { lu };
