// Encodage d'un fichier CSV choisi. UTF-8 attendu ; un fichier qui n'en est pas vient le plus
// souvent d'un tableur réglé sur « CSV (séparateur : point-virgule) », écrit en Windows-1252 :
// il est lu comme tel et le message le dit. Un fichier marqué UTF-8 (BOM) mais invalide : refus,
// jamais de texte aux caractères remplacés en silence. Table écrite ici : tous les décodeurs ne
// connaissent pas Windows-1252 (certains le lisent en Latin-1, sans « € » ni « œ »).

export const MESSAGE_CSV_NON_UTF8 =
  "Ce fichier CSV n'est pas en UTF-8 valide : rien n'a été importé. Dans votre tableur, enregistrez-le au format « CSV UTF-8 (délimité par des points-virgules) » puis recommencez.";
export const AVIS_WINDOWS_1252 =
  "Ce fichier n'était pas en UTF-8 : il a été lu en Windows-1252. Vérifiez les accents des fiches importées ; la prochaine fois, enregistrez-le au format « CSV UTF-8 ».";

export const MESSAGE_CSV_BINAIRE =
  "Ce fichier n'est pas un fichier CSV (il contient des données binaires, comme une image ou un classeur) : rien n'a été importé. Choisissez un fichier exporté par « CSV », ou enregistrez votre feuille au format « CSV UTF-8 » dans votre tableur.";
export const MESSAGE_CSV_UTF16_INVALIDE =
  "Ce fichier CSV se dit en UTF-16 mais ne l'est pas : rien n'a été importé. Dans votre tableur, enregistrez-le au format « CSV UTF-8 » puis recommencez.";

export type TexteCsv = { ok: true; texte: string; windows1252: boolean } | { ok: false; message: string };

const BOM_UTF8 = [0xef, 0xbb, 0xbf];

/** Octets 0x80 à 0x9F ; les autres valent leur point de code (comme Latin-1). */
const PLAGE_80_9F =
  '\u20ac\u0081\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152\u008d\u017d\u008f' +
  '\u0090\u2018\u2019\u201c\u201d\u2022\u2013\u2014\u02dc\u2122\u0161\u203a\u0153\u009d\u017e\u0178';

export function decoderWindows1252(octets: Uint8Array): string {
  let texte = '';
  for (let i = 0; i < octets.length; i += 0x4000) {
    const morceau = Array.from(octets.subarray(i, i + 0x4000), (o) => (o >= 0x80 && o <= 0x9f ? PLAGE_80_9F[o - 0x80]! : String.fromCharCode(o)));
    texte += morceau.join('');
  }
  return texte;
}

/** UTF-16 reconnu à son BOM (« Texte Unicode » des tableurs) ; BOM retiré par le décodeur. */
function encodageUtf16(octets: Uint8Array): 'utf-16le' | 'utf-16be' | undefined {
  if (octets[0] === 0xff && octets[1] === 0xfe) return 'utf-16le';
  if (octets[0] === 0xfe && octets[1] === 0xff) return 'utf-16be';
  return undefined;
}

export function decoderCsv(octets: Uint8Array): TexteCsv {
  const utf16 = encodageUtf16(octets);
  if (utf16) {
    try {
      return { ok: true, texte: new TextDecoder(utf16, { fatal: true }).decode(octets), windows1252: false };
    } catch {
      return { ok: false, message: MESSAGE_CSV_UTF16_INVALIDE };
    }
  }
  // un octet nul n'apparaît dans aucun texte CSV : image, classeur ou archive renommés
  if (octets.includes(0)) return { ok: false, message: MESSAGE_CSV_BINAIRE };
  try {
    return { ok: true, texte: new TextDecoder('utf-8', { fatal: true }).decode(octets), windows1252: false };
  } catch {
    // pas de l'UTF-8 : essai en Windows-1252 sauf si le fichier se dit UTF-8
  }
  if (BOM_UTF8.every((b, i) => octets[i] === b)) return { ok: false, message: MESSAGE_CSV_NON_UTF8 };
  return { ok: true, texte: decoderWindows1252(octets), windows1252: true };
}
