// @vitest-environment happy-dom
// Sélecteur d'orientation partagé : un seul bouton dans l'ordre de tabulation, flèches qui
// changent le choix et y portent le focus, nom du groupe pris au libellé de sa ligne.
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { describe, expect, it } from 'vitest';
import type { Orientation } from './orientations';
import { SelecteurOrientation } from './SelecteurOrientation';

const CLASSES = { groupe: 'g', legende: 'l', recommande: 'r', bouton: 'b', choisi: 'c' };

function monter(idLibelle?: string) {
  const hote = document.createElement('div');
  document.body.append(hote);
  const choix: Orientation[] = [];
  const dessiner = (valeur: Orientation) =>
    render(
      <SelecteurOrientation
        valeur={valeur}
        prefixe="essai"
        classes={CLASSES}
        sorteRecommandee="liste"
        idLibelle={idLibelle}
        surChoix={(o) => {
          choix.push(o);
          dessiner(o);
        }}
      />,
      hote,
    );
  act(() => dessiner('portrait'));
  return { hote, choix, bouton: (o: string) => hote.querySelector<HTMLElement>(`[data-testid="essai-${o}"]`)! };
}

describe('sélecteur d’orientation', () => {
  it('flèche : l’autre orientation est choisie et reçoit le focus ; un seul bouton tabulable', () => {
    const { hote, choix, bouton } = monter();
    expect([bouton('portrait').tabIndex, bouton('landscape').tabIndex]).toEqual([0, -1]);
    act(() => {
      bouton('portrait').focus();
      bouton('portrait').dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowRight', bubbles: true }));
    });
    expect(choix).toEqual(['landscape']);
    expect(document.activeElement).toBe(bouton('landscape'));
    expect(bouton('landscape').getAttribute('aria-checked')).toBe('true');
    expect(bouton('landscape').className).toBe('b c');
    expect(hote.textContent).toContain('(Recommandé : Paysage)');
  });

  it('nommé par le libellé de sa ligne quand il y en a un', () => {
    const { hote } = monter('ligne-fiche');
    const groupe = hote.querySelector('[role="radiogroup"]')!;
    expect([groupe.getAttribute('aria-labelledby'), groupe.getAttribute('aria-label')]).toEqual(['ligne-fiche', null]);
  });
});
