// Flux de bits en mode octet : indicateur, longueur, octets, terminateur et remplissage.

const INDICATEUR_OCTET = 0b0100;
const REMPLISSAGE = [0xec, 0x11] as const;

/** Mots de données d'un texte déjà coupé à la capacité de la version (au plus nbMots − 2 octets). */
export function motsDonnees(octets: Uint8Array, nbMots: number): Uint8Array {
  if (octets.length > nbMots - 2) throw new RangeError(`${octets.length} octets pour ${nbMots} mots de données`);
  const mots = new Uint8Array(nbMots);
  let position = 0; // en bits
  const ecrire = (valeur: number, nbBits: number) => {
    for (let i = nbBits - 1; i >= 0; i--, position++) {
      if ((valeur >>> i) & 1) mots[position >> 3]! |= 0x80 >> (position & 7);
    }
  };
  ecrire(INDICATEUR_OCTET, 4);
  ecrire(octets.length, 8);
  for (const octet of octets) ecrire(octet, 8);
  // Terminateur (jusqu'à 4 zéros) puis alignement sur l'octet : les bits sont déjà à 0.
  position = Math.min(position + 4, nbMots * 8);
  let mot = Math.ceil(position / 8);
  for (let k = 0; mot < nbMots; mot++, k++) mots[mot] = REMPLISSAGE[k & 1]!;
  return mots;
}
