// Corps de fonction async exécuté par le programme installé (--sonde) : ce que l'interface dessine
// au premier démarrage, lu à l'écran.
const fin = Date.now() + 30000;
while (Date.now() < fin) {
  const titre = [...document.querySelectorAll('label')].some((l) => l.textContent.trim() === 'Code PIN personnel (6 chiffres) *');
  if (titre) return { titre: document.title, assistant: document.body.innerText.includes("Initialisation de l'appareil maître"), pont: typeof window.nakoriHote?.invoke === 'function' };
  await new Promise((ok) => setTimeout(ok, 100));
}
return { titre: document.title, assistant: false };
