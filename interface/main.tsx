import { render } from 'preact';
import { creerBrancheSecondaire } from './lan/secondaire/branche';
import { Racine } from './shell/Racine';
import { superposerStructure } from './shell/structure';

// Le même paquet sert la fenêtre de l'appareil maître et le navigateur d'un appareil secondaire.
const secondaire = creerBrancheSecondaire({ superposerStructure });

const racine = document.getElementById('app');
if (racine) render(<Racine secondaire={secondaire} />, racine);
