// Pour les tests : saisie d'un collaborateur type, à compléter champ par champ.
import type { SaisieCollaborateur } from './operations-equipe';

export const saisieCollaborateur = (champs: Partial<SaisieCollaborateur> = {}): SaisieCollaborateur => ({
  nomComplet: ' Awa Traoré ',
  identifiant: ' Awa ',
  motDePasse: 'secret1',
  pin: '246810',
  role: 'operateur',
  whatsapp: ' +242 06 111 ',
  ...champs,
});

export const BASE_LIEN = 'http://192.168.1.5:47820';
