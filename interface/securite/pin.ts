// Code PIN à 6 chiffres : saisie filtrée et forme attendue.

/** Garde les chiffres tapés, dans l'ordre, au plus six. */
export function filtrerPin(saisie: string): string {
  return saisie.replace(/\D/g, '').slice(0, 6);
}

export const estPinValide = (pin: string): boolean => /^\d{6}$/.test(pin);
