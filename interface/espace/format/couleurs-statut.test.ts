import { describe, expect, it } from 'vitest';
import { couleurStatut, teinteStatut } from './couleurs-statut';

describe('couleurStatut', () => {
  it.each([
    ['Validé', 'vert'],
    ['Actif productif', 'vert'],
    ['Actif', 'vert'],
    ['Payé', 'vert'],
    ['En cours', 'orange'],
    ['Stock bas', 'orange'],
    ['En retard', 'rouge'],
    ['Annulée', 'rouge'],
    ['ARCHIVÉ', 'gris'],
    // « Atteint » ne contient pas « attent »
    ['Atteint', 'bleu'],
    ['Prioritaire', 'bleu'],
    ['Titre foncier', 'bleu'],
    ['Encaissé', 'bleu'],
    ['', 'bleu'],
    // la première règle l'emporte : « retard » et « valid » → vert
    ['Validation en retard', 'vert'],
  ])('%s → %s', (statut, couleur) => {
    expect(couleurStatut(statut)).toBe(couleur);
  });

  it('donne la teinte du badge', () => {
    expect(teinteStatut('En retard')).toBe('#DC2626');
    expect(teinteStatut('Atteint')).toBe('#2563EB');
  });
});
