// Sonde (--sonde) : repères des écrans peints (premier écran, tableau de bord après connexion,
// liste du module 1), en millisecondes depuis 1970, lus dans performance.
const attendre = async (test, ms = 120000) => {
  const fin = Date.now() + ms;
  while (Date.now() < fin) {
    const r = test();
    if (r) return r;
    await new Promise((ok) => setTimeout(ok, 10));
  }
  return null;
};
const repere = (nom) => {
  const m = performance.getEntriesByName(nom)[0];
  return m ? Math.round(performance.timeOrigin + m.startTime) : null;
};
const saisir = (champ, valeur) => {
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(champ, valeur);
  champ.dispatchEvent(new Event('input', { bubbles: true }));
};
const premier = await attendre(() => repere('nakori:premier-ecran'));
const etapes = { navigation: Math.round(performance.timeOrigin), script: repere('nakori:script'), comptes: repere('nakori:comptes-lus') };
const pin = document.getElementById('connexion-pin');
if (!pin) return { premier, etape: 'pas d’écran de connexion' };
saisir(pin, '123456');
await new Promise((ok) => setTimeout(ok, 50));
const avant = Date.now();
[...document.querySelectorAll('button')].find((b) => b.textContent.includes("Déverrouiller l'application")).click();
const tdb = await attendre(() => repere('nakori:tableau-de-bord'));
const comptes = await attendre(() => {
  const p = [...document.querySelectorAll('[data-module] .pastille-nombre')].map((x) => x.textContent.trim());
  return p.length === 5 && !p.includes('…') ? p : null;
});
const ouverture = Date.now();
document.querySelector('button[data-module="module1"]').click();
const liste = await attendre(() => repere('nakori:liste-module'));
await new Promise((ok) => setTimeout(ok, 1500));
return { premier, connexion: avant, tdb, comptes, ouverture, liste, etapes };
