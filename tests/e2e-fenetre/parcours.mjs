// Parcours communs dans la vraie fenêtre : mise en route, exemples, modules, verrouillage.
import { attendre } from './fenetre.mjs';

export const PIN = '123456';
export const NAV = 'nav[aria-label="Navigation principale"]';

/** Assistant du premier démarrage jusqu'au tableau de bord ; rend l'identifiant du propriétaire. */
export async function mettreEnRoute(f, pin = PIN) {
  await f.element('champ', 'Code PIN personnel (6 chiffres) *', { delaiMs: 30000 });
  const identifiant = await f.valeur('Identifiant du Propriétaire *');
  await f.saisir('Code PIN personnel (6 chiffres) *', pin);
  await f.bouton('Créer le compte et démarrer');
  await f.attendreTexte('h1', /^Tableau de bord — /, 30000);
  return identifiant;
}

export const pastille = (f, module) => f.texte(`[data-module="${module}"] .pastille-nombre`);

export async function chargerExemples(f) {
  await f.bouton('Charger des exemples (5 modules)');
  await attendre(async () => (await pastille(f, 'module1')) === '3', 'trois exemples au module 1');
}

export async function ouvrirModule(f, nom) {
  await f.bouton(nom, { dans: NAV });
  await f.attendreTexte('h1', nom);
}

/** Nombre de lignes de la liste du module. */
export const nombreLignes = (f) => f.executer("return document.querySelectorAll('.nk-espace table.nk-tableau tbody tr').length;");
