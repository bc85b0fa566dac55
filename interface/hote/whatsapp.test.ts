import { describe, expect, it } from 'vitest';
import { adresseWhatsApp } from './whatsapp';

describe('adresse WhatsApp', () => {
  it.each([
    ['numéro saisi avec indicatif et espaces', '+242 06 612 34 56', '', 'https://wa.me/242066123456?text=Bonjour%20%C3%A0%20tous'],
    ['sans numéro : celui de l’assistance configurée', '', '+225 01 02 03 04', 'https://wa.me/22501020304?text=Bonjour%20%C3%A0%20tous'],
    ['sans numéro ni assistance : partage, contact choisi dans WhatsApp', '', '', 'https://wa.me/?text=Bonjour%20%C3%A0%20tous'],
    ['« numéro » sans chiffre : comme vide', 'aucun', '', 'https://wa.me/?text=Bonjour%20%C3%A0%20tous'],
  ])('%s', (_nom, numero, defaut, attendu) => {
    expect(adresseWhatsApp('Bonjour à tous', numero, defaut)).toBe(attendu);
  });

  it('aucun numéro inventé par défaut dans la construction', () => {
    expect(adresseWhatsApp('x', '')).toBe('https://wa.me/?text=x');
  });
});
