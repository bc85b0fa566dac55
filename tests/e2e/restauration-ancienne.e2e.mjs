// Ancienne sauvegarde dont le nom d'entreprise dépasse la limite d'aujourd'hui : restaurée,
// nom gardé, avis dans le message ; le titre du tableau de bord reste sur trois lignes au plus.
import { createCipheriv, createDecipheriv, pbkdf2Sync, randomBytes } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { test, verifier } from './outils.mjs';
import { chargerExemples, mettreEnRoute } from './parcours.mjs';

const PHRASE = 'phrase de famille 2026';

/** Contenu déchiffré, changé, puis rechiffré avec les mêmes réglages que le fichier d'origine. */
function reecrire(texte, changer) {
  const e = JSON.parse(texte);
  const cle = pbkdf2Sync(Buffer.from(PHRASE, 'utf8'), Buffer.from(e.sel), e.iterations, 32, 'sha256');
  const donnees = Buffer.from(e.donnees);
  const d = createDecipheriv('aes-256-gcm', cle, Buffer.from(e.iv));
  d.setAuthTag(donnees.subarray(donnees.length - 16));
  const contenu = JSON.parse(Buffer.concat([d.update(donnees.subarray(0, donnees.length - 16)), d.final()]).toString('utf8'));
  changer(contenu);
  const iv = randomBytes(12);
  const c = createCipheriv('aes-256-gcm', cle, iv);
  const chiffre = Buffer.concat([c.update(JSON.stringify(contenu), 'utf8'), c.final(), c.getAuthTag()]);
  return JSON.stringify({ ...e, iv: [...iv], donnees: [...chiffre] });
}

test('ancienne sauvegarde au nom d’entreprise de 5 000 caractères : gardé, signalé, titre borné', async ({ nouvellePage }) => {
  const page = await nouvellePage({ largeur: 1280, hauteur: 900 });
  await mettreEnRoute(page);
  await chargerExemples(page);
  await page.getByRole('banner').getByRole('button', { name: 'Paramètres', exact: true }).click();
  const dialogue = page.getByRole('dialog', { name: 'Sauvegarde chiffrée AES-256-GCM' });
  await page.getByRole('button', { name: 'Exporter sauvegarde AES-256-GCM' }).click();
  await dialogue.getByLabel('Phrase secrète *', { exact: true }).fill(PHRASE);
  await dialogue.getByLabel('Confirmez la phrase secrète *', { exact: true }).fill(PHRASE);
  const [t] = await Promise.all([page.waitForEvent('download'), dialogue.getByRole('button', { name: 'Chiffrer et enregistrer' }).click()]);
  const nom = 'Coopérative'.repeat(455);
  const texte = reecrire(readFileSync(await t.path(), 'utf8'), (c) => {
    c.structure = { ...c.structure, nomOrganisme: nom };
  });
  await dialogue.waitFor({ state: 'detached' });

  await page.getByLabel('Restaurer sauvegarde').setInputFiles({ name: 'ancienne.json', mimeType: 'application/json', buffer: Buffer.from(texte, 'utf8') });
  await dialogue.getByLabel('Je remplace les fiches actuelles').check();
  await dialogue.getByLabel('Phrase secrète *', { exact: true }).fill(PHRASE);
  await dialogue.getByRole('button', { name: 'Déchiffrer et restaurer' }).click();
  await page.getByText(/« Entreprise » dépasse 80 caractères/).first().waitFor();

  await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: 'Tableau de bord', exact: true }).click();
  const titre = page.locator('#tdb-titre');
  await titre.waitFor();
  const m = await titre.evaluate((el) => ({ hauteur: el.getBoundingClientRect().height, ligne: parseFloat(getComputedStyle(el).lineHeight) || 40, texte: el.textContent.length }));
  verifier(m.texte > 5000, `nom gardé en entier : ${m.texte} caractères`);
  verifier(m.hauteur <= m.ligne * 3.5, `titre sur trois lignes au plus : ${JSON.stringify(m)}`);
});
