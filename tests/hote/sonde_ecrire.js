// Corps de fonction async exécuté par l'hôte (--sonde) une fois la page chargée.
const ouvrir = () => new Promise((ok, ko) => {
  const r = indexedDB.open('sonde-fumee', 1);
  r.onupgradeneeded = () => r.result.createObjectStore('kv');
  r.onsuccess = () => ok(r.result);
  r.onerror = () => ko(r.error);
});
const statut = JSON.parse(await window.nakoriHote.invoke('etat_serveur_wifi', {}));
let erreur = null;
try { await window.nakoriHote.invoke('inconnue', {}); } catch (e) { erreur = String(e); }
const chemin = await window.nakoriHote.invoke('enregistrer_fichier_local', {
  dossierApp: 'NAKORI Velorane', nomFichier: 'Relevé été.csv', contenuBase64: btoa('a;b'), ouvrirApres: false,
});
const valeur = 'valeur-' + crypto.randomUUID();
const db = await ouvrir();
await new Promise((ok, ko) => {
  const t = db.transaction('kv', 'readwrite');
  t.objectStore('kv').put(valeur, 'cle');
  t.oncomplete = ok;
  t.onerror = () => ko(t.error);
});
db.close();
return { pret: document.readyState === 'complete', port: statut.port, erreur, securise: window.isSecureContext, chemin, ecrit: valeur };
