import { render } from 'preact';
import { Racine } from './shell/Racine';

const racine = document.getElementById('app');
if (racine) render(<Racine />, racine);
