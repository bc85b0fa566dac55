// La fenêtre n'enregistre rien par le téléchargement du moteur : un lien « download » de la page,
// quel que soit son type, ne dépose aucun fichier (seule la commande de l'hôte écrit, types contrôlés).
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { egal } from './fenetre.mjs';
import { test } from './test.mjs';

function fichiersSous(dossier) {
  const vus = [];
  for (const e of readdirSync(dossier, { withFileTypes: true })) {
    const chemin = join(dossier, e.name);
    if (e.isDirectory()) vus.push(...fichiersSous(chemin));
    else vus.push(e.name);
  }
  return vus;
}

test('un lien de téléchargement de la page ne dépose aucun fichier', async (ctx) => {
  const f = await ctx.ouvrir();
  await f.async(`
    for (const [nom, type] of [['lanceur.desktop', 'application/x-desktop'], ['script.sh', 'text/x-sh'], ['releve.csv', 'text/csv']]) {
      const lien = document.createElement('a');
      lien.href = URL.createObjectURL(new Blob(['#!/bin/sh\\necho essai\\n'], { type }));
      lien.download = nom;
      document.body.appendChild(lien);
      lien.click();
      lien.remove();
    }
    await new Promise((r) => setTimeout(r, 2500));
    return true;
  `);
  const deposes = fichiersSous(ctx.dossier).filter((n) => /^(lanceur\.desktop|script\.sh|releve\.csv)/.test(n));
  egal(deposes.join(', '), '', 'aucun fichier téléchargé');
});
