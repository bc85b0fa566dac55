// Corps de fonction async exécuté par l'hôte (--sonde) : l'interface atteint l'assistant de mise en route.
const attendre = async (test, ms = 20000) => {
  const fin = Date.now() + ms;
  while (Date.now() < fin) {
    if (test()) return true;
    await new Promise((r) => setTimeout(r, 100));
  }
  return false;
};
const assistant = await attendre(() => document.body.innerText.includes("Initialisation de l'appareil maître"));
return {
  assistant,
  bouton: [...document.querySelectorAll('button')].some((b) => b.textContent.trim() === 'Créer le compte et démarrer'),
  theme: document.documentElement.dataset.theme ?? null,
  natif: typeof window.nakoriHote?.invoke === 'function',
};
