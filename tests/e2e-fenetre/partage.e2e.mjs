// Partage lancé depuis l'écran Équipe de la vraie fenêtre : le serveur sert l'interface sur son
// port (interrogé par la boucle locale), un collaborateur rejoint, se connecte et envoie une fiche
// par HTTP ; elle revient dans la liste de la fenêtre.
import { randomUUID } from 'node:crypto';
import { appelWifi as appel, rejoindreEtConnecter } from '../e2e/client-wifi.mjs';
import { egal, verifier } from './fenetre.mjs';
import { mettreEnRoute, NAV, ouvrirModule } from './parcours.mjs';
import { test } from './test.mjs';

test('partage depuis l’écran Équipe, fiche d’un collaborateur reçue dans la fenêtre', async (ctx) => {
  const f = await ctx.ouvrir();
  await mettreEnRoute(f);
  await f.bouton('Équipe & Wi-Fi', { dans: NAV });
  await f.saisir('Nom complet *', 'Awa Traoré');
  await f.saisir('Identifiant *', 'Awa');
  await f.saisir('Mot de passe *', 'initial1');
  await f.saisir('PIN (6 chiffres) *', '135790');
  await f.bouton('Créer collaborateur & invitation 15 min');
  const message = await f.attendreTexte('.nk-espace, main', /Invitation \d{6} valable 15 minutes prête\./, 30000);
  const code = message.match(/Invitation (\d{6})/)[1];

  await f.bouton('Activer le partage Wi-Fi local');
  const badge = await f.attendreTexte('[data-testid="badge-wifi"]', /^Actif · http:\/\/[^/]+:\d+$/, 20000);
  const port = Number(badge.match(/:(\d+)$/)[1]);
  const accueil = await appel(port, '/');
  verifier(accueil.statut === 200 && accueil.texte.includes('<meta name="nakori-wifi-host" content="1" />'), 'l’interface marquée servie sur le port du partage');

  const { adhesion, connexion } = await rejoindreEtConnecter(port, {
    code, identifiant: 'awa', pin: '135790', motDePasse: 'initial1', nouveauPin: '246801', nouveauMotDePasse: 'personnel2', appareil: 'Téléphone de test',
  });
  egal(adhesion.statut, 200, `adhésion ${accueil.statut} ${JSON.stringify(adhesion.json)}`);
  egal(connexion.statut, 200, `connexion ${JSON.stringify(connexion.json)}`);
  const envoi = await appel(port, '/api/wifi/mutate', {
    jeton: connexion.json.token,
    corps: {
      op_uuid: randomUUID(),
      type: 'upsert',
      table: 'plans_retraite',
      record: { id: randomUUID(), code_plan: 'PLA-2026-0042', intitule_plan: 'Plan envoyé par le téléphone', montant_attendu: 1000000 },
      cree_le: new Date().toISOString(),
    },
  });
  egal(envoi.statut, 200, `changement accepté ${JSON.stringify(envoi.json)}`);

  await f.attendreDansPage('Appareils secondaires connectés (1)', 15000);
  await ouvrirModule(f, 'Objectifs et plans retraite');
  await f.attendreDansPage('Plan envoyé par le téléphone', 15000);
}, { delaiMs: 150000 });
