import { render } from 'preact';
import { Demarrage } from './shell/Demarrage';

const racine = document.getElementById('app');
if (racine) render(<Demarrage />, racine);
