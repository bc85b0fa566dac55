// Paramètres ouverts, « Signataire » modifié sans enregistrer ; « pret.json » écrit dans les documents dit
// au script qu'il peut demander la fermeture. Rend la saisie au bout de 25 s si la fenêtre vit encore.
if (await creerProprietaire()) return { etape: 'assistant' };
const parametres = await attendre(() =>
  [...document.querySelectorAll('button')].find((b) => (b.getAttribute('aria-label') ?? b.textContent).trim() === 'Paramètres'));
if (!parametres) return { etape: 'Paramètres absent' };
parametres.click();
const champ = await attendre(() => parEtiquette('Signataire'));
if (!champ) return { etape: 'champ Signataire absent' };
saisir(champ, 'Awa Traoré');
await new Promise((ok) => setTimeout(ok, 300));
await window.nakoriHote.invoke('enregistrer_fichier_local', {
  dossierApp: 'NAKORI Velorane', nomFichier: 'pret.json', contenuBase64: btoa('{}'), ouvrirApres: false,
});
await new Promise((ok) => setTimeout(ok, 25000));
return { saisie: parEtiquette('Signataire')?.value ?? null };
