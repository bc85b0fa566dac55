// @vitest-environment happy-dom
// Épargne mensuelle tapée : un texte hors règle n'est jamais ignoré en silence ; il est refusé
// avec son message, et les versements des contrats restent projetés.
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { describe, expect, it } from 'vitest';
import { formaterMontant } from '../espace/format/montants';
import { HYPOTHESES_DEFAUT, type Hypotheses } from './hypotheses';
import { PanneauHypotheses } from './PanneauHypotheses';

function monter() {
  const hote = document.createElement('div');
  document.body.append(hote);
  const changes: Partial<Hypotheses>[] = [];
  act(() =>
    render(
      <PanneauHypotheses h={{ ...HYPOTHESES_DEFAUT }} effortContrats={125_000} changer={(c) => changes.push(c)} retablir={() => {}} formater={(v) => formaterMontant(v, 'FCFA')} />,
      hote,
    ),
  );
  const champ = hote.querySelector<HTMLInputElement>('input[name="epargneSaisie"]')!;
  const taper = (t: string) =>
    act(() => {
      champ.value = t;
      champ.dispatchEvent(new Event('input', { bubbles: true }));
    });
  return { hote, champ, changes, taper };
}

describe('épargne mensuelle des hypothèses', () => {
  it.each([
    ['-5000', null, true],
    ['abc', null, true],
    ['125000,5', null, true],
    ['1e6', null, true],
    ['9007199254740992', null, true],
    ['125 000', 125_000, false],
    ['9 007 199 254 740 991', 9_007_199_254_740_991, false],
    ['0', 0, false],
    ['', null, false],
  ])('« %s » : %s', (texte, valeur, refuse) => {
    const { hote, champ, changes, taper } = monter();
    taper(texte);
    expect(changes.at(-1)).toEqual({ epargneSaisie: valeur });
    expect(champ.getAttribute('aria-invalid')).toBe(String(refuse));
    const alerte = hote.querySelector('[role="alert"]');
    if (refuse) {
      expect(alerte?.textContent).toContain('Épargne mensuelle non prise en compte : tapez un montant entier en FCFA, de 0 à 9 007 199 254 740 991');
      expect(champ.getAttribute('aria-describedby')).toBe(alerte?.id);
    } else expect(alerte).toBeNull();
    // le texte tapé reste à l'écran pour être corrigé
    expect(champ.value).toBe(texte);
    render(null, hote);
  });
});
