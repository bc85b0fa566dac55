// Sonde (--sonde) : crée le propriétaire (PIN 123456) puis, si FICHES > 0, importe FICHES lignes
// par module par l'import CSV de l'interface (chaque ligne passe par l'écriture normale des fiches).
const FICHES = Number('__FICHES__');
const refus = await creerProprietaire();
if (refus) return refus;
if (!(await attendre(() => bouton('Charger des exemples (5 modules)'), 30000))) return { etape: 'tableau de bord absent' };
const colonnes = {
  module1: ['code_plan', 'intitule_plan', 'montant_attendu', 'montant_verse', 'notes'],
  module2: ['reference_releve', 'code_plan', 'caisse_regime', 'montant_total'],
  module3: ['reference_epargne', 'code_plan', 'support_epargne', 'montant_total'],
  module4: ['reference_actif', 'code_plan', 'designation', 'valeur_stock'],
  module5: ['reference_flux', 'code_plan', 'designation', 'poste_flux'],
};
const importes = {};
for (const [id, cles] of Object.entries(colonnes)) {
  if (FICHES === 0) break;
  await ouvrirModule(id);
  const entree = await attendre(() => document.querySelector('[data-testid="import-csv"]'), 30000);
  if (!entree) return { etape: `import CSV absent (${id})` };
  const lignes = [cles.join(';')];
  for (let i = 0; i < FICHES; i++) {
    lignes.push(cles.map((c, j) => (j === 0 ? `REF-${id}-${i}` : c.startsWith('montant') || c.startsWith('valeur') ? String(1000 * (i + 1)) : `${c} ${i} pour la mesure du démarrage`)).join(';'));
  }
  const donnees = new DataTransfer();
  donnees.items.add(new File([lignes.join('\r\n')], `${id}.csv`, { type: 'text/csv' }));
  entree.files = donnees.files;
  entree.dispatchEvent(new Event('change', { bubbles: true }));
  const fait = await attendre(() => [...document.querySelectorAll('*')].find((e) => e.childElementCount === 0 && /ligne\(s\) importée\(s\) depuis le fichier CSV\./.test(e.textContent)), 600000);
  importes[id] = fait?.textContent ?? 'délai';
  bouton('Accueil')?.click();
}
return { importes };
