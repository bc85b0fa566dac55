// Ce qu'un utilisateur soigneux voit : un nombre au maximum se lit en entier dans son champ, un
// résultat calculé trop long passe à la ligne, les dialogues de la sauvegarde défilent au zoom
// 200 %, une identité non enregistrée survit au verrouillage et la page demande avant de se fermer.
import { attendre, egal, test, verifier } from './outils.mjs';
import { chargerExemples, lireTable, mettreEnRoute, seConnecter, PIN_PROPRIETAIRE } from './parcours.mjs';

const MAX = '9007199254740991';

/** Saisies et résultats du formulaire qui montrent un chiffre, avec leur largeur utile. */
const mesures = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('.nk-espace input, .nk-espace output')]
      .map((e) => ({ id: e.id, texte: e.value ?? e.textContent, vue: e.scrollWidth, boite: e.clientWidth, haut: e.scrollHeight, hauteur: e.clientHeight }))
      .filter((m) => /\d/.test(m.texte) && !/date/.test(m.id)),
  );

for (const largeur of [390, 820, 1280, 1920]) {
  test(`valeurs au maximum lisibles en entier dans les formulaires à ${largeur} px`, async (ctx) => {
    const telephone = largeur < 640;
    const page = await ctx.nouvellePage({ largeur, hauteur: telephone ? 844 : 900, tactile: telephone });
    await mettreEnRoute(page);
    await chargerExemples(page);
    for (const [module, nom] of [['module2', 'Carrière, CNSS et trimestres'], ['module5', 'Revenus passifs et budget futur']]) {
      if (largeur < 1024) {
        await page.getByRole('button', { name: 'Menu principal' }).click();
        await page.getByRole('navigation', { name: 'Menu principal' }).getByRole('button', { name: nom, exact: true }).click();
      } else await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: nom }).click();
      await page.getByRole('heading', { level: 1, name: nom }).waitFor();
      await page.locator('.nk-espace').getByRole('button', { name: /^Ajouter / }).click();
      await page.getByRole('heading', { name: /^Enregistrer — / }).waitFor();
      const nombres = page.locator('.nk-espace input[inputmode="numeric"]:not([id*="date"])');
      const n = await nombres.count();
      verifier(n > 0, `${module} : champs nombre`);
      for (let i = 0; i < n; i++) await nombres.nth(i).fill(MAX);
      // hors du champ : chiffres groupés, le plus long des affichages
      await page.getByRole('heading', { name: /^Enregistrer — / }).click();
      await attendre(async () => (await mesures(page)).filter((m) => m.texte.includes('9 007 199 254 740 991')).length >= n, `${module} : valeurs groupées`);
      const coupes = (await mesures(page)).filter((m) => m.vue > m.boite + 1 || m.haut > m.hauteur + 1);
      egal(coupes, [], `${module} à ${largeur} px : aucune valeur coupée dans son champ`);
      if (module === 'module2') {
        // le total qui dépasserait le maximum le dit, en entier, sur plusieurs lignes s'il le faut
        const total = page.getByLabel(/^Total cotisé/);
        egal(await total.textContent(), 'Montant hors limites (plus de 9 007 199 254 740 991)', 'total hors limites');
      }
      await ctx.capture(page, `valeurs-entieres-${module}-${largeur}`);
      await page.locator('.nk-espace').getByRole('button', { name: 'Annuler' }).first().click();
      await page.getByRole('button', { name: 'Abandonner' }).click();
      await page.locator('.nk-espace').getByRole('button', { name: /^Ajouter / }).waitFor();
    }
  }, { delaiMs: 120000 });
}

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

const ville = (page) => page.getByLabel('Ville signature');
const ouvrirParametres = async (page) => {
  await page.getByRole('button', { name: 'Paramètres', exact: true }).click();
  await ville(page).waitFor();
};

test('identité non enregistrée : gardée au verrouillage et rendue, rechargement et fermeture demandés', async (ctx) => {
  const page = await ctx.nouvellePage({ largeur: 1280, hauteur: 900 });
  const dialogues = [];
  page.on('dialog', (d) => {
    dialogues.push(d.type());
    void d.dismiss();
  });
  await mettreEnRoute(page);
  await ouvrirParametres(page);
  await ville(page).fill('Ouesso');
  await page.waitForTimeout(300);

  // rechargement refusé dans la boîte du navigateur : la saisie reste
  await page.reload({ timeout: 3000 }).catch(() => undefined);
  egal(dialogues, ['beforeunload'], 'le rechargement demande confirmation');
  egal(await ville(page).inputValue(), 'Ouesso', 'saisie gardée après le refus');

  // verrouillage par le cadenas : la saisie revient au retour dans les paramètres, toujours non enregistrée
  await page.getByRole('button', { name: 'Verrouiller la session' }).click();
  await page.getByRole('button', { name: "Déverrouiller l'application" }).waitFor();
  await seConnecter(page, 'PROPRIETAIRE', PIN_PROPRIETAIRE);
  await page.getByRole('heading', { level: 1, name: /^Tableau de bord — / }).waitFor();
  await ouvrirParametres(page);
  egal(await ville(page).inputValue(), 'Ouesso', 'saisie rendue après le verrouillage');
  await page.getByText(/^Vos modifications de l'identité, non enregistrées au verrouillage, sont reprises/).waitFor();
  egal((await lireTable(page, 'parametres')).find((p) => p.cle === 'structure')?.valeur.villeSignature, 'Brazzaville', 'rien n’est enregistré');
  // toujours gardée par le dialogue des modifications non enregistrées
  await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: /^Tableau de bord/ }).click();
  const garde = page.getByRole('dialog', { name: 'Quitter le formulaire en cours' });
  await garde.getByRole('button', { name: 'Quitter sans enregistrer' }).click();
  await page.getByRole('heading', { level: 1, name: /^Tableau de bord — / }).waitFor();
  await ouvrirParametres(page);
  egal(await ville(page).inputValue(), 'Brazzaville', 'saisie abandonnée sur demande : elle ne revient plus');

  // enregistrée : le rechargement ne demande plus rien
  await ville(page).fill('Ouesso');
  await page.getByRole('button', { name: "Enregistrer l'identité" }).click();
  await page.getByText('Identité et préférences documentaires enregistrées.').waitFor();
  dialogues.length = 0;
  await page.reload();
  await page.getByRole('button', { name: "Déverrouiller l'application" }).or(page.getByRole('heading', { level: 1, name: /^Tableau de bord — / })).first().waitFor();
  egal(dialogues, [], 'aucune confirmation sans saisie en cours');
});

test('formulaire d’une fiche en cours de saisie : le rechargement demande confirmation', async (ctx) => {
  const page = await ctx.nouvellePage({ largeur: 1280, hauteur: 900 });
  const dialogues = [];
  page.on('dialog', (d) => {
    dialogues.push(d.type());
    void d.dismiss();
  });
  await mettreEnRoute(page);
  await page.getByRole('navigation', { name: 'Navigation principale' }).getByRole('button', { name: 'Objectifs et plans retraite' }).click();
  await page.locator('.nk-espace').getByRole('button', { name: 'Créer le premier élément' }).click();
  await page.getByLabel(/^Intitulé du plan/).fill('Plan en cours');
  // la garde se pose après le rendu qui suit la frappe
  await page.waitForTimeout(300);
  await page.reload({ timeout: 3000 }).catch(() => undefined);
  egal(dialogues, ['beforeunload'], 'le rechargement demande confirmation');
  egal(await page.getByLabel(/^Intitulé du plan/).inputValue(), 'Plan en cours', 'saisie gardée');
});
