// Valeurs proposées pour une nouvelle fiche (codes et dates du jour).

const deuxChiffres = (n: number) => String(n).padStart(2, '0');

/** "{prefixe}-{année locale}-{4 derniers chiffres de l'instant en ms}" ; simple proposition. */
export function codeParDefaut(prefixe: string, maintenant: Date = new Date()): string {
  const ms = String(maintenant.getTime()).padStart(4, '0');
  return `${prefixe}-${maintenant.getFullYear()}-${ms.slice(-4)}`;
}

/** Date locale du jour au format JJ/MM/AAAA. */
export function dateDuJour(maintenant: Date = new Date()): string {
  return `${deuxChiffres(maintenant.getDate())}/${deuxChiffres(maintenant.getMonth() + 1)}/${String(maintenant.getFullYear()).padStart(4, '0')}`;
}
