// Chasses de Roboto Regular, la police du PDF et de la page imprimable, en millièmes d'em :
// la place d'un texte s'estime sans charger la police (vérifiées contre la police par un test).

/** Hauteur de ligne de Roboto en em (ascendante moins descendante). */
export const HAUTEUR_LIGNE_ROBOTO = 1.1719;

/** Chasse supposée d'un caractère hors table (émoji, idéogramme) : un em. */
export const CHASSE_INCONNUE = 1;

/** Plages [premier caractère, chasses]. */
export const CHASSES_ROBOTO: readonly (readonly [number, readonly number[]])[] = [
  [
    0x20,
    [
      248, 258, 320, 616, 562, 732, 622, 175, 342, 348, 431, 567, 197, 276, 264, 413, 562, 562, 562, 562,
      562, 562, 562, 562, 562, 562, 242, 211, 508, 549, 523, 473, 898, 652, 623, 651, 656, 568, 553, 681,
      713, 272, 552, 627, 539, 873, 713, 688, 631, 688, 616, 594, 597, 648, 637, 887, 627, 601, 599, 265,
      411, 265, 418, 451, 309, 544, 562, 523, 564, 530, 348, 562, 551, 243, 239, 507, 243, 877, 552, 570,
      562, 568, 339, 516, 327, 551, 484, 751, 496, 473, 496, 338, 244, 338, 680,
    ],
  ],
  [
    0xa0,
    [
      248, 244, 547, 582, 713, 525, 240, 613, 418, 786, 447, 469, 554, 276, 786, 458, 374, 535, 367, 367,
      313, 567, 489, 261, 248, 367, 455, 469, 732, 776, 778, 474, 652, 652, 652, 652, 652, 652, 935, 651,
      568, 568, 568, 568, 272, 272, 272, 272, 671, 713, 688, 688, 688, 688, 688, 534, 688, 648, 648, 648,
      648, 601, 591, 595, 544, 544, 544, 544, 544, 544, 845, 523, 530, 530, 530, 530, 248, 248, 248, 248,
      586, 552, 570, 570, 570, 570, 570, 571, 567, 551, 551, 551, 551, 473, 576, 473, 652, 544, 652, 544,
      652, 544, 651, 523, 651, 523, 651, 523, 651, 523, 656, 637, 671, 598, 568, 530, 568, 530, 568, 530,
      568, 530, 568, 530, 681, 562, 681, 562, 681, 562, 681, 562, 713, 551, 701, 565, 272, 248, 272, 248,
      272, 248, 272, 243, 272, 248, 824, 482, 552, 252, 627, 507, 557, 539, 243, 539, 243, 539, 316, 539,
      351, 539, 271, 713, 552, 713, 552, 713, 552, 552, 693, 567, 688, 570, 688, 570, 688, 570, 954, 908,
      616, 339, 616, 339, 616, 339, 594, 516, 594, 516, 594, 516, 594, 516, 597, 327, 597, 347, 597, 327,
      648, 551, 648, 551, 648, 551, 648, 551, 648, 551, 648, 551, 887, 751, 601, 473, 601, 599, 496, 599,
      496, 599, 496, 248,
    ],
  ],
  [
    0x2010,
    [
      275, 275, 1000, 656, 781, 781, 1000, 456, 200, 200, 199, 200, 354, 357, 345, 1000, 552, 570, 337, 1000,
      1000, 471, 669, 187,
    ],
  ],
  [
    0x2030,
    [
      958, 1000, 175, 320, 1000, 1000, 1000, 1000, 1000, 300, 300,
    ],
  ],
  [
    0x20ac,
    [
      562,
    ],
  ],
];

const TABLE = new Map<number, number>();
for (const [debut, chasses] of CHASSES_ROBOTO) chasses.forEach((c, i) => TABLE.set(debut + i, c / 1000));

/** Accents et points combinants, jointures et sélecteurs : posés sur la lettre d'avant, sans chasse. */
const estSansChasse = (cp: number) =>
  (cp >= 0x0300 && cp <= 0x036f) ||
  (cp >= 0x0591 && cp <= 0x05c7) ||
  (cp >= 0x0610 && cp <= 0x061a) ||
  (cp >= 0x064b && cp <= 0x065f) ||
  (cp >= 0x06d6 && cp <= 0x06ed) ||
  (cp >= 0x200b && cp <= 0x200f) ||
  (cp >= 0xfe00 && cp <= 0xfe0f);

/** Latin étendu, API, latin étendu additionnel, monnaies : dessinés par la police de secours (DejaVu
 * Sans), dont les capitales grasses vont jusqu'à 0,85 em ; les digrammes (Ǆ, ǉ…) à 1,5 em. */
const estDigramme = (cp: number) => (cp >= 0x01c4 && cp <= 0x01cc) || (cp >= 0x01f1 && cp <= 0x01f3);
const estLatinEtendu = (cp: number) =>
  (cp >= 0x0180 && cp <= 0x02ff) || (cp >= 0x1e00 && cp <= 0x1eff) || (cp >= 0x20a0 && cp <= 0x20cf);
const CHASSE_LATIN_ETENDU = 0.85;

/** Hébreu et arabe : lettres étroites à l'écran et à l'impression, un seul signe par mot dans le PDF. */
const estHebreuArabe = (cp: number) => cp >= 0x0590 && cp <= 0x06ff;
const CHASSE_HEBREU_ARABE = 0.6;

/** Chasse d'un caractère en em. */
export function chasseCaractere(codePoint: number): number {
  const connue = TABLE.get(codePoint);
  if (connue !== undefined) return connue;
  if (estSansChasse(codePoint)) return 0;
  if (estDigramme(codePoint)) return 1.5;
  if (estLatinEtendu(codePoint)) return CHASSE_LATIN_ETENDU;
  if (estHebreuArabe(codePoint)) return CHASSE_HEBREU_ARABE;
  return CHASSE_INCONNUE;
}
