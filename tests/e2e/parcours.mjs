// Parcours réutilisables : mise en route du propriétaire, comptes ajoutés, connexion.
import { randomBytes, randomUUID } from 'node:crypto';
import { empreinte } from './client-wifi.mjs';
import { attendre } from './outils.mjs';

export const PIN_PROPRIETAIRE = '123456';

/** Termine l'assistant dès l'étape 1 et attend le tableau de bord. */
export async function mettreEnRoute(page, { identifiant, pin = PIN_PROPRIETAIRE } = {}) {
  await page.getByText("Initialisation de l'appareil maître").waitFor();
  if (identifiant !== undefined) await page.getByLabel('Identifiant du Propriétaire *').fill(identifiant);
  await page.getByLabel('Code PIN personnel (6 chiffres) *').fill(pin);
  await page.getByRole('button', { name: 'Créer le compte et démarrer' }).click();
  await page.getByRole('heading', { level: 1, name: /^Tableau de bord — / }).waitFor({ timeout: 30000 });
}

/**
 * Ajoute un compte directement dans la base de la page (écran Équipe absent) : sel et
 * empreinte PBKDF2-HMAC-SHA-256 à 600000 itérations, comme l'application.
 */
export async function ajouterCompte(page, { identifiant, role, pin, nomComplet = identifiant, actif = true }) {
  const sel = randomBytes(16).toString('hex');
  await lireTable(page, 'comptes', [
    {
      id: randomUUID(),
      identifiant,
      nom_affiche: identifiant,
      nom_complet: nomComplet,
      role,
      sel_hex: sel,
      pin_hash_hex: empreinte(pin, sel),
      actif,
      cree_le: new Date().toISOString(),
    },
  ]);
}

/** Verrouille par le cadenas de l'en-tête et attend l'écran de connexion. */
export async function verrouiller(page) {
  await page.getByRole('button', { name: 'Verrouiller la session' }).click();
  await page.getByRole('button', { name: "Déverrouiller l'application" }).waitFor();
}

/** Connexion depuis l'écran verrouillé (liste déroulante ou champ libre). */
export async function seConnecter(page, identifiant, pin) {
  const champ = page.getByLabel('Compte *');
  // Le champ libre devient une liste une fois les comptes relus : on laisse le temps à la relecture.
  const liste = champ.and(page.locator('select'));
  if (await liste.waitFor({ timeout: 2000 }).then(() => true, () => false)) await liste.selectOption(identifiant);
  else await champ.fill(identifiant);
  await page.getByLabel('Code PIN (6 chiffres) *').fill(pin);
  await page.getByRole('button', { name: "Déverrouiller l'application" }).click();
}

/** Nombre affiché sur le bouton d'accès rapide d'un module. */
export function nombreDuModule(page, moduleId) {
  return page.locator(`[data-module="${moduleId}"] .pastille-nombre`).textContent();
}

export async function attendreTitre(page, texte) {
  await attendre(async () => (await page.locator('h1').allTextContents()).some((t) => t.trim() === texte), `titre « ${texte} » attendu`);
}

/** Exemples des cinq modules chargés depuis le tableau de bord. */
export async function chargerExemples(page) {
  await page.getByRole('button', { name: 'Charger des exemples (5 modules)' }).click();
  await page.locator('[data-module="module1"] .pastille-nombre', { hasText: '3' }).waitFor();
}

/** Module ouvert par la barre latérale (écrans larges et tablettes). */
export async function ouvrirModule(page, nom) {
  await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: nom }).click();
  await page.getByRole('heading', { level: 1, name: nom }).waitFor();
}

/** Lignes d'une table de la base IndexedDB de la page, après l'écriture facultative de `ecrire`. */
export const lireTable = (page, table, ecrire = null) =>
  page.evaluate(
    async ({ table, ecrire }) => {
      const db = await new Promise((ok, ko) => {
        const r = indexedDB.open('nakori_com_nakori_velorane');
        r.onsuccess = () => ok(r.result);
        r.onerror = () => ko(r.error);
      });
      if (ecrire) {
        await new Promise((ok, ko) => {
          const t = db.transaction(table, 'readwrite');
          for (const ligne of ecrire) t.objectStore(table).put(ligne);
          t.oncomplete = ok;
          t.onerror = () => ko(t.error);
        });
      }
      const lignes = await new Promise((ok, ko) => {
        const r = db.transaction(table).objectStore(table).getAll();
        r.onsuccess = () => ok(r.result);
        r.onerror = () => ko(r.error);
      });
      db.close();
      return lignes;
    },
    { table, ecrire },
  );
