import { render } from 'preact';
import { creerBrancheSecondaire } from './lan/secondaire/branche';
import { ajouterConflits, definirResolveurConflits, type ConflitRecu } from './conflits/conflits';
import { Racine } from './shell/demarrage/Racine';
import { superposerStructure } from './identite/structure';

performance.mark?.('nakori:script');

// Le même paquet sert la fenêtre de l'appareil maître et le navigateur d'un appareil secondaire.
const secondaire = creerBrancheSecondaire({
  superposerStructure,
  // conflits du Wi-Fi : même dialogue que ceux des paquets
  signalerConflits: (conflits) =>
    ajouterConflits(
      'wifi',
      conflits.map(({ source: _s, ...c }) => c as ConflitRecu),
    ),
  // seulement sur un appareil secondaire : l'appareil maître règle les siens autrement
  brancherReglement: (regler) =>
    definirResolveurConflits('wifi', async (conflit, choix) => {
      await regler({ ...conflit, source: 'wifi' }, choix);
      return '';
    }),
});

const racine = document.getElementById('app');
if (racine) render(<Racine secondaire={secondaire} />, racine);
