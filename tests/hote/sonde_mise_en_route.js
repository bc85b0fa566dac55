// Corps de fonction async exécuté par l'hôte (--sonde) : dans la vraie fenêtre, le propriétaire
// termine l'assistant dès l'étape 1, arrive au tableau de bord et charge les exemples.
const refus = await creerProprietaire();
if (refus) return refus;
const titre = await attendre(() => [...document.querySelectorAll('h1')].find((h) => h.textContent.startsWith('Tableau de bord — ')));
if (!titre) return { etape: 'tableau de bord absent', texte: document.body.innerText.slice(0, 300) };
bouton('Charger des exemples (5 modules)').click();
const pastilles = await attendre(() => {
  const n = [...document.querySelectorAll('[data-module] .pastille-nombre')].map((p) => p.textContent.trim());
  return n.length === 5 && n.every((x) => x === '3') ? n : null;
});
return { titre: titre.textContent, pastilles };
