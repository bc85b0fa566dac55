// Famille « Roboto » du générateur : quatre faces, une face absente retombe sur la régulière.

export const FACES_ROBOTO = {
  normal: 'Roboto-Regular.ttf',
  bold: 'Roboto-Medium.ttf',
  italics: 'Roboto-Italic.ttf',
  bolditalics: 'Roboto-MediumItalic.ttf',
} as const;

export type PolicesPdf = Record<string, Record<keyof typeof FACES_ROBOTO, string>>;

export function policesRoboto(magasin: Readonly<Record<string, string>>): PolicesPdf {
  const present = (f: string) => typeof magasin[f] === 'string' && magasin[f] !== '';
  const face = (f: string) => (present(f) ? f : FACES_ROBOTO.normal);
  return {
    Roboto: {
      normal: FACES_ROBOTO.normal,
      bold: face(FACES_ROBOTO.bold),
      italics: face(FACES_ROBOTO.italics),
      bolditalics: face(FACES_ROBOTO.bolditalics),
    },
  };
}

/** Police de secours (sous-ensemble de DejaVu Sans) : lettres que Roboto ne dessine pas. */
export const POLICE_SECOURS = 'Secours';
export const FACES_SECOURS = { normal: 'Secours-Regular.ttf', bold: 'Secours-Bold.ttf' } as const;

export function policesSecours(): PolicesPdf {
  return {
    [POLICE_SECOURS]: {
      normal: FACES_SECOURS.normal,
      bold: FACES_SECOURS.bold,
      italics: FACES_SECOURS.normal,
      bolditalics: FACES_SECOURS.bold,
    },
  };
}
