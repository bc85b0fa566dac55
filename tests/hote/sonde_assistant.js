// Corps de fonction async exécuté par l'hôte (--sonde) : l'interface atteint l'assistant de mise en route.
const assistant = (await attendre(() => document.body.innerText.includes("Initialisation de l'appareil maître"), 20000)) === true;
return {
  assistant,
  bouton: [...document.querySelectorAll('button')].some((b) => b.textContent.trim() === 'Créer le compte et démarrer'),
  theme: document.documentElement.dataset.theme ?? null,
  natif: typeof window.nakoriHote?.invoke === 'function',
};
