// Sonde (--sonde) : session de consultation sur le profil de 25 000 fiches. Connexion, puis chacun
// des cinq modules : liste ouverte, vingt écrans de défilement, une fiche ouverte puis fermée,
// une recherche puis son effacement, retour à l'accueil. La page reste ensuite au repos
// __REPOS__ ms : la mémoire est relevée par le script qui lance la sonde.
const pause = (ms) => new Promise((ok) => setTimeout(ok, ms));
if ((await seConnecter()) === null) return { etape: 'pas d’écran de connexion' };
for (const m of ['module1', 'module2', 'module3', 'module4', 'module5']) {
  await ouvrirModule(m);
  if (!(await attendre(() => document.querySelectorAll('tr[data-ligne]').length > 0))) return { etape: `liste ${m} absente` };
  for (let k = 0; k < 20; k++) {
    window.scrollBy(0, 600);
    await pause(40);
  }
  bouton('Ouvrir')?.click();
  await pause(300);
  bouton('Retour')?.click();
  await pause(300);
  const champ = document.querySelector('input[type="search"]');
  if (!champ) return { etape: `recherche ${m} absente` };
  champ.focus();
  saisir(champ, '4999');
  await pause(300);
  saisir(champ, '');
  bouton('Accueil')?.click();
}
await pause(__REPOS__);
return { fini: true };
