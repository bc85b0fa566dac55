// Dialogues de la sauvegarde au zoom 200 % (fenêtre de 640 × 400) : la boîte défile dans la
// fenêtre, ses boutons restent collés au pied, visibles et atteignables.
import { test, verifier } from './outils.mjs';
import { mettreEnRoute } from './parcours.mjs';

/** La boîte tient dans la fenêtre et son bouton, une fois focalisé, s'y voit en entier, non recouvert. */
async function boutonAtteignable(page, dialogue, nom) {
  const boite = await dialogue.boundingBox();
  const vue = page.viewportSize();
  verifier(boite.y >= 0 && boite.y + boite.height <= vue.height + 0.5, `${nom} : boîte dans la fenêtre (${JSON.stringify(boite)})`);
  const bouton = dialogue.getByRole('button', { name: nom });
  await bouton.focus();
  const b = await bouton.boundingBox();
  verifier(b && b.y >= 0 && b.y + b.height <= vue.height + 0.5, `${nom} : bouton visible en entier (${JSON.stringify(b)})`);
  const dessus = await bouton.evaluate((el) => {
    const r = el.getBoundingClientRect();
    const e = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return e === el || el.contains(e);
  });
  verifier(dessus, `${nom} : bouton non recouvert`);
}

test('dialogues de la sauvegarde au zoom 200 % (640 × 400) : ils défilent, leurs boutons restent atteignables', async (ctx) => {
  const page = await ctx.nouvellePage({ largeur: 640, hauteur: 400 });
  await mettreEnRoute(page);
  await page.getByRole('button', { name: 'Paramètres', exact: true }).click();
  const dialogue = page.getByRole('dialog', { name: 'Sauvegarde chiffrée AES-256-GCM' });

  await page.getByRole('button', { name: 'Exporter sauvegarde AES-256-GCM' }).click();
  await dialogue.waitFor();
  await boutonAtteignable(page, dialogue, 'Chiffrer et enregistrer');
  await boutonAtteignable(page, dialogue, 'Annuler');
  // un champ qui prend le focus s'arrête au-dessus des boutons collés au pied
  for (const libelle of ['Phrase secrète *', 'Confirmez la phrase secrète *']) {
    const champ = dialogue.getByLabel(libelle, { exact: true });
    await champ.focus();
    const c = await champ.boundingBox();
    const boutons = await dialogue.locator('.rangee-boutons').last().boundingBox();
    verifier(c.y >= 0 && c.y + c.height <= boutons.y + 0.5, `${libelle} : champ focalisé non recouvert (${JSON.stringify({ c, boutons })})`);
  }
  await ctx.capture(page, 'sauvegarde-zoom-export');
  await dialogue.getByRole('button', { name: 'Annuler' }).click();
  await dialogue.waitFor({ state: 'detached' });

  const enveloppe = { version: 1, algorithme: 'AES-256-GCM', kdf: 'PBKDF2-SHA-256', iterations: 600000, sel: Array(16).fill(1), iv: Array(12).fill(2), donnees: Array(16).fill(9) };
  const choisir = (nom, texte) => page.getByLabel('Restaurer sauvegarde').setInputFiles({ name: nom, mimeType: 'application/json', buffer: Buffer.from(texte) });
  await choisir('s.nakori.json', JSON.stringify(enveloppe));
  await dialogue.getByLabel('Je remplace les fiches actuelles').waitFor();
  await boutonAtteignable(page, dialogue, 'Déchiffrer et restaurer');
  await ctx.capture(page, 'sauvegarde-zoom-restauration');
  await dialogue.getByRole('button', { name: 'Annuler' }).click();
  await dialogue.waitFor({ state: 'detached' });

  await choisir('faible.nakori.json', JSON.stringify({ ...enveloppe, iterations: 1e12 }));
  await dialogue.getByRole('alert').getByText(/^Dérivation démesurée/).waitFor();
  await boutonAtteignable(page, dialogue, 'Fermer');
});
