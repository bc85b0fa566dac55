// Sonde (--sonde) : repères des écrans peints (premier écran, tableau de bord après connexion,
// liste du module 1), en millisecondes depuis 1970, lus dans performance.
// repères lus toutes les 10 ms, deux minutes au plus
const attendreRepere = (test) => attendre(test, 120000, 10);
const repere = (nom) => {
  const m = performance.getEntriesByName(nom)[0];
  return m ? Math.round(performance.timeOrigin + m.startTime) : null;
};
const premier = await attendreRepere(() => repere('nakori:premier-ecran'));
const etapes = { navigation: Math.round(performance.timeOrigin), script: repere('nakori:script'), comptes: repere('nakori:comptes-lus') };
const avant = await seConnecter();
if (avant === null) return { premier, etape: 'pas d’écran de connexion' };
const tdb = await attendreRepere(() => repere('nakori:tableau-de-bord'));
const comptes = await attendreRepere(() => {
  const p = [...document.querySelectorAll('[data-module] .pastille-nombre')].map((x) => x.textContent.trim());
  return p.length === 5 && !p.includes('…') ? p : null;
});
const ouverture = Date.now();
await ouvrirModule('module1');
const liste = await attendreRepere(() => repere('nakori:liste-module'));
await new Promise((ok) => setTimeout(ok, 1500));
return { premier, connexion: avant, tdb, comptes, ouverture, liste, etapes };
